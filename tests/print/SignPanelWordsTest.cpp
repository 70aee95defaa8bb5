// The signature panel in the user's language and with the user's machine:
// every caption has its wording in each shipped language and the panel
// shows it after a language switch, the same English words at start and
// after a switch back; a stored font that is not installed shows an
// installed family; one click on the sample chooses a picture.
#include "print/PostSignUI.h"

#include "core/KeyedValueList.h"
#include "gui/FontComboBox.h"
#include "gui/ImageWidgets.h"
#include "gui/ZorpaParam.h"
#include "print/PostSignUIForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The program's translations are a resource of a static library: only a
// reference at global scope keeps the linker from dropping them.
static void RegisterTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

namespace {

// The product translation of one language installed while it lives.
class Language
{
public:
    // The resource is registered before the load, because a ":/" path is looked up among
    // registered resources. A failed load installs nothing and leaves loaded false.
    explicit Language(const QString& code)
    {
        RegisterTranslations();
        loaded = translator.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(code));
        if (loaded)
            QCoreApplication::installTranslator(&translator);
    }
    // removeTranslator only returns false for a translator that was not installed, so a failed
    // load needs no special case here.
    ~Language() { QCoreApplication::removeTranslator(&translator); }
    // Public because the tests ask it for the expected wording directly, without going through the
    // panel.
    QTranslator translator;
    bool loaded = false;
};

// One text of the panel: source and comment together are the key of its translation in the
// PostSignUIClass context, and shown reads the same text from the live form.
struct Caption
{
    const char* source;
    // Tells equal source texts apart; the lookup must pass the same comment as the form does, or
    // it misses the entry.
    const char* comment;
    // Empty for captions that are checked only in the translation files. Calling an empty
    // std::function throws, so test it first.
    std::function<QString(PostSignUIClass&)> shown;
};

// The order of the first two rows matters: ThePanelFollowsTheLanguage checks their English words
// by position.
const Caption kCaptions[] = {
    {"Use Sign", nullptr, [](PostSignUIClass& ui) { return ui.signIsApply->text(); }},
    {"Image Scale", "Font", [](PostSignUIClass& ui) { return ui.signImgScale->text(); }},
    {"Grayscale", nullptr, [](PostSignUIClass& ui) { return ui.signImgGray->text(); }},
    {"Opacity", nullptr, [](PostSignUIClass& ui) { return ui.signAlpha->text(); }},
    {"Reset", nullptr, [](PostSignUIClass& ui) { return ui.btnReset->text(); }},
    {"Font", nullptr, [](PostSignUIClass& ui) { return ui.labelFont->text(); }},
    {"Outline", nullptr, nullptr},
    {"Size", "Font", nullptr},
    {"Stretch, %", nullptr, nullptr},
    {"Turn 90", nullptr, nullptr},
    {"Bold Style", nullptr, nullptr},
    {"Italic Style", nullptr, nullptr},
    {"Underline", nullptr, nullptr},
};

// Invoked by name, so Retranslate has to stay a slot or Q_INVOKABLE without arguments; otherwise
// invokeMethod returns false. A failed ASSERT leaves only this helper, not the calling test.
void Retranslate(PostSignUI& panel) { ASSERT_TRUE(QMetaObject::invokeMethod(&panel, "Retranslate")); }

} // namespace

TEST(SignPanelWords, EveryShippedLanguageHasThePanelsWords)
{
    for (const char* code : {"de", "ru", "es", "fr", "it", "jp", "pt"}) {
        // Lives for one pass of the loop, so one language is removed before the next is loaded.
        Language language(QString::fromLatin1(code));
        ASSERT_TRUE(language.loaded) << code;
        for (const Caption& c : kCaptions) {
            // QTranslator::translate gives an empty string for a missing entry, where tr() would
            // fall back to the source text. That is what makes a gap visible here.
            const QString t = language.translator.translate("PostSignUIClass", c.source, c.comment);
            EXPECT_FALSE(t.isEmpty()) << code << ": no wording of \"" << c.source << "\"";
        }
        EXPECT_FALSE(language.translator.translate("PostSignUI", "Click to choose your own picture").isEmpty()) << code;
        EXPECT_FALSE(language.translator.translate("PostSignUIClass", "signImageBox_HINT").isEmpty()) << code;
    }
}

TEST(SignPanelWords, ThePanelFollowsTheLanguage)
{
    // Installed before the panel is built and kept to the end of the test. Qt searches the latest
    // installed translator first, so the languages in the loop below take precedence while they
    // live.
    Language english("en");
    ASSERT_TRUE(english.loaded);
    PostSignUI panel;
    panel.RestoreParams(Zorpa::KeyedValueList());
    PostSignUIClass& ui = panel.Form();
    QStringList atStart;
    for (const Caption& c : kCaptions)
        if (c.shown)
            atStart << c.shown(ui);
    // Both words differ from their source texts "Use Sign" and "Image Scale", so they show that
    // the English translation is in use and not the bare source.
    EXPECT_EQ(atStart.first(), "Add:");
    EXPECT_EQ(atStart.at(1), "Scale");

    for (const char* code : {"de", "ru"}) {
        Language language(QString::fromLatin1(code));
        Retranslate(panel);
        for (const Caption& c : kCaptions) {
            if (!c.shown)
                continue;
            const QString wording = language.translator.translate("PostSignUIClass", c.source, c.comment);
            EXPECT_EQ(c.shown(ui), wording) << code << ": " << c.source;
            // The comparison above would also pass if a translation merely repeated its English
            // source; this one would not.
            EXPECT_NE(c.shown(ui), QString::fromLatin1(c.source)) << code << ": " << c.source << " stays English";
        }
    }
    // Back in English the panel shows what it showed at start.
    Retranslate(panel);
    // The last Language ended with its pass of the loop, so only the English translator was
    // installed when the panel was retranslated.
    QStringList again;
    for (const Caption& c : kCaptions)
        if (c.shown)
            again << c.shown(ui);
    EXPECT_EQ(again, atStart);
}

TEST(SignPanelWords, AFontThatIsNotInstalledShowsAnInstalledFamily)
{
    PostSignUI panel;
    panel.RestoreParams(Zorpa::KeyedValueList());
    QComboBox* box = panel.Form().signFontFamily;
    ASSERT_GT(box->count(), 0) << "the machine has no scalable font";
    const QStringList installed = QFontDatabase().families();
    // The exact cases take their names from the box itself, so they hold on any machine with a
    // scalable font.
    const QString first = box->itemText(0);
    const QString last = box->itemText(box->count() - 1);
    struct Case
    {
        QString stored;
        // True if the stored family must be shown unchanged. "Arial" may or may not be installed,
        // so for it any installed family will do.
        bool exact;
    } cases[] = {{"Arial", false}, {"Mistral", false}, {"No Such Family 4711", false},
                 {"", false},      {first, true},      {last, true}};
    for (const Case& c : cases) {
        // Starts from the panel's present values, so that the family is the only setting that
        // changes.
        SignParams p;
        panel.GetParams(p);
        p.fontFamily = c.stored;
        panel.SetParams(p);
        const QString shown = box->currentText();
        EXPECT_FALSE(shown.isEmpty()) << c.stored.toStdString();
        EXPECT_TRUE(installed.contains(shown)) << c.stored.toStdString() << " shows " << shown.toStdString();
        if (c.exact) {
            EXPECT_EQ(shown, c.stored);
        }
        SignParams read;
        panel.GetParams(read);
        EXPECT_EQ(read.fontFamily, shown) << "what is shown is what is drawn";
    }
}

TEST(SignPanelWords, OneClickOnTheSampleChoosesAPicture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("mark.png");
    QImage mark(40, 20, QImage::Format_ARGB32);
    mark.fill(QColor(200, 30, 30, 128));
    ASSERT_TRUE(mark.save(file));

    // The opener is static and shared by all ZorpaImage objects, so the old one is kept and put
    // back after the click. The replacement captures locals by reference and must not outlive this
    // test.
    auto old = Zorpa::GUI::ZorpaImage::loader.openFile;
    int asked = 0;
    Zorpa::GUI::ZorpaImage::loader.openFile = [&](QWidget*, const QString&) {
        ++asked;
        return file;
    };
    PostSignUI panel;
    panel.RestoreParams(Zorpa::KeyedValueList());
    // Created after RestoreParams, so signals from the restoring are not counted.
    QSignalSpy changes(&panel, &PostSignUI::valueChanged);
    Zorpa::GUI::ZorpaImage* sample = panel.Form().signImage;
    EXPECT_TRUE(sample->toolTip().contains("Click")) << sample->toolTip().toStdString();
    EXPECT_EQ(sample->cursor().shape(), Qt::PointingHandCursor);
    panel.show();
    QTest::mouseClick(sample, Qt::LeftButton, Qt::NoModifier, sample->rect().center());
    Zorpa::GUI::ZorpaImage::loader.openFile = old;
    EXPECT_EQ(asked, 1);
    SignParams p;
    panel.GetParams(p);
    EXPECT_EQ(p.imageFile, "osfile://" + file);
    EXPECT_GE(changes.count(), 1);
    EXPECT_TRUE(sample->toolTip().contains(QDir::toNativeSeparators(file))) << sample->toolTip().toStdString();
}
