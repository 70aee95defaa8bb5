// Test support for the logger, locations, command-line and crash-report
// tests: a scratch "home" that a test and the child processes of its death
// tests share, and a stdout capture.
//
// Death tests run in the "threadsafe" style: the child re-executes the test
// binary and runs the test body again from the top, so anything created in
// the body (a temporary folder) would differ between parent and child. The
// parent therefore publishes its scratch folder in the environment, which the
// child inherits and reuses.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZorpaTest {

class ScratchHome
{
public:
    ScratchHome()
    {
        const QByteArray existing = qgetenv(kVar);
        if (!existing.isEmpty()) {
            m_root = QString::fromLocal8Bit(existing);
            m_child = true;
        } else {
            m_tmp = std::make_unique<QTemporaryDir>();
            m_root = m_tmp->path();
            qputenv(kVar, m_root.toLocal8Bit());
        }
    }
    ~ScratchHome()
    {
        if (!m_child)
            qunsetenv(kVar);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const QString& root() const { return m_root; }
    QString path(const QString& rel) const { return m_root + QLatin1Char('/') + rel; }
    // The Log location once Enter() has run.
    QString logDir() const { return path(QStringLiteral("data/ZORPA")); }
    QString logFile() const { return logDir() + QStringLiteral("/ZORPA.log"); }

    // Points HOME, the XDG folders and both settings scopes at the scratch
    // folder (the settings paths only when settings is true: they cannot be
    // put back, so in-process tests leave them alone). Call first thing in a child (and in-process tests that use
    // Locations), before anything reads them.
    void Enter(bool settings = true) const
    {
        QDir().mkpath(path(QStringLiteral("home")));
        qputenv("HOME", path(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", path(QStringLiteral("cache")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", path(QStringLiteral("etc")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS",
                (path(QStringLiteral("share1")) + QLatin1Char(':') + path(QStringLiteral("share2"))).toLocal8Bit());
        if (!settings)
            return;
        for (QSettings::Format f : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(f, QSettings::UserScope, path(QStringLiteral("config")));
            QSettings::setPath(f, QSettings::SystemScope, path(QStringLiteral("etc")));
        }
    }

private:
    static constexpr const char* kVar = "ZORPA_TEST_SCRATCH";
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_root;
    bool m_child = false;
};

// Saves and restores a set of environment variables around a test.
class EnvGuard
{
public:
    explicit EnvGuard(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            m_saved.push_back({n, qEnvironmentVariableIsSet(n), qgetenv(n)});
    }
    ~EnvGuard()
    {
        for (const Saved& s : m_saved) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

private:
    struct Saved
    {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

// Captures what the process writes to its standard output (fd 1) in between.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        m_file = std::tmpfile();
        m_saved = ::dup(STDOUT_FILENO);
        ::dup2(::fileno(m_file), STDOUT_FILENO);
    }
    ~StdoutCapture()
    {
        Restore();
        if (m_file)
            std::fclose(m_file);
    }
    std::string Take()
    {
        Restore();
        std::string out;
        std::rewind(m_file);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), m_file)) > 0)
            out.append(buf, n);
        return out;
    }

private:
    void Restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    std::FILE* m_file = nullptr;
    int m_saved = -1;
};

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline int PermissionBits(const QString& path)
{
    struct stat st
    {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

} // namespace ZorpaTest
