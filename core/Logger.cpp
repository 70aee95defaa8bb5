// The logger: rule gathering and parsing, the category filter, the message
// handler and the log file.
//
// The log file is created readable and writable by its owner only and lives
// in the user's own data folder (see Locations.cpp): log lines can carry file
// names and other private details. It is opened lazily by the first message
// after Init and closed by Shutdown; a message that arrives after Shutdown
// (exit-time clean-up) goes to the console only and never reopens the file.
#include "core/Logger.h"
#include "core/FdUtil.h"

#include "core/CommandLine.h"
#include "core/DisplayCheck.h"
#include "core/Locations.h"
#include "core/ProductInfo.h"
#include "core/SystemInfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTextStream>

#include <atomic>
#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Zorpa {

namespace {

const char kStars[] = "****************************************"; // 40

struct LoggerState
{
    std::vector<LogRule> rules = Logger::DefaultRules();
    QString linePrefix;        // "[pid] " once the banner is built
    uint64_t mainThreadId = 0; // set with the banner
    bool console = false;      // every line and the banner to stderr (asked for)
    bool terminal = false;     // stderr is a terminal: warnings and worse only
    int fd = -1;               // the log file, -1 when not open
    bool fileTried = false;    // the open was attempted (never retried)
    bool shutDown = false;     // the closing line was written
    QByteArray banner;
    std::mutex mutex;
};

// Never destroyed: exit-time messages from static destructors in other files
// may still arrive after this file's statics are gone.
LoggerState& State()
{
    static LoggerState* s = new LoggerState;
    return *s;
}

std::atomic<bool> g_initialized{false};
// For the crash handler, which may not take locks or allocate.
std::atomic<int> g_rawFd{-1};
char g_rawPrefix[32] = {0};
std::atomic<uint64_t> g_rawMainThread{0};

bool IsRuleSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\r');
}

QString TrimRuleSpace(const QString& s)
{
    int b = 0, e = s.size();
    while (b < e && IsRuleSpace(s.at(b)))
        ++b;
    while (e > b && IsRuleSpace(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// Rule b covers rule a: every category a matches, b matches too.
bool Covers(const LogRule& b, const LogRule& a)
{
    if (a.pattern.size() < b.pattern.size())
        return false;
    if (b.kind == LogRule::Prefix)
        return a.pattern.startsWith(b.pattern);
    return b.kind == LogRule::Exact && a.kind == LogRule::Exact && a.pattern == b.pattern;
}

void WriteAll(int fd, const char* data, size_t n) { Detail::WriteAllToFd(fd, data, n); }

void WriteAll(int fd, const QByteArray& b) { WriteAll(fd, b.constData(), size_t(b.size())); }

// Opens the log file with owner-only permissions. A path that is not a
// regular file is refused: a FIFO would block the writer (the open itself is
// non-blocking), a device would take the lines somewhere else.
int OpenLogFile(const QString& path, bool afresh)
{
    const QByteArray p = QFile::encodeName(path);
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (afresh ? O_TRUNC : O_APPEND);
    const int fd = ::open(p.constData(), flags, 0600);
    if (fd < 0)
        return -1;
    struct stat st
    {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if ((st.st_mode & 07777) != 0600)
        ::fchmod(fd, 0600);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void InitLogFile(LoggerState& st)
{
    st.fileTried = true;
    st.console = ConsoleAsked();
    st.terminal = !st.console && HasConsole();
    const QString path = Logger::LogFilePath();
    const QFileInfo fi(path);
    const bool exists = fi.exists();
    const bool afresh =
        Logger::StartAfresh(exists, exists ? fi.lastModified() : QDateTime(), QDateTime::currentDateTime());
    st.fd = OpenLogFile(path, afresh);
    if (st.fd >= 0) {
        if (!afresh)
            WriteAll(st.fd, "\n\n\n", 3);
        WriteAll(st.fd, st.banner);
        g_rawFd.store(st.fd);
    } else if (st.console) {
        WriteAll(STDERR_FILENO, QByteArray("*** initLogFile() FAILED: can't open ") + path.toUtf8() + '\n');
    }
    if (st.console)
        WriteAll(STDERR_FILENO, st.banner);
}

QString ReadSettingsRules(QString& errors)
{
    QString text;
    for (QSettings::Scope scope : {QSettings::SystemScope, QSettings::UserScope}) {
        // The user's store falls back to the machine's: a machine-wide value
        // with no user value is read twice, which the dedup pass removes.
        // In the INI file an unquoted ";" starts a comment: a hand-written
        // value lists its rules with "," (read back as a string list) or is
        // quoted: LoggerRules=lib.*=debug, qt.*=none
        // or LoggerRules="lib.*=debug;qt.*=none".
        QSettings s(QSettings::NativeFormat, scope, GetOrganizationName(), GetProductName());
        const QString key = QStringLiteral("LoggerRules");
        if (!s.contains(key))
            continue;
        const QVariant v = s.value(key);
        if (!text.isEmpty())
            text += QLatin1Char(';');
        if (v.type() == QVariant::StringList)
            text += v.toStringList().join(QLatin1Char(';'));
        else if (v.type() == QVariant::String)
            text += v.toString();
        else
            errors += QStringLiteral("LoggerRules in registry isn't String / String List\n");
    }
    return text;
}

} // namespace

// ---- rules ------------------------------------------------------------------

bool LogRule::parse(LogRule& rule, const QString& piece, QString* error)
{
    auto fail = [&]() {
        if (error)
            *error += QStringLiteral("Logger ERROR: LogRule::parse() failed on \"") + piece + QStringLiteral("\"\n");
        return false;
    };
    if (piece.count(QLatin1Char('=')) != 1)
        return fail();
    const int eq = piece.indexOf(QLatin1Char('='));
    const QString name = TrimRuleSpace(piece.left(eq));
    const QString value = TrimRuleSpace(piece.mid(eq + 1));
    if (name.isEmpty() || value.isEmpty())
        return fail();
    const int code = Logger::ParseLevel(value);
    if (code < 0)
        return fail();
    const int stars = name.count(QLatin1Char('*'));
    int kind = Exact;
    QString pattern = name;
    if (stars == 1 && name.endsWith(QLatin1Char('*'))) {
        kind = Prefix;
        pattern.chop(1);
    } else if (stars != 0) {
        return fail();
    }
    rule.pattern = pattern.toUtf8();
    rule.level = code;
    rule.kind = kind;
    return true;
}

bool LogRule::matches(const char* category) const
{
    if (kind == Exact)
        return pattern == category;
    if (kind == Prefix)
        return QByteArray(category).startsWith(pattern);
    return false;
}

int Logger::ParseLevel(const QString& word)
{
    static const struct
    {
        const char* word;
        int code;
    } kLevels[] = {
        {"debug", 0}, {"true", 0}, {"info", 4}, {"warning", 1}, {"critical", 2},
        {"fatal", 3}, {"off", 3},  {"none", 3}, {"false", 3},
    };
    for (const auto& l : kLevels) {
        if (word == QLatin1String(l.word))
            return l.code;
    }
    return -1;
}

const char* Logger::LevelWord(int code)
{
    switch (code) {
    case 0: return "debug";
    case 1: return "warning";
    case 2: return "critical";
    case 3: return "fatal";
    case 4: return "info";
    default: return "<error>";
    }
}

std::vector<LogRule> Logger::DefaultRules()
{
    LogRule all;
    all.pattern = QByteArray("");
    all.level = 2;
    all.kind = LogRule::Prefix;
    all.builtin = true;
    LogRule qt;
    qt.pattern = QByteArray("qt");
    qt.level = 4;
    qt.kind = LogRule::Prefix;
    qt.builtin = true;
    return {all, qt};
}

void Logger::ParseRulesText(const QString& input, std::vector<LogRule>& rules, QString* error)
{
    QString text = input;
    const int hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        text = TrimRuleSpace(text.left(hash));
        if (text.isEmpty())
            return;
    }
    static const QRegularExpression kSep(QStringLiteral("[;\\r\\n]"));
    for (const QString& piece : text.split(kSep, Qt::SkipEmptyParts)) {
        LogRule r;
        if (LogRule::parse(r, piece, error))
            rules.push_back(r);
    }
}

void Logger::SplitRulesFile(const QString& fileText, const QString& productSection, QString& common, QString& product)
{
    enum { None, Common, Product } section = None;
    QString text = fileText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QString line : text.split(QLatin1Char('\n'))) {
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = TrimRuleSpace(line);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = TrimRuleSpace(line.mid(1, line.size() - 2)).toLower();
            section = name == QLatin1String("common") ? Common : name == productSection ? Product : None;
            continue;
        }
        if (section == Common)
            common += line + QLatin1Char(';');
        else if (section == Product)
            product += line + QLatin1Char(';');
    }
}

void Logger::DedupRules(std::vector<LogRule>& rules)
{
    // A rule that a later rule covers never decides anything.
    for (size_t i = 0; i < rules.size();) {
        bool covered = false;
        for (size_t j = i + 1; j < rules.size() && !covered; ++j)
            covered = Covers(rules[j], rules[i]);
        if (covered)
            rules.erase(rules.begin() + long(i));
        else
            ++i;
    }
    // After the first pass no rule between a rule and its nearest earlier
    // cover can match the same categories, so a rule that repeats that
    // cover's level changes nothing.
    for (size_t i = rules.size(); i-- > 0;) {
        for (size_t j = i; j-- > 0;) {
            if (Covers(rules[j], rules[i])) {
                // A rule that repeats the built-in "qt*=info" is kept: it
                // asks for info lines whatever the category declares.
                if (rules[j].level == rules[i].level &&
                    (rules[j].builtin == rules[i].builtin || rules[i].level == 2 || rules[i].level == 3))
                    rules.erase(rules.begin() + long(i));
                break;
            }
        }
    }
}

LogSwitches Logger::Evaluate(const std::vector<LogRule>& rules, const char* category)
{
    return Evaluate(rules, category, LogSwitches{true, true, true, true});
}

LogSwitches Logger::Evaluate(const std::vector<LogRule>& rules, const char* category, const LogSwitches& declared)
{
    LogSwitches s;
    bool builtin = false;
    for (const LogRule& r : rules) {
        if (!r.matches(category))
            continue;
        s.debug = r.level == 0;
        s.info = r.level == 0 || r.level == 4;
        s.warning = s.info || r.level == 1;
        s.critical = s.warning || r.level == 2;
        builtin = r.builtin;
    }
    if (builtin) {
        s.debug = s.debug && declared.debug;
        s.info = s.info && declared.info;
        s.warning = s.warning && declared.warning;
        s.critical = s.critical && declared.critical;
    }
    return s;
}

// ---- lines and banner -------------------------------------------------------

QString Logger::FormatLine(QtMsgType type, const QMessageLogContext& context, const QString& text,
                           const QString& linePrefix, const QTime& time, bool mainThread, uint64_t threadId)
{
    QString line;
    line.reserve(1024);
    line += linePrefix;
    line += QLatin1Char('[');
    line += time.toString(QStringLiteral("hh:mm:ss"));
    line += QLatin1String("] [");
    line += mainThread ? QStringLiteral("main") : QString::number(threadId, 16);
    line += QLatin1String("] ");
    switch (type) {
    case QtDebugMsg: line += QLatin1String("[dbg] ["); break;
    case QtInfoMsg: line += QLatin1String("[inf] ["); break;
    case QtWarningMsg: line += QLatin1String("[wrn] ["); break;
    case QtCriticalMsg: line += QLatin1String("[crt] ["); break;
    case QtFatalMsg: line += QLatin1String("[fatal] ["); break;
    default: line += QStringLiteral("[#%1] [").arg(int(type)); break;
    }
    if (context.category)
        line += QString::fromUtf8(context.category);
    line += QLatin1String("] ");
    if ((type == QtCriticalMsg || type == QtFatalMsg) && (context.file || context.function)) {
        line += QLatin1Char('[');
        if (context.file) {
            line += QString::fromUtf8(context.file);
            line += QLatin1Char(':');
            line += QString::number(context.line);
        }
        if (context.function) {
            if (context.file)
                line += QLatin1Char(' ');
            line += QString::fromUtf8(context.function);
        }
        line += QLatin1String("] ");
    }
    line += text;
    if (!text.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    return line;
}

QString Logger::BuildBanner(const std::vector<LogRule>& rules, uint64_t threadId)
{
    const QString stars = QLatin1String(kStars);
    QString b;
    QTextStream out(&b);
    out << stars << '\n';
    out << "Started  : " << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << '\n';
    out << "Process  : " << GetExecutablePath() << '\n';
    const QString appVersion = QCoreApplication::applicationVersion();
    const QString full = GetProductVersionFull();
    out << "Version  : ";
    if (!appVersion.isEmpty() && !full.startsWith(appVersion))
        out << appVersion << " / ";
    out << full << '\n';
    out << "OS       : " << GetOsVersionText() << '\n';
    out << "CPU      : " << GetCpuDescription() << '\n';
    out << "GPU      : " << GetGpuAdapterNames() << '\n';
    out << "Memory   : " << GetMemoryStatusText() << '\n';
    out << "PID      : " << QString::number(::getpid()) << '\n';
    out << "Thread ID: " << QString::number(threadId, 16) << " - main" << '\n';
    out << stars << '\n';
    out << "Active Log Rules:" << '\n';
    for (const LogRule& r : rules) {
        out << QString::fromUtf8(r.pattern) << (r.kind == LogRule::Prefix ? "*" : "") << '=' << LevelWord(r.level)
            << '\n';
    }
    out << stars << '\n';
    out.flush();
    return b;
}

bool Logger::StartAfresh(bool exists, const QDateTime& lastModified, const QDateTime& now)
{
    return !exists || !lastModified.isValid() || lastModified < now.addSecs(-24 * 3600);
}

uint64_t Logger::CurrentThreadId() { return uint64_t(::syscall(SYS_gettid)); }

// ---- the installed logger ---------------------------------------------------

QString Logger::LogFilePath()
{
    static const QString path = JoinPath(Locations::writable(Locations::Log), QStringLiteral("ZORPA.log"));
    return path;
}

bool Logger::IsInitialized() { return g_initialized.load(); }

std::vector<LogRule> Logger::Rules()
{
    LoggerState& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    return st.rules;
}

namespace {

// The framework's own filter, which this one replaced.
std::atomic<QLoggingCategory::CategoryFilter> g_frameworkFilter{nullptr};

// What a category declares of itself: the framework's filter knows the
// lowest level each category was declared with (its tracing categories, such
// as "qt.widgets.painting", declare warnings and above) and switches debug off
// for the "qt" categories. It runs first and its answer is read back.
LogSwitches DeclaredSwitches(QLoggingCategory* category)
{
    if (QLoggingCategory::CategoryFilter framework = g_frameworkFilter.load())
        framework(category);
    return LogSwitches{category->isDebugEnabled(), category->isInfoEnabled(), category->isWarningEnabled(),
                       category->isCriticalEnabled()};
}

} // namespace

QLoggingCategory::CategoryFilter Logger::InstallCategoryFilter()
{
    QLoggingCategory::CategoryFilter previous = QLoggingCategory::installFilter(nullptr);
    if (previous == &Logger::CategoryFilter)
        previous = g_frameworkFilter.load();
    else
        g_frameworkFilter.store(previous);
    QLoggingCategory::installFilter(&Logger::CategoryFilter);
    return previous;
}

void Logger::CategoryFilter(QLoggingCategory* category)
{
    // Rules are fixed once Init has installed this filter: no lock needed.
    const LogSwitches s = Evaluate(State().rules, category->categoryName(), DeclaredSwitches(category));
    category->setEnabled(QtDebugMsg, s.debug);
    category->setEnabled(QtInfoMsg, s.info);
    category->setEnabled(QtWarningMsg, s.warning);
    category->setEnabled(QtCriticalMsg, s.critical);
}

void Logger::MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    LoggerState& st = State();
    const uint64_t tid = CurrentThreadId();
    std::lock_guard<std::mutex> lock(st.mutex);
    if (!st.fileTried && !st.shutDown)
        InitLogFile(st);
    const QByteArray line =
        FormatLine(type, context, text, st.linePrefix, QTime::currentTime(), tid == st.mainThreadId, tid).toUtf8();
    // A terminal gets what its user must know; the developers' trace is for
    // the log file (and for "--console").
    if (st.console || (st.terminal && type != QtDebugMsg && type != QtInfoMsg))
        WriteAll(STDERR_FILENO, line);
    if (st.fd >= 0)
        WriteAll(st.fd, line);
}

void Logger::Init()
{
    if (g_initialized.exchange(true))
        return;
    LoggerState& st = State();
    QString errors;

    const QString envText = qEnvironmentVariable("ZORPA_LOG_RULES");
    const QString settingsText = ReadSettingsRules(errors);

    QString commonText, productText;
    const QString rulesFile = Locations::FilePath(Locations::Log, QStringLiteral("LogRules.txt"));
    if (!rulesFile.isEmpty()) {
        QFile f(rulesFile);
        if (!QFileInfo(rulesFile).isFile() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            errors += QStringLiteral("Error opening \"") + rulesFile + QStringLiteral("\"\n");
        } else {
            const QString productSection = GetProductName().remove(QLatin1Char(' ')).toLower();
            SplitRulesFile(QString::fromUtf8(f.readAll()), productSection, commonText, productText);
        }
    }

    // Settle the log file's path (and create its folder) now, outside the
    // handler's lock: the file system calls behind it may log themselves.
    (void)LogFilePath();

    std::vector<LogRule> rules = DefaultRules();
    for (const QString* text :
         std::initializer_list<const QString*>{&envText, &settingsText, &commonText, &productText})
        ParseRulesText(*text, rules, &errors);
    DedupRules(rules);

    {
        std::lock_guard<std::mutex> lock(st.mutex);
        st.rules = rules;
    }
    // From here the rules decide; the framework's own filter only tells
    // which levels each category declares (see DeclaredSwitches).
    InstallCategoryFilter();

    const uint64_t tid = CurrentThreadId();
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        st.banner = BuildBanner(rules, tid).toUtf8();
        st.mainThreadId = tid;
        st.linePrefix = QStringLiteral("[%1] ").arg(::getpid());
        const QByteArray raw = st.linePrefix.toLatin1();
        qstrncpy(g_rawPrefix, raw.constData(), sizeof(g_rawPrefix));
        g_rawMainThread.store(tid);
    }

    qInstallMessageHandler(&Logger::MessageHandler);

    // The start's trace from before this point, where the rules let it be.
    for (const StartupLine& kept : TakeStartupLines()) {
        const LogSwitches s = Evaluate(rules, kept.category.constData());
        if (kept.type == QtDebugMsg ? s.debug : s.info)
            MessageHandler(kept.type, QMessageLogContext(nullptr, 0, nullptr, kept.category.constData()), kept.text);
    }

    // One line per problem, so each bad rule can be found on its own.
    for (const QString& entry : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QMessageLogger(nullptr, 0, nullptr).critical() << "Errors during Logger initialization:" << entry;
}

void Logger::Shutdown()
{
    LoggerState& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    if (st.fd >= 0) {
        const QByteArray line = st.linePrefix.toLocal8Bit() + "*** Logger shutdown ***\n";
        WriteAll(st.fd, line);
        g_rawFd.store(-1);
        ::close(st.fd);
        st.fd = -1;
    }
    st.shutDown = true;
}

void Logger::WriteRawFromSignal(const char* line, size_t length)
{
    const int fd = g_rawFd.load();
    if (fd >= 0)
        WriteAll(fd, line, length);
}

const char* Logger::LinePrefixRaw() { return g_rawPrefix; }

uint64_t Logger::MainThreadIdRaw() { return g_rawMainThread.load(); }

} // namespace Zorpa
