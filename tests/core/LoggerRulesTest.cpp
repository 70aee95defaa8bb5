// Logger pieces that work without installing anything in the test process:
// rule parsing, the rules file's sections, rule dedup (checked against the
// filter's outcome before the dedup), the filter, the line format, the
// truncate-or-append decision and the banner with its system facts.
#include "core/Logger.h"
#include "core/SystemInfo.h"

#include "LoggerTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <unistd.h>

using namespace Zorpa;

namespace {

// Level and kind go in as plain numbers with no check, so tests can build rules the parser would
// refuse, such as level 9 or kind 5. Kind 0 is an exact rule and kind 1 a prefix rule:
// Rule("lib.", 0, 1) stands for lib.*=debug.
LogRule Rule(const char* pattern, int level, int kind)
{
    LogRule r;
    r.pattern = QByteArray(pattern);
    r.level = level;
    r.kind = kind;
    return r;
}

// Turns rules back into text so that lists can be compared in one step and read in failure
// messages. The star of a prefix rule is not part of its pattern and is put back here, so an empty
// prefix pattern prints as "*". Levels print as their one canonical word: a rule written as d=none
// comes out as d=fatal.
QStringList Describe(const std::vector<LogRule>& rules)
{
    QStringList out;
    for (const LogRule& r : rules)
        out << QString::fromUtf8(r.pattern) + (r.kind == LogRule::Prefix ? "*" : "") + "=" + Logger::LevelWord(r.level);
    return out;
}

} // namespace

TEST(LoggerLevels, WordsAreExactAndCaseSensitive)
{
    struct Case
    {
        const char* word;
        int code;
    };
    // The codes are those of QtMsgType, where info is 4 although it ranks between debug (0) and
    // warning (1). Levels must therefore not be compared as plain numbers.
    const Case cases[] = {
        {"debug", 0}, {"true", 0},  {"info", 4},   {"warning", 1}, {"critical", 2}, {"fatal", 3}, {"off", 3},
        {"none", 3},  {"false", 3}, {"Debug", -1}, {"DEBUG", -1},  {"verbose", -1}, {"", -1},     {" debug", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Logger::ParseLevel(QString::fromUtf8(c.word)), c.code) << c.word;
    // Several words share code 3, so going from word to code and back need not return the same
    // word. The other direction must hold: the word printed for a code has to parse to that code
    // again.
    for (int code : {0, 1, 2, 3, 4})
        EXPECT_EQ(Logger::ParseLevel(QString::fromUtf8(Logger::LevelWord(code))), code == 3 ? 3 : code);
    // A code outside the table gives a visible marker instead of a null pointer or a read past the
    // end; the banner test relies on the same text.
    EXPECT_STREQ(Logger::LevelWord(7), "<error>");
}

TEST(LoggerRuleParse, ValidAndInvalidPieces)
{
    struct Case
    {
        const char* piece;
        bool ok;
        const char* pattern;
        int level;
        int kind;
    };
    // Spaces, tabs and other whitespace around both sides of the equals sign are dropped. A single
    // star is allowed only at the very end of the pattern and moves into the kind, so "*=info"
    // leaves an empty prefix, which matches every category.
    const Case cases[] = {
        {"lib.kernel=debug", true, "lib.kernel", 0, LogRule::Exact},
        {" lib.kernel = debug ", true, "lib.kernel", 0, LogRule::Exact},
        {"\tlib.*\v=\fnone\r", true, "lib.", 3, LogRule::Prefix},
        {"*=info", true, "", 4, LogRule::Prefix},
        {"a=false", true, "a", 3, LogRule::Exact},
        {"lib.kernel = Debug", false, "", 0, 0},
        {"x.*.y=debug", false, "", 0, 0},
        {"*x=debug", false, "", 0, 0},
        {"x**=debug", false, "", 0, 0},
        {"a=b=debug", false, "", 0, 0},
        {"=debug", false, "", 0, 0},
        {"x=", false, "", 0, 0},
        {"x=verbose", false, "", 0, 0},
        {"no equals sign", false, "", 0, 0},
        {" ", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        // Filled with recognisable values first, so that a failed parse can be shown to leave the
        // caller's rule exactly as it was, with no field half written.
        LogRule r = Rule("untouched", 1, LogRule::Exact);
        QString error;
        const bool ok = LogRule::parse(r, QString::fromUtf8(c.piece), &error);
        EXPECT_EQ(ok, c.ok) << c.piece;
        if (c.ok) {
            EXPECT_EQ(r, Rule(c.pattern, c.level, c.kind)) << c.piece;
            EXPECT_TRUE(error.isEmpty());
        } else {
            EXPECT_EQ(r, Rule("untouched", 1, LogRule::Exact)) << c.piece;
            // The message quotes the piece as it was passed in, surrounding whitespace included,
            // and ends with its own newline so that several messages can follow each other in one
            // string.
            EXPECT_EQ(
                error,
                QStringLiteral("Logger ERROR: LogRule::parse() failed on \"%1\"\n").arg(QString::fromUtf8(c.piece)));
        }
    }
}

TEST(LoggerRuleParse, RulesTexts)
{
    struct Case
    {
        const char* text;
        QStringList rules;
        int errors;
    };
    // Semicolons and line ends both separate rules, but a "#" runs to the end of the line, across
    // semicolons: in the first text b and c belong to the comment. Empty pieces are skipped
    // without an error, and a bad piece costs one message without stopping the ones after it, so
    // ok=debug survives five bad neighbours.
    const Case cases[] = {
        {"a=debug # b=info;c=info", {"a=debug"}, 0},
        {"a=debug;b=info\nc=warning\r\nd=none;;", {"a=debug", "b=info", "c=warning", "d=fatal"}, 0},
        {"   # all of it is a comment", {}, 0},
        {"x.*.y=debug;a=b=debug;=debug;x=;x=verbose;ok=debug", {"ok=debug"}, 5},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<LogRule> rules;
        QString error;
        Logger::ParseRulesText(QString::fromUtf8(c.text), rules, &error);
        EXPECT_EQ(Describe(rules), c.rules) << c.text;
        // The messages of all bad pieces collect in the one string, so counting the fixed start of
        // the message counts the rejected pieces.
        EXPECT_EQ(error.count(QStringLiteral("Logger ERROR")), c.errors) << c.text;
    }
}

TEST(LoggerRulesFile, SectionsCommentsAndStrayLines)
{
    // Section names match whatever their case and with spaces inside the brackets, and a section
    // that comes back later continues the earlier one. Lines before the first header and lines
    // under an unknown section such as [other] go to neither result.
    const QString file = QStringLiteral("stray=debug\n"
                                        "# a comment line\n"
                                        "[common]\n"
                                        "  a=debug   # trailing comment\n"
                                        "\n"
                                        "[other]\n"
                                        "o=debug\n"
                                        "[ Common ]\n"
                                        "b=info;c=info\n"
                                        "[VELMORIA]\n"
                                        "p=warning\n"
                                        "[COMMON]\r\n"
                                        "d=none\r\n"
                                        "[ velmoria ]\n"
                                        "q=critical\n"
                                        "[velmoria\n"
                                        "r=debug\n");
    QString common, product;
    Logger::SplitRulesFile(file, QStringLiteral("velmoria"), common, product);
    // Each kept line is closed with a semicolon and the line breaks are gone. Comments have to be
    // cut before this joining: a "#" left after a=debug would swallow b, c and d when the text is
    // parsed, since no line end would stop it.
    EXPECT_EQ(common, QStringLiteral("a=debug;b=info;c=info;d=none;"));
    // "[velmoria" is no header: its next line stays in the product section.
    EXPECT_EQ(product, QStringLiteral("p=warning;q=critical;[velmoria;r=debug;"));
}

TEST(LoggerFilter, SwitchesPerLevelAndLastMatchWins)
{
    struct Case
    {
        int level;
        LogSwitches s;
    };
    // The four switches are debug, info, warning and critical, in that order. Level 4 turns off
    // debug alone, level 1 also info, and level 3 turns off all four; fatal messages have no
    // switch here.
    const Case cases[] = {
        {0, {true, true, true, true}},    {4, {false, true, true, true}},    {1, {false, false, true, true}},
        {2, {false, false, false, true}}, {3, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        std::vector<LogRule> rules = Logger::DefaultRules();
        // Added behind the defaults, so it overrides "*=critical" for the category "cat". Being
        // exact, it leaves "cat.sub" to the default, which keeps only critical on.
        rules.push_back(Rule("cat", c.level, LogRule::Exact));
        EXPECT_EQ(Logger::Evaluate(rules, "cat"), c.s) << c.level;
        EXPECT_EQ(Logger::Evaluate(rules, "cat.sub"), (LogSwitches{false, false, false, true})) << c.level;
    }

    const std::vector<LogRule> defaults = Logger::DefaultRules();
    EXPECT_EQ(Describe(defaults), (QStringList{"*=critical", "qt*=info"}));
    EXPECT_EQ(Logger::Evaluate(defaults, "lib.kernel"), (LogSwitches{false, false, false, true}));
    EXPECT_EQ(Logger::Evaluate(defaults, "qt.core"), (LogSwitches{false, true, true, true}));
    // A prefix is compared as plain text with no regard for dots, so "qt*" also takes in "qtx". A
    // rule meant for one family alone needs the dot in its pattern, as "lib." has.
    EXPECT_EQ(Logger::Evaluate(defaults, "qtx"), (LogSwitches{false, true, true, true}));
    EXPECT_EQ(Logger::Evaluate(defaults, "default"), (LogSwitches{false, false, false, true}));

    // A later, more general rule overrides an earlier specific one.
    std::vector<LogRule> rules = defaults;
    rules.push_back(Rule("lib.ds", 0, LogRule::Exact));
    rules.push_back(Rule("lib.", 3, LogRule::Prefix));
    EXPECT_EQ(Logger::Evaluate(rules, "lib.ds"), (LogSwitches{false, false, false, false}));
    // A kind other than exact or prefix never matches.
    rules.push_back(Rule("lib.ds", 0, 5));
    EXPECT_EQ(Logger::Evaluate(rules, "lib.ds"), (LogSwitches{false, false, false, false}));

    // The filter hook applies the rules in force to a category object.
    for (const char* name : {"zz.logger.test", "qt.zz.logger"}) {
        QLoggingCategory cat(name);
        // Under the default rules debug is off for both names, so switching it on by hand first
        // makes sure that the hook really writes the switch and does not merely find it off.
        cat.setEnabled(QtDebugMsg, true);
        Logger::CategoryFilter(&cat);
        const LogSwitches want = Logger::Evaluate(Logger::Rules(), name);
        EXPECT_EQ(
            (LogSwitches{cat.isDebugEnabled(), cat.isInfoEnabled(), cat.isWarningEnabled(), cat.isCriticalEnabled()}),
            want)
            << name;
        // Once the logger has been initialized the rules in force may hold more than the defaults,
        // so this stricter comparison only applies before that.
        if (!Logger::IsInitialized()) { // the rules are still the two defaults
            EXPECT_EQ(want, Logger::Evaluate(defaults, name));
        }
    }
}

// The framework's tracing categories (Qt's painting trace among them)
// declare only warnings and above: the built-in "qt*=info" leaves their info
// lines off, while any rule of the user's asks for them.
TEST(LoggerFilter, BuiltInRulesKeepWhatACategoryDeclaresOff)
{
    const LogSwitches all{true, true, true, true};
    const LogSwitches warnings{false, false, true, true};
    const LogSwitches infoUp{false, true, true, true};
    // Rule for rule this matches a built-in, yet it must act differently: a built-in can only
    // narrow what the category declares, while a user's rule can also switch on more.
    LogRule userQt = Rule("qt", 4, LogRule::Prefix); // the built-in's text, from the environment
    LogRule userPaint = Rule("qt.widgets.painting", 0, LogRule::Exact);
    struct Case
    {
        const char* what;
        std::vector<LogRule> extra;
        const char* category;
        LogSwitches declared;
        LogSwitches want;
    };
    const Case cases[] = {
        {"defaults, tracing category", {}, "qt.widgets.painting", warnings, warnings},
        {"defaults, ordinary qt category", {}, "qt.qpa.xcb", infoUp, infoUp},
        {"defaults, own category declared debug", {}, "lib.ff", all, {false, false, false, true}},
        {"user repeats qt*=info", {userQt}, "qt.widgets.painting", warnings, infoUp},
        {"user asks for the painting trace", {userPaint}, "qt.widgets.painting", warnings, all},
        {"user rule for another category", {userPaint}, "qt.widgets.gestures", warnings, warnings},
    };
    for (const Case& c : cases) {
        std::vector<LogRule> rules = Logger::DefaultRules();
        rules.insert(rules.end(), c.extra.begin(), c.extra.end());
        // The dedup runs first on purpose. With the repeated qt*=info it sees two rules of equal
        // text and level, and whichever one stays has to count as the user's, or the info lines of
        // the painting category would remain off.
        Logger::DedupRules(rules);
        // The third argument is what the category declares. For the painting category qt*=info
        // allows info and up, the declaration allows warnings and up, and with built-in rules
        // alone only what both allow stays on: {false, false, true, true}.
        EXPECT_EQ(Logger::Evaluate(rules, c.category, c.declared), c.want) << c.what;
    }
}

// The installed hook learns what a category declares from the framework's
// filter each time it is asked.
TEST(LoggerFilter, TheHookKeepsWhatACategoryDeclaresOff)
{
    // The filter belongs to the whole process, so the previous one is kept to be put back at the
    // end. It must be in place before the categories below are built, because a category is passed
    // through the filter when it is constructed.
    QLoggingCategory::CategoryFilter old = Logger::InstallCategoryFilter();
    {
        QLoggingCategory paint("qt.zz.tracing", QtWarningMsg);
        EXPECT_FALSE(paint.isInfoEnabled());
        EXPECT_TRUE(paint.isWarningEnabled());
        // Makes the category's current state differ from what it declared. A hook that took the
        // current switches for the declaration would leave info on after the next call.
        paint.setEnabled(QtInfoMsg, true);
        Logger::CategoryFilter(&paint);
        EXPECT_FALSE(paint.isInfoEnabled());
        QLoggingCategory ordinary("qt.zz.ordinary");
        EXPECT_TRUE(ordinary.isInfoEnabled());
        EXPECT_FALSE(ordinary.isDebugEnabled());
    }
    // Reached even when a check above fails, since EXPECT lets the test run on. An ASSERT in the
    // block above would return early and leave the hook installed for the tests that follow.
    QLoggingCategory::installFilter(old);
}

TEST(LoggerDedup, Examples)
{
    struct Case
    {
        std::vector<LogRule> in;
        QStringList out;
    };
    // The numbers are level, then kind. In the first case lib.ds=debug goes because the nearest
    // earlier rule covering it, lib.*=debug, has the same level; the more distant *=critical does
    // not matter. The rules that remain keep their order.
    const Case cases[] = {
        // Same level as its nearest earlier cover: dropped.
        {{Rule("", 2, 1), Rule("lib.", 0, 1), Rule("lib.ds", 0, 0)}, {"*=critical", "lib.*=debug"}},
        // Covered by a later rule: dropped.
        {{Rule("", 2, 1), Rule("a", 0, 0), Rule("a", 3, 0)}, {"*=critical", "a=fatal"}},
        {{Rule("", 2, 1), Rule("lib.ds.x", 0, 0), Rule("lib.", 4, 1)}, {"*=critical", "lib.*=info"}},
        {{Rule("", 2, 1), Rule("lib.", 0, 1), Rule("lib.", 0, 1)}, {"*=critical", "lib.*=debug"}},
        // An exact rule does not cover a prefix rule with the same text.
        {{Rule("", 2, 1), Rule("a", 0, 1), Rule("a", 1, 0)}, {"*=critical", "a*=debug", "a=warning"}},
        // Restating the default is dropped; a different level stays.
        {{Rule("", 2, 1), Rule("x", 2, 0), Rule("y", 0, 0)}, {"*=critical", "y=debug"}},
        // The whole list replaced by a later catch-all.
        {{Rule("", 2, 1), Rule("qt", 4, 1), Rule("a", 0, 0), Rule("", 3, 1)}, {"*=fatal"}},
    };
    for (const Case& c : cases) {
        std::vector<LogRule> rules = c.in;
        Logger::DedupRules(rules);
        EXPECT_EQ(Describe(rules), c.out) << qPrintable(Describe(c.in).join(' '));
    }
}

TEST(LoggerDedup, NeverChangesTheOutcomeForAnyCategory)
{
    // Random rule lists over a tiny alphabet, so that patterns overlap often;
    // the oracle is the filter's outcome on the list before the dedup.
    std::mt19937 rng(12345);
    const char alphabet[] = {'a', 'b', '.'};
    // Draws a length from 0 up to and including maxLen, then the letters. Empty words are wanted:
    // as a prefix pattern one is a catch-all, and as a category it tests the empty name.
    auto word = [&](int maxLen) {
        QByteArray w;
        const int len = int(rng() % unsigned(maxLen + 1));
        for (int i = 0; i < len; ++i)
            w += alphabet[rng() % 3];
        return w;
    };
    std::vector<QByteArray> categories;
    for (int len = 0; len <= 4; ++len) {
        // The number of draws grows fourfold per step: 1, 4, 16, 64 and 256, together 341.
        // Repeated words only cost time.
        const int n = 1 << (2 * len); // enough draws to cover most words
        for (int i = 0; i < n; ++i)
            categories.push_back(word(len));
    }
    // The alphabet has no q or t, so without this category nothing would exercise the built-in qt*
    // rule.
    categories.push_back("qt.core");
    const int levels[] = {0, 1, 2, 3, 4};
    int removedSomething = 0;
    for (int iter = 0; iter < 3000; ++iter) {
        std::vector<LogRule> rules = Logger::DefaultRules();
        const int n = int(rng() % 8);
        for (int i = 0; i < n; ++i) {
            LogRule r;
            // Patterns are at most three letters and categories up to four, so that prefixes can
            // also match names longer than themselves.
            r.pattern = word(3);
            r.level = levels[rng() % 5];
            r.kind = int(rng() % 2);
            rules.push_back(r);
        }
        // DedupRules edits the list in place, so it gets a copy; the untouched list supplies the
        // expected outcome.
        std::vector<LogRule> deduped = rules;
        Logger::DedupRules(deduped);
        removedSomething += deduped.size() < rules.size();
        for (const QByteArray& cat : categories) {
            // ASSERT stops at the first difference, where EXPECT could print one failure for every
            // category and list.
            ASSERT_EQ(Logger::Evaluate(deduped, cat.constData()), Logger::Evaluate(rules, cat.constData()))
                << "category '" << cat.constData() << "' rules " << qPrintable(Describe(rules).join(' ')) << " -> "
                << qPrintable(Describe(deduped).join(' '));
        }
    }
    // Keeps the test from passing for nothing: a dedup that removed no rule would satisfy each
    // comparison above.
    EXPECT_GT(removedSomething, 500);
}

TEST(LoggerLine, Format)
{
    QMessageLogContext none;
    none.category = "lib.ds";
    QMessageLogContext full("src/x.cpp", 42, "void f()", "lib.kernel");
    QMessageLogContext fileOnly("src/y.cpp", 7, nullptr, "lib.kernel");
    QMessageLogContext functionOnly(nullptr, 0, "int g()", "lib.kernel");
    const QTime t(9, 5, 3);
    struct Case
    {
        QtMsgType type;
        const QMessageLogContext* ctx;
        const char* text;
        bool main;
        const char* line;
    };
    // The source location appears for critical and fatal only, which is why the warning row prints
    // none although its context is full. Parts that are absent from the context are left out, and
    // with neither file nor function the bracket disappears. A newline ending the message is not
    // doubled, inner ones stay, and an unknown type shows its number.
    const Case cases[] = {
        {QtDebugMsg, &none, "hello", true, "[77] [09:05:03] [main] [dbg] [lib.ds] hello\n"},
        {QtInfoMsg, &none, "hello\n", true, "[77] [09:05:03] [main] [inf] [lib.ds] hello\n"},
        {QtWarningMsg, &full, "w", false, "[77] [09:05:03] [1a2bf] [wrn] [lib.kernel] w\n"},
        {QtCriticalMsg, &full, "c", true, "[77] [09:05:03] [main] [crt] [lib.kernel] [src/x.cpp:42 void f()] c\n"},
        {QtCriticalMsg, &fileOnly, "c", true, "[77] [09:05:03] [main] [crt] [lib.kernel] [src/y.cpp:7] c\n"},
        {QtFatalMsg, &functionOnly, "f", true, "[77] [09:05:03] [main] [fatal] [lib.kernel] [int g()] f\n"},
        {QtCriticalMsg, &none, "two\nlines\n", true, "[77] [09:05:03] [main] [crt] [lib.ds] two\nlines\n"},
        {QtMsgType(5), &none, "", true, "[77] [09:05:03] [main] [#5] [lib.ds] \n"},
    };
    for (const Case& c : cases) {
        // The "[77] " piece is copied as it stands, trailing space included. The thread number is
        // printed in hex, and only when the main flag is false.
        EXPECT_EQ(
            Logger::FormatLine(c.type, *c.ctx, QString::fromUtf8(c.text), QStringLiteral("[77] "), t, c.main, 0x1a2bf),
            QString::fromUtf8(c.line));
    }
}

TEST(LoggerFileAge, TruncateAfterOneDayAppendOtherwise)
{
    // Read once and used for both the file's time and the present, so the ages are exact however
    // long the test takes.
    const QDateTime now = QDateTime::currentDateTime();
    struct Case
    {
        bool exists;
        qint64 ageSecs;
        bool afresh;
    };
    // The limit lies at 24 hours: 86399 seconds still appends and 86401 starts afresh. A missing
    // file starts afresh whatever its age.
    const Case cases[] = {
        {false, 0, true},        {true, 2 * 3600, false}, {true, 23 * 3600 + 3599, false}, {true, 24 * 3600 + 1, true},
        {true, 25 * 3600, true}, {true, -3600, false}, // a clock set back: still appended to
    };
    for (const Case& c : cases)
        EXPECT_EQ(Logger::StartAfresh(c.exists, now.addSecs(-c.ageSecs), now), c.afresh) << c.ageSecs;
}

TEST(LoggerBanner, LinesInOrder)
{
    std::vector<LogRule> rules = Logger::DefaultRules();
    rules.push_back(Rule("lib.kernel", 0, LogRule::Exact));
    // No rule text can produce level 9, so this rule shows that the banner prints a bad level as a
    // marker and still lists the rule.
    rules.push_back(Rule("x", 9, LogRule::Exact));
    const QString banner = Logger::BuildBanner(rules, 0xbeef);
    ASSERT_TRUE(banner.endsWith('\n'));
    // The final newline is cut off before splitting, or the list would end in an extra empty
    // element.
    const QStringList lines = banner.left(banner.size() - 1).split('\n');
    const QString stars(40, '*');
    // One line of stars, nine facts, stars, the heading, four rules and stars make 17. It is an
    // ASSERT because the checks below index into the list, so a rule added above changes both this
    // count and the last indexes.
    ASSERT_EQ(lines.size(), 17) << qPrintable(banner);
    EXPECT_EQ(lines[0], stars);
    EXPECT_TRUE(QRegularExpression("^Started  : \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(lines[1]).hasMatch())
        << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], "Process  : " + QCoreApplication::applicationFilePath());
    EXPECT_EQ(lines[3], "Version  : 21.1.4073.30478 app (64bit)");
    EXPECT_EQ(lines[4], "OS       : " + GetOsVersionText());
    EXPECT_EQ(lines[5], "CPU      : " + GetCpuDescription());
    EXPECT_EQ(lines[6], "GPU      : " + GetGpuAdapterNames());
    // Free memory can change between two calls, so only the start of this line is compared, unlike
    // the lines for the system and the processor.
    EXPECT_TRUE(lines[7].startsWith("Memory   : Free ")) << qPrintable(lines[7]);
    EXPECT_EQ(lines[8], "PID      : " + QString::number(::getpid()));
    EXPECT_EQ(lines[9], "Thread ID: beef - main");
    EXPECT_EQ(lines[10], stars);
    EXPECT_EQ(lines[11], "Active Log Rules:");
    EXPECT_EQ(lines.mid(12, 3), (QStringList{"*=critical", "qt*=info", "lib.kernel=debug"}));
    EXPECT_EQ(lines[15], "x=<error>");
    EXPECT_EQ(lines[16], stars);
}

TEST(LoggerBanner, SystemFactsAgreeWithTheKernel)
{
    const QString cpuinfo = QString::fromLatin1(ZorpaTest::ReadAll("/proc/cpuinfo"));
    const int processors = cpuinfo.count(QRegularExpression("^processor\\s*:", QRegularExpression::MultilineOption));
    // Group 2 is the core count, group 3 the optional number in brackets and group 4 the
    // instruction set.
    const QRegularExpressionMatch cpu =
        QRegularExpression(
            "^(.+), cores: (\\d+)(?: \\[(\\d+)\\])?, Instructions Set: (AVX2|AVX|SSE4\\.2|SSE4\\.1|SSE3|SSE2)$")
            .match(GetCpuDescription());
    ASSERT_TRUE(cpu.hasMatch()) << qPrintable(GetCpuDescription());
    // With "cores: 8 [16]" the logical count is 16; with "cores: 8" the one number serves for
    // both.
    const int logical = cpu.captured(3).isEmpty() ? cpu.captured(2).toInt() : cpu.captured(3).toInt();
    EXPECT_EQ(logical, processors);
    if (!cpu.captured(3).isEmpty()) {
        EXPECT_NE(cpu.captured(2).toInt(), logical); // brackets only when the counts differ
    }
    // Checked in one direction only: a kernel that lists avx2 requires the word AVX2, while
    // without the flag nothing is claimed about the word.
    if (QRegularExpression("^flags\\s*:.*\\bavx2\\b", QRegularExpression::MultilineOption).match(cpuinfo).hasMatch()) {
        EXPECT_EQ(cpu.captured(4), "AVX2");
    }

    const QString meminfo = QString::fromLatin1(ZorpaTest::ReadAll("/proc/meminfo"));
    // A key that is not in the file gives an empty capture and so 0.
    auto kib = [&](const char* key) {
        return QRegularExpression(QStringLiteral("^%1:\\s*(\\d+) kB").arg(key), QRegularExpression::MultilineOption)
            .match(meminfo)
            .captured(1)
            .toDouble();
    };
    const QRegularExpressionMatch mem =
        QRegularExpression("^Free (\\d+)%, Phys: (\\d+\\.\\d)/(\\d+\\.\\d), Swap: (\\d+\\.\\d)/(\\d+\\.\\d)$")
            .match(GetMemoryStatusText());
    ASSERT_TRUE(mem.hasMatch()) << qPrintable(GetMemoryStatusText());
    // The kernel counts in KiB, so dividing by 2^20 gives GiB: 16384000 kB is 15.625. The text has
    // one decimal and may be off by up to 0.05 from rounding; the extra 0.001 absorbs
    // floating-point error.
    EXPECT_NEAR(mem.captured(3).toDouble(), kib("MemTotal") / (1 << 20), 0.051);
    EXPECT_NEAR(mem.captured(5).toDouble(), kib("SwapTotal") / (1 << 20), 0.051);
    EXPECT_LE(mem.captured(2).toDouble(), mem.captured(3).toDouble());
    const int freePct = mem.captured(1).toInt();
    EXPECT_GE(freePct, 0);
    EXPECT_LE(freePct, 100);

    // The kernel's file ends in a newline, which would keep the search below from matching inside
    // a line.
    const QString release = QString::fromLatin1(ZorpaTest::ReadAll("/proc/sys/kernel/osrelease")).trimmed();
    EXPECT_TRUE(GetOsVersionText().contains(release)) << qPrintable(GetOsVersionText());

    // The graphics line is the kernel's DRM cards, whatever the platform.
    EXPECT_EQ(GetGpuAdapterNames(), GpuAdapterNamesIn("/sys/class/drm"));
}

// The graphics adapters from a folder laid out as /sys/class/drm: one line
// per card on a PCI device, in the kernel's order; connectors, render nodes
// and devices without PCI numbers (a firmware framebuffer, a virtual
// display) are no adapters.
TEST(LoggerBanner, GraphicsAdaptersFromTheKernelsCards)
{
    // A null pointer and an empty string are different here: null creates no file, while ""
    // creates an empty one, as for card3 in the case of bad numbers.
    struct Card
    {
        const char* name;
        const char* vendor; // nullptr: no such file
        const char* device;
        const char* driver; // nullptr: no driver bound
        const char* vram;   // nullptr: the driver does not tell
    };
    struct Case
    {
        const char* what;
        std::vector<Card> cards;
        const char* expect;
    };
    // The memory file holds bytes and the text shows whole MB: 8573157376 / 1048576 = 8176. A
    // second adapter starts a new line padded so that its colon stands below the one in the
    // banner's "GPU      : ". A PCI vendor number has 16 bits, so 0x123456 cannot be one.
    const std::vector<Case> cases = {
        {"no card", {}, ""},
        {"one card with its memory",
         {{"card0", "0x1002", "0x73ff", "amdgpu", "8573157376\n"}},
         "AMD 0x73ff [amdgpu] (8176 MB VRAM)"},
        {"memory not told, vendor not in the table",
         {{"card0", "0x1b36", "0x0100", "qxl", nullptr}},
         "vendor 0x1b36 0x0100 [qxl]"},
        {"no driver bound", {{"card0", "0x10de", "0x2504", nullptr, nullptr}}, "NVIDIA 0x2504"},
        {"two cards in number order, not name order",
         {{"card10", "0x10de", "0x2504", "nvidia", nullptr}, {"card2", "0x8086", "0x46a6", "i915", nullptr}},
         "Intel 0x46a6 [i915]\n         : NVIDIA 0x2504 [nvidia]"},
        {"connectors and render nodes are left out",
         {{"card0-DP-1", "0x8086", "0x46a6", "i915", nullptr},
          {"renderD128", "0x8086", "0x46a6", "i915", nullptr},
          {"card0", "0x8086", "0x46a6", "i915", nullptr}},
         "Intel 0x46a6 [i915]"},
        {"a firmware framebuffer has no PCI numbers",
         {{"card0", nullptr, nullptr, "simple-framebuffer", nullptr},
          {"card1", "0x1af4", "0x1050", "virtio-pci", nullptr}},
         "Virtio 0x1050 [virtio-pci]"},
        {"numbers that are no PCI numbers",
         {{"card0", "banana", "0x1", "x", nullptr},
          {"card1", "0x0000", "0x1", "x", nullptr},
          {"card2", "0x123456", "0x1", "x", nullptr},
          {"card3", "0x1002", "", "x", nullptr}},
         ""},
        {"a memory size of zero is not shown", {{"card0", "0x1002", "0x1638", "amdgpu", "0"}}, "AMD 0x1638 [amdgpu]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, deleted at the end of the pass, so that cards of one case
        // cannot show up in the next.
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        // The same folder also holds "devices" and "drivers", so the scan has to pass over entries
        // that are not cards.
        const QDir drm(root.path());
        // A failed ASSERT in a lambda leaves only the lambda, not the test; the case then goes on
        // with the file missing. The file is flushed and closed when f goes out of scope.
        auto write = [](const QString& path, const char* text) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(path);
            f.write(text);
        };
        for (const Card& card : c.cards) {
            // As in sysfs: the card's device is a link to the PCI device's
            // folder, and its driver a link to the driver's.
            const QString pci = root.path() + "/devices/" + card.name;
            ASSERT_TRUE(QDir().mkpath(pci));
            ASSERT_TRUE(QDir().mkpath(drm.filePath(card.name)));
            // The target comes first and the link's name second. The target is a full path,
            // because a relative one would be resolved from the folder that holds the link.
            ASSERT_TRUE(QFile::link(pci, drm.filePath(QString(card.name) + "/device")));
            if (card.vendor)
                write(pci + "/vendor", card.vendor);
            if (card.device)
                write(pci + "/device", card.device);
            if (card.vram)
                write(pci + "/mem_info_vram_total", card.vram);
            if (card.driver) {
                // The driver's name is stored nowhere but in the name of the folder the link
                // points to, which is where the "[amdgpu]" of the expected text comes from.
                const QString driver = root.path() + "/drivers/" + card.driver;
                // Succeeds when the folder is already there, which matters for cases where several
                // cards share one driver, such as i915.
                ASSERT_TRUE(QDir().mkpath(driver));
                ASSERT_TRUE(QFile::link(driver, pci + "/driver"));
            }
        }
        EXPECT_EQ(GpuAdapterNamesIn(root.path()), c.expect);
    }
    // A folder that does not exist gives the same empty text as one without cards.
    EXPECT_EQ(GpuAdapterNamesIn("/nonexistent/drm"), "");
}
