// The XML settings store: the document it writes, the value encodings, the
// reader's error texts with line and column, and how failures are reported.
#include "core/SettingsXML.h"

#include "core/LogCategories.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <mutex>
#include <thread>

#include <sys/stat.h>

using namespace Zorpa;

namespace {

// Collects the messages of one logging category while alive.
class LogCapture
{
public:
    // The object is published in s_current before the handler is installed, so the handler finds
    // it from the first message on. There is one such pointer, so two captures must not be alive
    // at once. The category pointer is kept without a copy and must outlive the capture, as a
    // string literal does.
    explicit LogCapture(const char* category) : m_category(category)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::Handler);
    }
    // Undoes the constructor in reverse order: the previous handler is back in place before
    // s_current is cleared.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    // Returns a copy made under the lock, so a list taken earlier does not change when later
    // messages arrive.
    QStringList messages() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }

private:
    // Qt takes a plain function pointer here, hence a static method that finds its object through
    // s_current. Messages may come from several threads, so the append is locked. Those of other
    // categories are dropped and not passed to the previous handler, so they go unseen while a
    // capture lives.
    static void Handler(QtMsgType, const QMessageLogContext& ctx, const QString& msg)
    {
        LogCapture* self = s_current;
        if (self && ctx.category && qstrcmp(ctx.category, self->m_category) == 0) {
            std::lock_guard<std::mutex> lock(self->m_mutex);
            self->m_messages.append(msg);
        }
    }
    static LogCapture* s_current;
    const char* m_category;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_messages;
};
LogCapture* LogCapture::s_current = nullptr;

QByteArray Doc(const char* body) { return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + body; }

// Gives a null string when the file cannot be opened, so a caller that needs the file has to check
// the content, as the "keep" assertion does.
QString ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// ---- the document ---------------------------------------------------------

TEST(SettingsXml, WritesNestedGroupsAndItems)
{
    QByteArray bytes;
    {
        // There is no sync() here: the end of the scope destroys the store, and that writes the
        // document into bytes. The buffer has to outlive the store.
        SettingsXML s(&bytes, false);
        s.setValue(QStringLiteral("A/x"), 1);
        s.setValue(QStringLiteral("B"), QStringLiteral("hi"));
    }
    // Compares the whole text and so fixes indentation, element order and the final newline. The
    // last segment of a key becomes an attribute name and the segments before it become groups:
    // "A/x" is the item x inside the group A.
    EXPECT_EQ(QString::fromUtf8(bytes), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                       "<Zorpa>\n"
                                                       "    <group name=\"A\">\n"
                                                       "        <item x=\"1\"/>\n"
                                                       "    </group>\n"
                                                       "    <item B=\"hi\"/>\n"
                                                       "</Zorpa>\n"));
    SettingsXML back(&bytes, true);
    EXPECT_EQ(back.status(), 0);
    EXPECT_EQ(back.allKeys(), (QStringList{"A/x", "B"}));
    EXPECT_EQ(back.value(QStringLiteral("A/x")), QVariant(1));
    EXPECT_EQ(back.value(QStringLiteral("B")), QVariant(QStringLiteral("hi")));
}

// The store keeps keys and no groups, so an empty group would vanish on reading. The reader
// records it as the marker key "G/@{nil}@" with an empty text, and the writer turns that back into
// an empty group element. The input also shows that GROUP and Item are accepted in other letter
// case and that the root may have another name.
TEST(SettingsXml, EmptyGroupsSurviveThroughTheMarker)
{
    QByteArray bytes = Doc("<Root><group name=\"G\"/><GROUP name=\"H\"><Item v=\"1\"/></GROUP></Root>");
    {
        SettingsXML s(&bytes, true);
        EXPECT_EQ(s.status(), 0);
        EXPECT_EQ(s.allKeys(), (QStringList{"G/@{nil}@", "H/v"}));
        EXPECT_EQ(s.value(QStringLiteral("G/@{nil}@")), QVariant(QStringLiteral("")));
        s.setValue(QStringLiteral("H/w"), 2); // make it write
    }
    // This has to look at rewritten text. Without the change above nothing would be written, and
    // the check would merely find the group in the input.
    EXPECT_TRUE(bytes.contains("<group name=\"G\"/>")) << bytes.constData();
    SettingsXML back(&bytes, true);
    EXPECT_EQ(back.allKeys(), (QStringList{"G/@{nil}@", "H/v", "H/w"}));
}

// Elements the reader does not know, comments and stray text are passed over without adding to the
// key, so the group inside wrap is just "P". An array element takes its segment from idx, giving
// "P/Curves/1/k", and the value "@@x" loses its escaping "@".
TEST(SettingsXml, ContainersAndArraysAreRead)
{
    QByteArray bytes = Doc("<doc><!-- note --><wrap><group name=\"P\">text"
                           "<array name=\"Curves\" size=\"2\"><aitem idx=\"1\" k=\"3\"/><aitem idx=\"2\" k=\"@@x\"/>"
                           "</array></group></wrap></doc>");
    SettingsXML s(&bytes, true);
    EXPECT_EQ(s.status(), 0) << qPrintable(SettingsXML::LastError());
    EXPECT_EQ(s.value(QStringLiteral("P/Curves/1/k")), QVariant(3));
    EXPECT_EQ(s.value(QStringLiteral("P/Curves/2/k")), QVariant(QStringLiteral("@x")));
    EXPECT_FALSE(s.contains(QStringLiteral("P/Curves/size"))); // the size is not a key
    // Loading does not count as a change; otherwise a store that was only read would rewrite its
    // document on destruction.
    EXPECT_FALSE(s.isModified());
}

TEST(SettingsXml, ParseErrorsGiveCodeTextLineAndColumn)
{
    struct Case
    {
        const char* doc;
        const char* error; // exact, or a prefix when `prefixOnly`
        bool prefixOnly;
        QStringList keysKept;
    };
    // The codes follow QXmlStreamReader's error values: 2 is raised by the reader's own checks, 3
    // means the XML is not well formed, 4 that it ended too early. The position is the end of the
    // offending element: "<item/>" is seven characters on the third line, hence L: 3, C: 7.
    const Case cases[] = {
        {"<R>\n<item/>\n</R>", "Error[2]: Expectied Attributes (L: 3, C: 7)", false, {}},
        {"<R>\n<group/>\n</R>", "Error[2]: Expectied Attributes (L: 3, C: 8)", false, {}},
        {"<R>\n<group name=\"\"/>\n</R>", "Error[2]: Expectied Group Name (L: 3, C: 16)", false, {}},
        {"<R><array size=\"1\"/></R>", "Error[2]: Expectied Array Name", true, {}},
        {"<R><array name=\"a\" size=\"0\"/></R>", "Error[2]: Invalid Array Size", true, {}},
        {"<R><array name=\"a\" size=\"x\"/></R>", "Error[2]: Invalid Array Size", true, {}},
        {"<R><array name=\"a\" size=\"2\"><aitem idx=\"1\" v=\"1\"/></array><array name=\"b\" size=\"1\"/></R>",
         "Error[2]: Invalid Array Size",
         true,
         {"a/1/v"}},
        {"<R><array name=\"a\" size=\"1\"><aitem idx=\"1\"/></array></R>", "Error[2]: Invalid Array item", true, {}},
        {"<R><array name=\"a\" size=\"1\"><aitem idx=\"1\" v=\"1\"/><aitem idx=\"2\" v=\"2\"/></array></R>",
         "Error[2]: Invalid Array item",
         true,
         {"a/1/v"}},
        {"<R><aitem idx=\"1\" v=\"1\"/></R>", "Error[2]: Invalid Array item", true, {}},
        {"<R><item a=\"1\"/><bad <</R>", "Error[3]: ", true, {"a"}},
        {"<R><item a=\"1\"/>", "Error[4]: ", true, {"a"}},
    };
    for (const Case& c : cases) {
        QByteArray bytes = Doc(c.doc);
        SettingsXML s(&bytes, true);
        // Taken straight after the load, because the next parse on this thread replaces the text.
        const QString err = SettingsXML::LastError();
        EXPECT_EQ(s.status(), 1) << c.doc;
        if (c.prefixOnly) {
            EXPECT_TRUE(err.startsWith(QString::fromLatin1(c.error))) << c.doc << " -> " << qPrintable(err);
        } else {
            EXPECT_EQ(err, QString::fromLatin1(c.error)) << c.doc;
        }
        EXPECT_TRUE(err.contains(QStringLiteral("(L: ")) && err.endsWith(QLatin1Char(')'))) << qPrintable(err);
        // Keys read before the error stay in the store. With an array of size 1 and two elements,
        // the second element is refused while "a/1/v" remains.
        EXPECT_EQ(s.allKeys(), c.keysKept) << c.doc;
    }
    // A good parse empties the thread's last error.
    QByteArray good = Doc("<R/>");
    SettingsXML ok(&good, true);
    EXPECT_EQ(ok.status(), 0);
    EXPECT_TRUE(SettingsXML::LastError().isEmpty());
}

// Checks both directions: the new thread must not see this thread's error, and its good parse must
// not clear that error here.
TEST(SettingsXml, LastErrorIsPerThread)
{
    QByteArray bad = Doc("<R><item/></R>");
    SettingsXML s(&bad, true);
    ASSERT_FALSE(SettingsXML::LastError().isEmpty());
    // The start text must not be empty; otherwise the check after the join would pass even if the
    // thread had never assigned anything.
    QString other = QStringLiteral("unset");
    std::thread t([&] {
        QByteArray good = Doc("<R/>");
        other = SettingsXML::LastError(); // nothing parsed on this thread yet
        SettingsXML g(&good, true);
    });
    // The lambda writes to other by reference, so it may be read only after the join.
    t.join();
    EXPECT_TRUE(other.isEmpty());
    EXPECT_TRUE(SettingsXML::LastError().startsWith(QStringLiteral("Error[2]")));
}

TEST(SettingsXml, LoadFailuresAreLoggedWithTheirOwnReason)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/none.xml");
    // Leave a parse error behind on this thread first: a failed open must not
    // repeat it as its reason.
    QByteArray bad = Doc("<R><item/></R>");
    SettingsXML first(&bad, true);
    LogCapture log("lib.kernel");
    SettingsXML s(missing, true);
    EXPECT_EQ(s.status(), 1);
    EXPECT_FALSE(s.hasKeys());
    const QStringList msgs = log.messages();
    // Exactly one message is expected. The parse failure of first came before the capture existed
    // and is not counted.
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("SettingsXML::load(") + missing + QStringLiteral("): ")))
        << qPrintable(msgs[0]);
    EXPECT_FALSE(msgs[0].contains(QStringLiteral("Expectied"))) << qPrintable(msgs[0]);

    QByteArray broken = Doc("<R><group name=\"\"/></R>");
    SettingsXML s2(&broken, true);
    const QStringList msgs2 = log.messages();
    ASSERT_EQ(msgs2.size(), 2);
    // A store over a byte array has no file name, so the log names it by the address of the buffer
    // as a decimal number. The first capture is still alive, which puts this message at index 1.
    EXPECT_EQ(
        msgs2[1],
        QStringLiteral("SettingsXML::load(%1): %2").arg(QString::number(quintptr(&broken)), SettingsXML::LastError()));
}

// An imported presets file is a name the user gave: a pipe nobody writes to
// (an open that waited would never return), a link to it and devices are
// refused at once with that reason, and nothing is read from them.
TEST(SettingsXml, PipesAndDevicesAreRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("p.presets"));
    // encodeName() turns the path into the bytes the file system uses, as mkfifo() is called
    // directly and not through Qt.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("l.presets"));
    ASSERT_TRUE(QFile::link(pipe, link));
    // The link shows that the kind of its target decides, not the link itself. /dev/zero would
    // never reach an end when read, and /dev/null would look like an empty file, so neither could
    // give the expected reason by being read.
    for (const QString& path : {pipe, link, QStringLiteral("/dev/zero"), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        // A new capture for each path starts with an empty list, so the count of one below holds
        // for that path alone.
        LogCapture log("lib.kernel");
        SettingsXML s(path, true);
        EXPECT_EQ(s.status(), 1);
        EXPECT_FALSE(s.hasKeys());
        const QStringList msgs = log.messages();
        ASSERT_EQ(msgs.size(), 1);
        EXPECT_TRUE(msgs[0].contains(QStringLiteral("cannot open: a pipe, device or socket"))) << qPrintable(msgs[0]);
    }
}

TEST(SettingsXml, FailedWriteIsReportedAndLogged)
{
    QTemporaryDir dir;
    // The folder for the file cannot be made: a plain file stands in its way.
    const QString blocker = dir.path() + QStringLiteral("/blocker");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString target = blocker + QStringLiteral("/sub/presets.xml");
    LogCapture log("lib.kernel");
    SettingsXML s(target, false);
    s.setValue(QStringLiteral("a"), 1);
    s.sync();
    EXPECT_EQ(s.status(), 1);
    // The change flag is cleared even though the write failed. The destructor therefore does not
    // try again, which would log the same failure a second time.
    EXPECT_FALSE(s.isModified()); // not retried
    const QStringList msgs = log.messages();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("SettingsXML::sync(") + target + QStringLiteral("): ")))
        << qPrintable(msgs[0]);
    EXPECT_GT(msgs[0].size(), QStringLiteral("SettingsXML::sync(%1): ").arg(target).size()); // carries a reason

    // A good write afterwards clears the status.
    s.load(dir.path() + QStringLiteral("/new/deeper/p.xml"));
    s.setValue(QStringLiteral("a"), 1);
    s.sync();
    EXPECT_EQ(s.status(), 0);
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/new/deeper/p.xml"))); // folders made
}

TEST(SettingsXml, KeysTheDocumentCannotHoldAreSkipped)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/p.xml");
    {
        SettingsXML s(path, false);
        s.setValue(QStringLiteral("keep"), 1);
    }
    // Confirms that the first document was really written, so that a missing "keep" later can only
    // come from the second session.
    const QString before = ReadFile(path);
    ASSERT_TRUE(before.contains(QStringLiteral("keep")));
    // A key the document cannot hold is skipped; everything else stays
    // readable.
    {
        SettingsXML s(path, true);
        // Each of these breaks another rule. XML 1.0 does not allow the control character, not
        // even in a group name. The last segment is an attribute name, so it cannot contain a
        // space, begin with a digit, carry an undeclared namespace prefix or be the reserved
        // xmlns. "x//y" would need a group with an empty name, which the reader refuses.
        s.setValue(QStringLiteral("g\x01/v"), 1);
        s.setValue(QStringLiteral("bad name"), 2);
        s.setValue(QStringLiteral("1st"), 2);
        s.setValue(QStringLiteral("ns:attr"), 2);
        s.setValue(QStringLiteral("x//y"), 3);
        s.setValue(QStringLiteral("xmlns"), 4);
        s.setValue(QStringLiteral("ok"), 5);
    }
    SettingsXML back(path, true);
    EXPECT_EQ(back.status(), 0) << qPrintable(SettingsXML::LastError());
    // "ok" was set after the refused keys, so its presence shows that skipping a key does not end
    // the writing.
    EXPECT_EQ(back.allKeys(), (QStringList{"keep", "ok"}));
}

TEST(SettingsXml, ReadingOnlyWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/p.xml");
    // The root name, the single quotes and the extra spaces differ from what the store itself
    // writes, so any rewriting would change the bytes.
    const QByteArray original = Doc("<Other>\n<item   a='1' />\n</Other>\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    {
        SettingsXML s(path, true);
        EXPECT_EQ(s.value(QStringLiteral("a")), QVariant(1));
        SettingsGroupRO view(&s, QString());
        EXPECT_EQ(view.value(QStringLiteral("a")).toInt(), 1);
    }
    // The file is read only after the scope has ended, so a write by the destructor would be
    // noticed too.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
}

// The value "a" becomes an item attribute and the keys below "a/" go into a group element named
// "a". As these are separate elements, the shared name causes no clash and neither replaces the
// other.
TEST(SettingsXml, ValueAndGroupOfTheSameNameBothSurvive)
{
    QByteArray bytes;
    {
        SettingsXML s(&bytes, false);
        s.setValue(QStringLiteral("a"), 1);
        s.setValue(QStringLiteral("a/b"), 2);
        s.setValue(QStringLiteral("a/c/d"), 3);
    }
    SettingsXML back(&bytes, true);
    EXPECT_EQ(back.status(), 0) << bytes.constData();
    EXPECT_EQ(back.allKeys(), (QStringList{"a", "a/b", "a/c/d"})) << bytes.constData();
    EXPECT_EQ(back.value(QStringLiteral("a/b")), QVariant(2));
}

// ---- value encodings --------------------------------------------------------

TEST(SettingsXmlCodec, EncodeTable)
{
    RegisterHostValueTypes();
    // The codes keep their trailing blanks: "Abc " is four characters, which is why the encoded
    // form ends in a blank before the parenthesis.
    const quint32 abc = BytesToFourCC("Abc ");
    const quint32 norm = BytesToFourCC("Norm");
    const quint32 unit = BytesToFourCC("#Unt");
    struct Case
    {
        QVariant value;
        const char* text;
    };
    // The text must tell the reader which type to restore. A string starting with "@" gets a
    // second one so that it is not taken for an encoded form, and whole doubles keep ".0" so that
    // 2.0 does not come back as an integer. Doubles carry at most six decimals, so 1e-7 becomes
    // "0.0", and the UntF form carries one, so 12.34 becomes 12.3.
    const Case cases[] = {
        {QVariant(), "@Invalid()"},
        {QVariant(true), "true"},
        {QVariant(false), "false"},
        {QVariant(-42), "-42"},
        {QVariant(qlonglong(-9000000000LL)), "-9000000000"},
        {QVariant(uint(4000000000u)), "4000000000"},
        {QVariant(QStringLiteral("hi")), "hi"},
        {QVariant(QStringLiteral("@home")), "@@home"},
        {QVariant(QStringLiteral("")), ""},
        {QVariant(0.1), "0.1"},
        {QVariant(0.5), "0.5"},
        {QVariant(2.0), "2.0"},
        {QVariant(3.0), "3.0"},
        {QVariant(100.0), "100.0"},
        {QVariant(1.125), "1.125"},
        {QVariant(-0.000001), "-0.000001"},
        {QVariant(1e-7), "0.0"},
        {QVariant(2.5f), "2.5"},
        {QVariant(QRect(1, 2, 30, 40)), "@Rect(1 2 30 40)"},
        {QVariant(QSize(-1, 5)), "@Size(-1 5)"},
        {QVariant(QPoint(7, -8)), "@Point(7 -8)"},
        {QVariant::fromValue(AdobeEnumerated(norm, abc)), "@Enum(Norm Abc )"},
        {QVariant::fromValue(AdobeUntF(unit, 12.34)), "@UntF(#Unt 12.3)"},
        {QVariant(QKeySequence(Qt::CTRL | Qt::Key_S)), "Ctrl+S"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsXML::EncodeValue(c.value), QString::fromLatin1(c.text)) << c.text;

    // Types without a form of their own go through the data stream.
    EXPECT_TRUE(SettingsXML::EncodeValue(QColor(1, 2, 3)).startsWith(QStringLiteral("@Variant(")));
    EXPECT_TRUE(SettingsXML::EncodeValue(QStringList{"a"}).startsWith(QStringLiteral("@Variant(")));
}

TEST(SettingsXmlCodec, DecodeTable)
{
    RegisterHostValueTypes();
    struct Case
    {
        const char* text;
        QVariant expected;
    };
    // A form with the wrong number of parts comes back as plain text, while a part that is not a
    // number reads as 0. Plain digits give an int, a 64-bit integer when too large for that, and
    // text when too large for both; a single dot makes a double. A plus sign, an exponent or a
    // leading blank leaves the text as it is. In "@Enum(Abc  Xyz )" the first blank belongs to the
    // first code and the second one separates the two.
    const Case cases[] = {
        {"", QVariant(QStringLiteral(""))},
        {"@Rect(1 2 30 40)", QVariant(QRect(1, 2, 30, 40))},
        {"@Rect(1 x 30 40)", QVariant(QRect(1, 0, 30, 40))},
        {"@Rect(1 2 30)", QVariant(QStringLiteral("@Rect(1 2 30)"))},
        {"@Rect(1  2 30 40)", QVariant(QStringLiteral("@Rect(1  2 30 40)"))}, // empty part counts
        {"@Size(3 4)", QVariant(QSize(3, 4))},
        {"@Point(-3 4)", QVariant(QPoint(-3, 4))},
        {"@Point(1)", QVariant(QStringLiteral("@Point(1)"))},
        {"@Enum(Norm Mult)", QVariant::fromValue(AdobeEnumerated(BytesToFourCC("Norm"), BytesToFourCC("Mult")))},
        {"@Enum(ab cd)", QVariant::fromValue(AdobeEnumerated(BytesToFourCC("ab"), BytesToFourCC("cd")))},
        {"@Enum(Abc  Xyz )", QVariant::fromValue(AdobeEnumerated(BytesToFourCC("Abc "), BytesToFourCC("Xyz ")))},
        {"@Enum(a)", QVariant(QStringLiteral("@Enum(a)"))},
        {"@UntF(#Pct 50.0)", QVariant::fromValue(AdobeUntF(BytesToFourCC("#Pct"), 50.0))},
        {"@Invalid()", QVariant()},
        {"true", QVariant(true)},
        {"false", QVariant(false)},
        {"True", QVariant(QStringLiteral("True"))},
        {"@@home", QVariant(QStringLiteral("@home"))},
        {"@other", QVariant(QStringLiteral("@other"))},
        {"123", QVariant(123)},
        {"-45", QVariant(-45)},
        {"007", QVariant(7)},
        {"1.5", QVariant(1.5)},
        {"-0.25", QVariant(-0.25)},
        {".5", QVariant(0.5)},
        {"5.", QVariant(5.0)},
        {"9876543210", QVariant(qlonglong(9876543210LL))}, // kept, not turned into 0
        {"99999999999999999999999", QVariant(QStringLiteral("99999999999999999999999"))},
        {"1.2.3", QVariant(QStringLiteral("1.2.3"))},
        {"-", QVariant(QStringLiteral("-"))},
        {".", QVariant(QStringLiteral("."))},
        {"1-2", QVariant(QStringLiteral("1-2"))},
        {"+5", QVariant(QStringLiteral("+5"))},
        {" 5", QVariant(QStringLiteral(" 5"))},
        {"12:30", QVariant(QStringLiteral("12:30"))},
        {"1e5", QVariant(QStringLiteral("1e5"))},
    };
    for (const Case& c : cases) {
        const QVariant got = SettingsXML::DecodeValue(QString::fromLatin1(c.text));
        // Comparing values alone could let 7 pass for 7.0, so the type is checked as well.
        EXPECT_EQ(got.userType(), c.expected.userType()) << c.text;
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(SettingsXmlCodec, RoundTripKeepsTypeAndContent)
{
    RegisterHostValueTypes();
    struct Case
    {
        QVariant in;
        QVariant out; // what reading gives back
    };
    // The two columns differ where the text form loses something: the string "123" returns as a
    // number, a 64-bit 5 as a 32-bit one, and 2.25 in the UntF form as 2.3. The tab and line
    // breaks need escaping because an XML parser turns raw ones in attributes into spaces, and the
    // bell character cannot stand in XML 1.0 at all.
    const Case cases[] = {
        {QVariant(42), QVariant(42)},
        {QVariant(true), QVariant(true)},
        {QVariant(QStringLiteral("plain")), QVariant(QStringLiteral("plain"))},
        {QVariant(QStringLiteral("@home")), QVariant(QStringLiteral("@home"))},
        {QVariant(QStringLiteral("@@x")), QVariant(QStringLiteral("@@x"))},
        {QVariant(QStringLiteral("@Rect(1 2 3 4)")), QVariant(QStringLiteral("@Rect(1 2 3 4)"))},
        {QVariant(QStringLiteral("123")), QVariant(123)}, // documented: numeric text reads as a number
        {QVariant(QStringLiteral("true")), QVariant(true)},
        {QVariant(qlonglong(5)), QVariant(5)},     // documented: back as 32-bit
        {QVariant(0.1234567), QVariant(0.123457)}, // documented: six decimals
        {QVariant(2.5f), QVariant(2.5)},
        {QVariant(QRect(1, 2, 3, 4)), QVariant(QRect(1, 2, 3, 4))},
        {QVariant(QColor(1, 2, 3, 4)), QVariant(QColor(1, 2, 3, 4))},
        {QVariant(QStringList{"a", "b"}), QVariant(QStringList{"a", "b"})},
        {QVariant(QVariantMap{{"k", 1}}), QVariant(QVariantMap{{"k", 1}})},
        {QVariant(QByteArray("\x00\x01", 2)), QVariant(QByteArray("\x00\x01", 2))},
        {QVariant(QStringLiteral("tab\there\nnew\rline")), QVariant(QStringLiteral("tab\there\nnew\rline"))},
        {QVariant(QString::fromUtf8("bell\x07 and \xf0\x9f\x98\x80")),
         QVariant(QString::fromUtf8("bell\x07 and \xf0\x9f\x98\x80"))},
        {QVariant::fromValue(AdobeUntF(BytesToFourCC("#Rel"), 2.25)),
         QVariant::fromValue(AdobeUntF(BytesToFourCC("#Rel"), 2.3))},
        {QVariant::fromValue(AdobeEnumerated(BytesToFourCC("Abc "), BytesToFourCC("Xyz "))),
         QVariant::fromValue(AdobeEnumerated(BytesToFourCC("Abc "), BytesToFourCC("Xyz ")))},
        {QVariant::fromValue(AdobeEnumerated(0, 1)), QVariant::fromValue(AdobeEnumerated(0, 1))},
    };
    // Goes through a whole document and not just EncodeValue() and DecodeValue(), so the escaping
    // of attribute values is covered as well.
    QByteArray bytes;
    {
        SettingsXML s(&bytes, false);
        // The keys are "v00", "v01" and so on. The leading letter is needed because the key
        // becomes an attribute name, which must not start with a digit.
        for (int i = 0; i < int(std::size(cases)); ++i)
            s.setValue(QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0')), cases[i].in);
    }
    SettingsXML back(&bytes, true);
    ASSERT_EQ(back.status(), 0) << qPrintable(SettingsXML::LastError()) << bytes.constData();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QVariant got = back.value(QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(got.userType(), cases[i].out.userType()) << i;
        EXPECT_EQ(got, cases[i].out) << i << " " << qPrintable(got.toString());
    }
}

// The first character is the most significant byte. Shorter texts are filled with zero bytes at
// the low end, so "ab" gives 0x61620000, and anything after the fourth character is ignored.
TEST(SettingsXmlCodec, FourCharacterCodes)
{
    EXPECT_EQ(BytesToFourCC("ABCD"), 0x41424344u);
    EXPECT_EQ(BytesToFourCC("ab"), 0x61620000u);
    EXPECT_EQ(BytesToFourCC(""), 0u);
    EXPECT_EQ(BytesToFourCC("abcdef"), 0x61626364u);
    EXPECT_EQ(FourCCToBytes(0x41424344u), QByteArray("ABCD"));
    // The length is given explicitly because the literal would otherwise end at its first zero
    // byte, while the result must have four bytes.
    EXPECT_EQ(FourCCToBytes(0x61620000u), QByteArray("ab\0\0", 4));
    RegisterHostValueTypes();
    EXPECT_EQ(QMetaType::type("AdobeEnumerated"), qMetaTypeId<AdobeEnumerated>());
    EXPECT_EQ(QMetaType::type("AdobeUntF"), qMetaTypeId<AdobeUntF>());
}

// ---- damaged documents ------------------------------------------------------

TEST(SettingsXml, TruncatedDocumentsFailCleanly)
{
    QByteArray full;
    {
        // The values mix nested groups, plain text, an empty group through its marker key, and
        // types without a text form of their own, so that cuts fall inside each kind of element.
        SettingsXML s(&full, false);
        s.setValue(QStringLiteral("A/x"), 1);
        s.setValue(QStringLiteral("A/B/y"), QStringLiteral("text"));
        s.setValue(QStringLiteral("A/c"), QColor(1, 2, 3));
        s.setValue(QStringLiteral("E/@{nil}@"), QString());
        s.setValue(QStringLiteral("L"), QStringList{"p", "q"});
        s.setValue(QStringLiteral("R"), QRect(1, 2, 3, 4));
    }
    SettingsXML whole(&full, true);
    ASSERT_EQ(whole.status(), 0);
    const QStringList allKeys = whole.allKeys();
    LogCapture quiet("lib.kernel"); // one warning per damaged load
    // Tries each possible length, from the empty document to one missing only its last byte, and
    // so also cuts inside names, quotes and escapes.
    for (int cut = 0; cut < full.size(); ++cut) {
        QByteArray part = full.left(cut);
        SettingsXML s(&part, true);
        // Only the last few bytes (closing whitespace) may be missing
        // without an error.
        if (part.trimmed() != full.trimmed()) {
            EXPECT_EQ(s.status(), 1) << cut;
        }
        for (const QString& k : s.allKeys()) {
            // A cut may lose keys but must not invent any: a name or value that was only partly
            // read must not appear as a shortened one.
            EXPECT_TRUE(allKeys.contains(k)) << cut << " " << qPrintable(k);
            // Keys read completely carry the complete value.
            if (s.value(k) != whole.value(k))
                ADD_FAILURE() << "value of " << qPrintable(k) << " differs at cut " << cut;
        }
    }
}

TEST(SettingsXmlCodec, DamagedDataStreamsDoNotCrash)
{
    // The loop has no expectation of its own. Reaching its end is the test: counts far beyond the
    // data present must neither crash the decoder nor make it build lists of that size.
    const char* texts[] = {
        "@Variant()",
        "@Variant(!!!!)",
        "@Variant(AAAACQ)",               // a list type with no count
        "@Variant(AAAACQB////w)",         // a list claiming 2^31 elements
        "@Variant(AAAACgD/////)",         // a string list claiming 2^32 - 1
        "@Variant(AAAAfwAAAAAQWFhYAA==)", // a user type of an unknown name
        "@Variant(AAAAAQ",                // no closing parenthesis: plain text
    };
    for (const char* t : texts) {
        // toString() makes use of the decoded value, so a badly built variant would fail here and
        // not go unnoticed.
        const QVariant v = SettingsXML::DecodeValue(QString::fromLatin1(t));
        (void)v.toString();
    }
    // Without the closing parenthesis the text is not an encoded form, so it comes back whole as a
    // string.
    EXPECT_EQ(SettingsXML::DecodeValue(QStringLiteral("@Variant(AAAAAQ")), QVariant(QStringLiteral("@Variant(AAAAAQ")));
}
