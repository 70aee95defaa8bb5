// Helpers of the zip tests: archives written by Python's zipfile module (an
// independent writer), and a capture of the log lines a call produces.
#pragma once

#include "common/ToolRun.h"
#include "common/TestPaths.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace ZipTest {

struct Entry
{
    QByteArray name; // UTF-8; a trailing "/" makes a folder entry
    QByteArray data;
    bool deflate = false;
    int date[6] = {2020, 5, 17, 10, 30, 42};
};

inline QString Python() { return QStringLiteral("/usr/bin/python3"); }

// Writes the archive with Python's zipfile. Folder entries get the MS-DOS
// folder attribute 0x10 as zipfile's own folder writer sets it.
inline void MakeZip(const QString& path, const std::vector<Entry>& entries, const QByteArray& comment = {})
{
    QJsonArray list;
    for (const Entry& e : entries) {
        QJsonObject o;
        o["name"] = QString::fromLatin1(e.name.toHex());
        o["data"] = QString::fromLatin1(e.data.toBase64());
        o["deflate"] = e.deflate;
        QJsonArray date;
        for (int v : e.date)
            date.append(v);
        o["date"] = date;
        list.append(o);
    }
    QJsonObject root;
    root["path"] = path;
    root["comment"] = QString::fromLatin1(comment.toHex());
    root["entries"] = list;
    static const char* script = R"(
import base64, json, sys, zipfile
spec = json.load(sys.stdin)
with zipfile.ZipFile(spec["path"], "w") as z:
    for e in spec["entries"]:
        name = bytes.fromhex(e["name"]).decode("utf-8")
        info = zipfile.ZipInfo(name, date_time=tuple(e["date"]))
        info.compress_type = zipfile.ZIP_DEFLATED if e["deflate"] else zipfile.ZIP_STORED
        info.external_attr = ((0o40755 << 16) | 0x10) if name.endswith("/") else (0o644 << 16)
        z.writestr(info, base64.b64decode(e["data"]))
    z.comment = bytes.fromhex(spec["comment"])
)";
    QProcess p;
    p.start(Python(), {"-c", script});
    ASSERT_TRUE(p.waitForStarted()) << "python3 missing";
    p.write(QJsonDocument(root).toJson());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
}

// Runs a peer tool and gives its standard output; the tool must exist.
inline QByteArray RunTool(const QString& tool, const QStringList& args, int* exitCode = nullptr)
{
    const QString exe = ZorpaTest::FindTool(tool);
    EXPECT_FALSE(exe.isEmpty()) << tool.toStdString() << " is not installed";
    if (exe.isEmpty())
        return QByteArray();
    ZorpaTest::ToolOptions options;
    options.timeoutMs = 60000;
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(exe, args, options);
    if (exitCode)
        *exitCode = run.code;
    return run.out;
}

// Collects every message logged while it lives (from any thread).
class LogCapture
{
public:
    LogCapture()
    {
        current() = this;
        previous_ = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    QStringList Lines() const
    {
        std::lock_guard<std::mutex> l(mutex_);
        return lines_;
    }
    QString All() const { return Lines().join(QString()); }
    bool Contains(const QString& text) const { return All().contains(text); }

private:
    static LogCapture*& current()
    {
        static LogCapture* c = nullptr;
        return c;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& msg)
    {
        if (LogCapture* c = current()) {
            std::lock_guard<std::mutex> l(c->mutex_);
            c->lines_ << msg;
        }
    }
    mutable std::mutex mutex_;
    QStringList lines_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace ZipTest
