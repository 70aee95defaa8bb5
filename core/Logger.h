// The logger: decides which messages of which logging category are shown and
// writes every shown message as one line to the log file "ZORPA.log" in the
// Log location. With "--console" every line (and the banner) is copied to the
// standard error stream; a standard error stream that is a terminal gets
// only warnings and worse, the developers' trace staying in the file. The
// trace kept by the start-up handler (DisplayCheck.h) is written to the file
// by Init.
//
// Rules come, in rising precedence, from two built-in defaults, the
// environment variable "ZORPA_LOG_RULES", the settings value "LoggerRules"
// (machine-wide, then the user's), and the "[common]" and product sections of
// "LogRules.txt" in the Log location. A rule is "name=level" (exact category)
// or "prefix*=level"; the last matching rule decides.
//
// Logger::Init() runs once per process, on the thread that becomes the main
// thread (the application object's constructor calls it). Logger::Shutdown()
// writes the closing line at process exit; messages after it never touch the
// file again.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Zorpa {

struct LogRule
{
    enum Kind : int { Exact = 0, Prefix = 1 };

    QByteArray pattern; // category name, or the prefix of one
    int32_t level = 2;  // 0 debug, 4 info, 1 warning, 2 critical, 3 none
    int32_t kind = Exact;
    // One of the two built-in defaults. A built-in rule never switches on a
    // level that the category itself declares off (the framework's own
    // tracing categories declare only warnings and above); a rule from the
    // environment, the settings or the rules file decides fully.
    bool builtin = false;

    // Parses one "name=level" piece. On failure returns false, leaves rule
    // untouched and appends "Logger ERROR: LogRule::parse() failed on \"<piece>\""
    // to *error (when given).
    static bool parse(LogRule& rule, const QString& piece, QString* error = nullptr);

    bool matches(const char* category) const;
    bool operator==(const LogRule& o) const { return pattern == o.pattern && level == o.level && kind == o.kind; }
};

// Which message types a category shows.
struct LogSwitches
{
    bool debug = false, info = false, warning = false, critical = false;
    bool operator==(const LogSwitches& o) const
    {
        return debug == o.debug && info == o.info && warning == o.warning && critical == o.critical;
    }
};

class Logger
{
public:
    // Once per process; later calls do nothing.
    static void Init();
    // Writes "*** Logger shutdown ***" and closes the log file. Later
    // messages go to the console only (when there is one).
    static void Shutdown();

    // $Log/ZORPA.log, computed once.
    static QString LogFilePath();

    // True once Init has run in this process.
    static bool IsInitialized();

    // The rules in force (after Init), in order.
    static std::vector<LogRule> Rules();

    // The installed framework hooks.
    static void CategoryFilter(QLoggingCategory* category);
    // Installs CategoryFilter (Init does) and keeps the framework's filter,
    // which it asks what each category declares. Returns the framework's
    // filter.
    static QLoggingCategory::CategoryFilter InstallCategoryFilter();
    static void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    // Level word to code: "debug"/"true" 0, "info" 4, "warning" 1,
    // "critical" 2, "fatal"/"off"/"none"/"false" 3; -1 for anything else
    // (case-sensitive).
    static int ParseLevel(const QString& word);
    // Code to word for the banner: "debug", "warning", "critical", "fatal",
    // "info", "<error>".
    static const char* LevelWord(int code);

    // Drops rules that cannot change the outcome for any category.
    static void DedupRules(std::vector<LogRule>& rules);

    // The two rules every list starts with: "*=critical", "qt*=info".
    static std::vector<LogRule> DefaultRules();

    // Parses a rules text ("#" starts a comment, rules separated by ";" and
    // line breaks) and appends the rules to the list, errors to *error.
    static void ParseRulesText(const QString& text, std::vector<LogRule>& rules, QString* error);

    // Splits a "LogRules.txt" text into the rules texts of its "[common]"
    // section and of the section named productSection (lower case, no
    // blanks); each rules line is appended followed by ";".
    static void SplitRulesFile(const QString& fileText, const QString& productSection, QString& common,
                               QString& product);

    // The switches the rules give a category (the last matching rule decides).
    static LogSwitches Evaluate(const std::vector<LogRule>& rules, const char* category);
    // The same for a category that declares the switches `declared` of its
    // own: when a built-in rule decides, a level the category declares off
    // stays off.
    static LogSwitches Evaluate(const std::vector<LogRule>& rules, const char* category, const LogSwitches& declared);

    // One log line: prefix, "[hh:mm:ss] ", "[main] " or "[<hex id>] ", the
    // type tag, category, for critical and fatal the source position, the
    // text and a line feed unless the text ends with one.
    static QString FormatLine(QtMsgType type, const QMessageLogContext& context, const QString& text,
                              const QString& linePrefix, const QTime& time, bool mainThread, uint64_t threadId);

    // The banner written at the head of every log session.
    static QString BuildBanner(const std::vector<LogRule>& rules, uint64_t threadId);

    // True when the log file must be started afresh: it does not exist or
    // was last changed before now minus one day.
    static bool StartAfresh(bool exists, const QDateTime& lastModified, const QDateTime& now);

    // The calling thread's id as the log shows it (the kernel thread id).
    static uint64_t CurrentThreadId();

    // Async-signal-safe: appends a finished line to the open log file, if
    // any. Used by the crash handler; does nothing after Shutdown.
    static void WriteRawFromSignal(const char* line, size_t length);
    // "[<pid>] " once the banner has been built, else empty. Async-signal-safe.
    static const char* LinePrefixRaw();
    // The main thread's id (0 before Init). Async-signal-safe.
    static uint64_t MainThreadIdRaw();
};

} // namespace Zorpa
