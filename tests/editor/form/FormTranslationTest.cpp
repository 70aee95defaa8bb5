// The form's texts: what lupdate extracts from the form file, what
// retranslateUi asks for at run time, what the translation files cover, and a
// translator that marks every text, showing which texts change and that
// nothing else of the form does.
#include "editor/form/FormInspect.h"

#include "common/TestPaths.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QSet>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

using Entry = QPair<QString, QString>; // source text, disambiguation

// Every lookup of the context "PluginUIClass"; answers prefix + source, or
// nothing when prefix is empty.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(QString mark) : prefix(std::move(mark)) {}
    QString prefix;
    mutable QList<Entry> asked;
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        if (QByteArray(context) != "PluginUIClass")
            return QString();
        asked << Entry(QString::fromUtf8(source), QString::fromUtf8(disambiguation ? disambiguation : ""));
        return prefix.isEmpty() ? QString() : prefix + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }
};

QList<Entry> AskedAtRunTime()
{
    FormInspect::FormWindow f;
    MarkingTranslator t({});
    QApplication::installTranslator(&t);
    t.asked.clear();
    f.ui.retranslateUi(&f.window);
    QApplication::removeTranslator(&t);
    return t.asked;
}

// The messages of one context of a .ts file: entry -> translation, with the
// unfinished ones marked by a leading '?' on the translation.
QHash<Entry, QString> ReadTs(const QString& path, const QString& context)
{
    QHash<Entry, QString> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString ctx, source, comment, translation;
    bool unfinished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto n = xml.name();
            if (n == QLatin1String("context")) {
                ctx.clear();
            } else if (n == QLatin1String("name")) {
                ctx = xml.readElementText();
            } else if (n == QLatin1String("message")) {
                source.clear();
                comment.clear();
                translation.clear();
                unfinished = false;
            } else if (n == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (n == QLatin1String("comment")) {
                comment = xml.readElementText();
            } else if (n == QLatin1String("translation")) {
                unfinished = xml.attributes().value("type") == QLatin1String("unfinished");
                translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && ctx == context) {
            out.insert(Entry(source, comment), (unfinished ? "?" : "") + translation);
        }
    }
    return out;
}

TEST(FormTexts, LupdateExtractsWhatRetranslateAsksFor)
{
    const QString lupdate = QStandardPaths::findExecutable("lupdate");
    if (lupdate.isEmpty())
        GTEST_SKIP() << "lupdate is not installed (qttools5-dev-tools)";
    QTemporaryDir dir;
    const QString ts = dir.filePath("form.ts");
    QProcess p;
    p.start(lupdate, {FormInspect::UiFilePath(), "-ts", ts});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const auto extracted = ReadTs(ts, "PluginUIClass");
    const QList<Entry> asked = AskedAtRunTime();
    const QSet<Entry> askedSet(asked.begin(), asked.end());
    EXPECT_EQ(extracted.size(), askedSet.size());
    for (const Entry& e : askedSet)
        EXPECT_TRUE(extracted.contains(e)) << e.first.toStdString() << " / " << e.second.toStdString();
    for (auto it = extracted.begin(); it != extracted.end(); ++it)
        EXPECT_TRUE(askedSet.contains(it.key())) << it.key().first.toStdString();
}

TEST(FormTexts, SourceTextsLetterForLetter)
{
    const QList<Entry> asked = AskedAtRunTime();
    const QSet<Entry> set(asked.begin(), asked.end());
    // present, with their disambiguations, typos and blanks as they stand
    const Entry present[] = {
        {"page_Stroke Randon Seed Hint", ""},
        {"Distortian", ""},
        {"Contrast ", ""},
        {"\"Chess field\"", ""},
        {"Pen Size_HINT", "page Focus"},
        {"Pen Size", ""},
        {"Opacity", "PenParam"},
        {"Opacity_HINT", "PenParam"},
        {"Opacity", ""},
        {"Opacity", "Vintage Frame"},
        {"Colors", "page Glamour"},
        {"Colors", "page_TwoKeys"},
        {"HINT Black", "page_TwoKeys"},
        {"Threshold", "Portreiture"},
        {"Param", "Black and White"},
        {"Red", "page Matrix"},
        {"Random Shape", "Button"},
        {"Random Colors", "Button"},
        {"Random Colors", ""},
        {"Rotate 90\u00B0", ""},
        {"PluginUI", ""},
        {"Min/Max Height", ""},
        {"page_Object Tumble TextureHint", ""},
        {"Hue (Delta)", ""},
        {"Frame Width Partout", ""},
    };
    for (const Entry& e : present)
        EXPECT_TRUE(set.contains(e)) << e.first.toStdString() << " / " << e.second.toStdString();
    // texts the form sets as fixed strings are never looked up
    // ("Frame Pack Manager" is also the top button's tooltip, which is translated)
    const char* absent[] = {
        "Velmoria", "< Hide Params >", "Frames Packs", "Put to favorites", "page_Holes FramePreview", "", "Favorites"};
    for (const char* a : absent) {
        for (const Entry& e : set)
            EXPECT_NE(e.first, QString::fromUtf8(a));
    }
}

// The hint keys: every status tip that the form sets (without a translator).
QSet<Entry> HintKeys()
{
    QList<Entry> asked;
    {
        FormInspect::FormWindow f;
        MarkingTranslator t({});
        QApplication::installTranslator(&t);
        for (const auto& d : FormInspect::DeclaredObjects()) {
            auto* w = qobject_cast<QWidget*>(FormInspect::FindFormObject(&f.window, d.name));
            if (!w || w->statusTip().isEmpty())
                continue;
            // the status tip is looked up by itself: find its disambiguation
            t.asked.clear();
            f.ui.retranslateUi(&f.window);
            for (const Entry& e : t.asked) {
                if (e.first == w->statusTip())
                    asked << e;
            }
        }
        QApplication::removeTranslator(&t);
    }
    return QSet<Entry>(asked.begin(), asked.end());
}

TEST(FormTexts, TranslationFilesCoverEveryTextAndEnglishExplainsEveryHint)
{
    const QList<Entry> asked = AskedAtRunTime();
    const QSet<Entry> all(asked.begin(), asked.end());
    const QSet<Entry> hints = HintKeys();
    // Keys English shows as they stand (the form's own window title and one
    // label): no language words them.
    const QSet<Entry> raw = {Entry("PluginUI", ""), Entry("HT_Pattern", "")};
    const QStringList languages = {"de", "en", "es", "fr", "it", "jp", "pt", "ru"};
    for (const QString& lang : languages) {
        SCOPED_TRACE(lang.toStdString());
        const auto ts = ReadTs(ZorpaTest::SourceDir() + "/translations/velmoria_" + lang + ".ts", "PluginUIClass");
        for (const Entry& e : all) {
            ASSERT_TRUE(ts.contains(e)) << e.first.toStdString() << " / " << e.second.toStdString();
            // Every caption and every hint has its wording; hints are whole
            // sentences as in English.
            if (lang != "en" && !raw.contains(e)) {
                const QString text = ts.value(e);
                EXPECT_FALSE(text.startsWith('?') || text.isEmpty())
                    << e.first.toStdString() << " / " << e.second.toStdString() << " has no wording";
                if (hints.contains(e)) {
                    EXPECT_TRUE(text.endsWith('.') || text.endsWith(QChar(0x3002))) << text.toStdString();
                }
            }
        }
    }
    const auto en = ReadTs(ZorpaTest::SourceDir() + "/translations/velmoria_en.ts", "PluginUIClass");
    EXPECT_GT(hints.size(), 200);
    for (const Entry& k : hints) {
        const QString text = en.value(k);
        EXPECT_FALSE(text.isEmpty() || text.startsWith('?')) << k.first.toStdString();
        EXPECT_NE(text, k.first) << "a raw key would show";
        EXPECT_TRUE(text.endsWith('.')) << k.first.toStdString() << ": " << text.toStdString();
    }
    // misspelt captions are put right in the English wording only
    EXPECT_EQ(en.value(Entry("Distortian", "")), "Distortion");
}

TEST(FormTexts, CompiledEnglishTranslationShowsHintTexts)
{
    QTranslator en;
    ASSERT_TRUE(en.load(ZorpaTest::BinaryDir() + "/translations/velmoria_en.qm"));
    QApplication::installTranslator(&en);
    {
        FormInspect::FormWindow f;
        EXPECT_EQ(f.ui.faceDistortian_2->text(), "Distortion");
        EXPECT_FALSE(f.ui.faceDistortian_2->statusTip().contains("_HINT"));
        EXPECT_FALSE(f.ui.strokeSeed->statusTip().contains("Hint"));
        EXPECT_FALSE(f.ui.maskingPenSize->statusTip().contains("_HINT"));
        EXPECT_TRUE(f.ui.maskColor->statusTip().isEmpty());
        EXPECT_TRUE(f.ui.Seed_Glitch->statusTip().isEmpty());
    }
    QApplication::removeTranslator(&en);
}

// One object's settings apart from its texts, and its texts.
struct Snapshot
{
    QStringList settings;
    QString text, toolTip, statusTip;
};

QHash<QString, Snapshot> Snap(FormInspect::FormWindow& f)
{
    QHash<QString, Snapshot> out;
    for (const auto& d : FormInspect::DeclaredObjects()) {
        QObject* o = FormInspect::FindFormObject(&f.window, d.name);
        if (!o)
            continue;
        QStringList cols = FormInspect::DumpLine(o, &f.window).split('\t');
        Snapshot s;
        s.statusTip = cols.takeLast();
        s.toolTip = cols.takeLast();
        s.text = cols.takeLast();
        // a layout's minimum and maximum follow the texts of its items
        s.settings = d.layout ? cols.mid(0, 3) : cols;
        out.insert(d.name, s);
    }
    return out;
}

TEST(FormTexts, MarkingTranslatorChangesEveryTextAndNothingElse)
{
    QSet<QString> listed; // the source texts retranslateUi looks up
    for (const Entry& e : AskedAtRunTime()) {
        listed.insert(e.first);
        // and as a parameter row shows it: up to the last ',', '(' or U+3001
        const int cut =
            std::max({e.first.lastIndexOf(','), e.first.lastIndexOf('('), e.first.lastIndexOf(QChar(0x3001))});
        if (cut >= 0)
            listed.insert(e.first.left(cut));
    }
    FormInspect::FormWindow f;
    const auto before = Snap(f);
    const QString windowTitle = f.window.windowTitle();
    const QString centralTitle = f.ui.centralWidget->windowTitle();

    const QString mark = QStringLiteral("\u00A7");
    MarkingTranslator t(mark);
    QApplication::installTranslator(&t);
    f.ui.retranslateUi(&f.window);
    QApplication::removeTranslator(&t);
    const auto after = Snap(f);

    // texts set as fixed strings (or set empty) stay; the rest are marked
    const QSet<QString> fixedText = {"rodHideParams", "lbFramesPacks", "btnPackManager"};
    const QSet<QString> fixedTip = {"btnHoleFrameLike"};
    const QSet<QString> fixedStatus = {"Seed_Glitch", "maskColor"};
    int marked = 0;
    ASSERT_EQ(before.size(), after.size());
    for (auto it = before.begin(); it != before.end(); ++it) {
        const QString& name = it.key();
        SCOPED_TRACE(name.toStdString());
        const Snapshot& b = it.value();
        const Snapshot& a = after.value(name);
        EXPECT_EQ(a.settings.join(' ').toStdString(), b.settings.join(' ').toStdString()) << "names, sizes, states";
        auto check = [&](const QString& was, const QString& now, bool fixed) {
            // (a widget may set a text of its own, which the form leaves alone)
            if (was.isEmpty() || fixed || !listed.contains(was)) {
                EXPECT_EQ(now.toStdString(), was.toStdString());
            } else {
                EXPECT_EQ(now.toStdString(), (mark + was).toStdString());
                ++marked;
            }
        };
        check(b.text, a.text, fixedText.contains(name));
        check(b.toolTip, a.toolTip, fixedTip.contains(name));
        check(b.statusTip, a.statusTip, fixedStatus.contains(name));
    }
    EXPECT_GT(marked, 400);
    EXPECT_EQ(f.window.windowTitle(), windowTitle);
    EXPECT_EQ(f.ui.centralWidget->windowTitle(), mark + centralTitle);
    EXPECT_EQ(f.ui.rodHideParams->title(), "< Hide Params >");
    EXPECT_EQ(f.ui.stackedWidget->currentIndex(), 22);
    EXPECT_EQ(f.ui.passeSubTab->currentIndex(), 1);
    EXPECT_EQ(f.ui.tabGlitch->currentIndex(), 1);
    EXPECT_EQ(f.ui.swFrame4->currentIndex(), 0);
}

TEST(FormTexts, CaptionsAsTheRowsShowThem)
{
    FormInspect::FormWindow f;
    // a row shows the caption up to the last comma or opening parenthesis
    EXPECT_EQ(f.ui.stripeLeftHueDelta->text(), "Hue ");
    EXPECT_EQ(f.ui.passeFrameWidth->text(), "Frame Width Partout");
    EXPECT_EQ(f.ui.faceDiff_2->text(), "Contrast ");
    // the dual rows show theirs whole
    EXPECT_EQ(f.ui.apHeight_Glitch->text(), "Min/Max Height");
    EXPECT_EQ(f.ui.opChess->text(), "\"Chess field\"");
    EXPECT_EQ(f.ui.opChess->text().size(), 13);
    EXPECT_EQ(f.ui.frameRotate90->text(), QString::fromUtf8("Rotate 90\u00B0"));
    EXPECT_EQ(f.ui.tabWidget->tabText(0), "Filter");
    EXPECT_EQ(f.ui.tabWidget->tabText(1), "Signature");
    EXPECT_EQ(f.ui.passeSubTab->tabText(0), "Partout");
    EXPECT_EQ(f.ui.passeSubTab->tabText(1), "Classic");
    EXPECT_EQ(f.ui.stripeTabWidget->tabText(1), "To Right");
    EXPECT_EQ(f.ui.tabGlitch->tabText(0), "Sundries");
    EXPECT_EQ(f.ui.btnHoleFrameLike->toolTip(), "Put to favorites");
    EXPECT_EQ(f.ui.objectColorFill->statusTip(), "page_Object");
}

} // namespace
