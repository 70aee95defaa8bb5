// The window's messages and the built-in presets' names in the seven
// languages besides English: every built-in preset name has a translation in
// the compiled files the program loads, translated messages keep their
// source's placeholders, no message is left unfinished, and the window shows
// them in the chosen language.
#include "EditorTestSupport.h"

#include "common/TestPaths.h"
#include "editor/LoadFailure.h"
#include "editor/OptionsUI.h"
#include "editor/batch/BatchDialogs.h"
#include "editor/presets/PresetsDialog.h"
#include "editor/PluginUI.h"
#include "editor/presets/PresetFile.h"
#include "editor/presets/PresetStorage.h"
#include "effects/framework/FilterRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// The program's translations are a resource of a static library: only a
// reference at global scope keeps the linker from dropping them.
static void RegisterWindowTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

namespace {

const QStringList kLanguages = {"de", "es", "fr", "it", "jp", "pt", "ru"};

struct TsMessage
{
    QString context, source;
    QStringList translations; // one, or the numerus forms
    bool unfinished = false;
};

QList<TsMessage> ReadTs(const QString& path)
{
    QFile f(path);
    QList<TsMessage> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader x(&f);
    QString context;
    TsMessage m;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == QLatin1String("name")) {
            context = x.readElementText();
        } else if (x.name() == QLatin1String("message")) {
            m = TsMessage();
            m.context = context;
        } else if (x.name() == QLatin1String("source")) {
            m.source = x.readElementText();
        } else if (x.name() == QLatin1String("translation")) {
            m.unfinished = x.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            QString text;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("numerusform"))
                    m.translations << x.readElementText();
                else if (x.isCharacters())
                    text += x.text();
                else if (x.isEndElement() && x.name() == QLatin1String("translation"))
                    break;
            }
            if (m.translations.isEmpty())
                m.translations << text;
            out << m;
        }
    }
    return out;
}

// The placeholders a text fills in: %1 .. %99 and %n.
QStringList Placeholders(const QString& text)
{
    QStringList out;
    static const QRegularExpression re(QStringLiteral("%(\\d+|n)"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured(0);
    out.sort();
    out.removeDuplicates();
    return out;
}

struct Compiled
{
    QTranslator translator;
    explicit Compiled(const QString& lang)
    {
        RegisterWindowTranslations();
        loaded = translator.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(lang));
    }
    bool loaded = false;
};

} // namespace

TEST(WindowTranslations, EveryBuiltinPresetNameIsTranslatedInEveryLanguage)
{
    QStringList names;
    for (const QString& file : BuiltinPresetFileNames()) {
        EffectPresetList list;
        int type = 0;
        QString typeName;
        ASSERT_TRUE(ReadPresetFile(BuiltinPresetFolder() + file, list, type, typeName)) << file.toStdString();
        for (const EffectPreset& p : list)
            names << p.name;
    }
    ASSERT_GT(names.size(), 250);
    for (const QString& lang : kLanguages) {
        SCOPED_TRACE(lang.toStdString());
        Compiled c(lang);
        ASSERT_TRUE(c.loaded);
        for (const QString& name : names) {
            const QString t = c.translator.translate("CTX:PresetsVelmoria", name.toUtf8().constData());
            EXPECT_FALSE(t.trimmed().isEmpty()) << name.toStdString();
        }
    }
}

TEST(WindowTranslations, EveryMessageIsFinishedAndKeepsItsPlaceholders)
{
    // Every message has a wording in every language but the two keys that
    // English, too, shows as they stand.
    const QSet<QString> raw = {"PluginUIClass/PluginUI", "PluginUIClass/HT_Pattern"};
    for (const QString& lang : kLanguages) {
        SCOPED_TRACE(lang.toStdString());
        const QList<TsMessage> ts = ReadTs(ZorpaTest::SourceDir() + "/translations/velmoria_" + lang + ".ts");
        ASSERT_GT(ts.size(), 700);
        QSet<QString> contexts;
        for (const TsMessage& m : ts) {
            contexts << m.context;
            SCOPED_TRACE((m.context + " / " + m.source).toStdString());
            if (!raw.contains(m.context + "/" + m.source)) {
                EXPECT_FALSE(m.unfinished);
            }
            if (m.unfinished)
                continue;
            const QStringList wanted = Placeholders(m.source);
            for (const QString& t : m.translations) {
                EXPECT_FALSE(t.trimmed().isEmpty());
                // A form of one may spell the count out; every other
                // placeholder stays.
                QStringList got = Placeholders(t);
                QStringList need = wanted;
                if (m.translations.size() > 1 && !got.contains("%n"))
                    need.removeAll("%n");
                EXPECT_EQ(got, need) << t.toStdString();
            }
        }
        for (const char* c : {"PluginUI", "Batching", "ZorpaApplication", "TVelmoriaActionSet", "QuitDialog",
                              "PresetsDialogUIClass", "ACCOptionsDlg", "CTX:PresetsVelmoria", "Modules"})
            EXPECT_TRUE(contexts.contains(QLatin1String(c))) << c;
    }
}

// The window in German: a file that does not open is named in German, and
// the preset combo shows the built-in presets by their German names while
// applying them by their stored ones.
class WindowInGerman : public EditorWindowTest
{
protected:
    void BeforeWindow() override
    {
        RegisterWindowTranslations();
        ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/velmoria_de.qm")));
        QCoreApplication::installTranslator(&german);
    }
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        QCoreApplication::removeTranslator(&german);
    }
    QTranslator german;
};

TEST_F(WindowInGerman, OpeningErrorsAndPresetNamesAreGerman)
{
    w->setLang(QStringLiteral("de"));
    Settle(*w);
    QFile empty(dir.filePath("empty.tif"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    messages.texts.clear();
    EXPECT_FALSE(w->LoadImageFile(empty.fileName()));
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_TRUE(messages.texts[0].contains("kann nicht geöffnet werden")) << messages.texts[0].toStdString();
    EXPECT_TRUE(messages.texts[0].contains("Die Datei ist leer.")) << messages.texts[0].toStdString();

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(120, 140, 160));
    const QString path = dir.filePath("picture.png");
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(Loaded(path));
    ASSERT_TRUE(w->SelectEffect("Black and White"));
    Settle(*w);
    QComboBox* combo = w->PresetCombo();
    ASSERT_NE(combo, nullptr);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    EXPECT_TRUE(shown.contains(QString::fromUtf8("S/W-Foto"))) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Sepia hell"))) << shown.join('|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("B&W Photo")));
    EXPECT_TRUE(w->ApplyPreset(QStringLiteral("Sepia Light")));
    // The effect by its German name.
    auto* tools = Find<QComboBox>("comboTools");
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->currentText(), QString::fromUtf8("Schwarzweiß"));
}

// A picture whose data ends early is named in German, in the warnings (the
// picture's data or a later page lost) and in the question before it is
// replaced.
TEST_F(WindowInGerman, ADamagedFileIsNamedInGerman)
{
    const QString warning = Zorpa::Editor::IncompleteFileText(QStringLiteral("/photos/holiday.jpg"));
    EXPECT_TRUE(warning.contains(QString::fromUtf8("ist beschädigt"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("holiday.jpg"))) << warning.toStdString();
    const QString later = Zorpa::Editor::IncompleteLaterPartsText(QStringLiteral("/scans/pages.tif"));
    EXPECT_TRUE(later.contains(QString::fromUtf8("ist beschädigt"))) << later.toStdString();
    EXPECT_TRUE(later.contains(QString::fromUtf8("spätere Seite"))) << later.toStdString();
    EXPECT_TRUE(later.contains(QStringLiteral("pages.tif"))) << later.toStdString();
    const QString question = Zorpa::Editor::ReplaceIncompleteFileQuestion(QStringLiteral("/photos/holiday.jpg"));
    EXPECT_TRUE(question.contains(QStringLiteral("ersetzen?"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("holiday.jpg"))) << question.toStdString();
}

// A switch of language while the window is open: the category list, the
// effect list and the pages' list choices (filled when the pages were set
// up) take the new language, and English again after a switch back.
class WindowLanguageSwitch : public EditorWindowTest
{};

TEST_F(WindowLanguageSwitch, ListsOfTheWindowAndItsPagesFollowTheLanguage)
{
    RegisterWindowTranslations();
    auto texts = [&](const char* name) {
        QStringList out;
        if (auto* c = Find<QComboBox>(name))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        return out;
    };
    const QStringList englishGrid = texts("cbHalftoneGrid");
    ASSERT_EQ(englishGrid.value(0), QStringLiteral("Direct"));
    ASSERT_EQ(texts("cbHalftoneSign").value(0), QStringLiteral("Circle"));
    ASSERT_EQ(texts("comboCategories"), (QStringList{"Frames", "Effects"}));
    {
        QTranslator german;
        ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/velmoria_de.qm")));
        QCoreApplication::installTranslator(&german);
        w->setLang(QStringLiteral("de"));
        Settle(*w);
        EXPECT_EQ(texts("cbHalftoneGrid").value(0), QStringLiteral("Rechtwinklig"));
        EXPECT_EQ(texts("cbHalftoneSign").value(0), QStringLiteral("Kreis"));
        EXPECT_EQ(texts("comboCategories"), (QStringList{"Rahmen", "Effekte"}));
        EXPECT_EQ(texts("stripeStartAlign").value(0), QCoreApplication::translate("ComboBoxes", "Center"));
        EXPECT_NE(texts("stripeStartAlign").value(0), QStringLiteral("Center"));
        QCoreApplication::removeTranslator(&german);
    }
    w->setLang(QStringLiteral("en"));
    Settle(*w);
    EXPECT_EQ(texts("cbHalftoneGrid"), englishGrid);
    EXPECT_EQ(texts("comboCategories"), (QStringList{"Frames", "Effects"}));
}

// The dialogs outside the editor window (Preferences, batch, the presets
// exchange) in each language: every caption, button and title the English
// dialog shows has a wording in the language's file, and the dialog shows
// that wording.
TEST(DialogTranslations, DialogsShowEveryTextInTheChosenLanguage)
{
    RegisterWindowTranslations();
    const std::vector<std::pair<const char*, std::function<QWidget*()>>> dialogs = {
        {"Preferences", [] { return new OptionsUI(); }},
        {"batch", [] { return new BatchUI(); }},
        {"presets import", [] { return new PresetsUI(true, nullptr); }},
        {"presets export", [] { return new PresetsUI(false, nullptr); }},
    };
    // Texts by object name (the window title under "").
    auto texts = [](QWidget* d) {
        std::map<QString, QString> out{{QString(), d->windowTitle()}};
        for (QWidget* c : d->findChildren<QWidget*>()) {
            QString t;
            if (auto* l = qobject_cast<QLabel*>(c))
                t = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(c))
                t = b->text();
            else if (auto* g = qobject_cast<QGroupBox*>(c))
                t = g->title();
            if (!c->objectName().isEmpty() && t.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
                out[c->objectName()] = t;
        }
        return out;
    };
    const QStringList contexts = {"OptionsUIClass", "BatchUIClass", "PresetsUIClass", "Batching",
                                  "Presets",        "PluginUI",     "PluginUIClass",  "CommonText"};
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QWidget> english(make());
        const auto englishTexts = texts(english.get());
        ASSERT_GT(englishTexts.size(), 3u) << name;
        for (const QString& lang : kLanguages) {
            SCOPED_TRACE(std::string(name) + " " + lang.toStdString());
            QTranslator t;
            ASSERT_TRUE(t.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(lang)));
            QCoreApplication::installTranslator(&t);
            std::unique_ptr<QWidget> d(make());
            const auto shown = texts(d.get());
            for (const auto& [object, source] : englishTexts) {
                QStringList wordings;
                for (const QString& ctx : contexts) {
                    const QString w = t.translate(ctx.toLatin1().constData(), source.toUtf8().constData());
                    if (!w.isEmpty())
                        wordings << w;
                }
                EXPECT_FALSE(wordings.isEmpty()) << object.toStdString() << ": \"" << source.toStdString() << "\"";
                const auto it = shown.find(object);
                if (!wordings.isEmpty() && it != shown.end()) {
                    EXPECT_TRUE(wordings.contains(it->second))
                        << object.toStdString() << " shows \"" << it->second.toStdString() << "\", not \""
                        << wordings.join(QStringLiteral("\" or \"")).toStdString() << "\"";
                }
            }
            QCoreApplication::removeTranslator(&t);
        }
    }
}

// The captions of every effect page fit their place in the window at the
// README picture's size (1280 x 820): the English ones whole, translations
// whole or at most as wide as the English caption of the same control (a
// translation never cuts more of a caption than English does). A caption
// that may wrap counts as whole when its lines fit the label's height.
class WindowCaptions : public EditorWindowTest
{
protected:
    WindowCaptions() : EditorWindowTest(QSize(1280, 820)) {}

    static QString Caption(QWidget* c)
    {
        if (auto* l = qobject_cast<QLabel*>(c))
            return l->text();
        if (auto* box = qobject_cast<QComboBox*>(c))
            return box->currentText();
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            return b->text();
        return QString();
    }

    // Width the caption's text takes and the width it has, per visible
    // label, check box, radio button and closed list of the window (0 for
    // other widgets).
    static std::pair<int, int> Need(QWidget* c)
    {
        QString text;
        int room = 0;
        if (auto* l = qobject_cast<QLabel*>(c)) {
            if (!l->pixmap(Qt::ReturnByValue).isNull())
                return {0, 0};
            text = l->text();
            room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
            if (l->wordWrap()) {
                // A caption that may wrap is whole when its lines fit in the
                // label's height; then its longest word is what must fit.
                text.remove(QLatin1Char('&'));
                if (text.isEmpty() || text.contains(QLatin1Char('<')))
                    return {0, 0};
                const QFontMetrics fm = l->fontMetrics();
                const QRect lines = fm.boundingRect(QRect(0, 0, std::max(room, 1), 1 << 20),
                                                    int(Qt::TextWordWrap | l->alignment()), text);
                if (lines.height() > l->contentsRect().height() + 1)
                    return {fm.horizontalAdvance(text), room};
                int word = 0;
                for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    word = std::max(word, fm.horizontalAdvance(w));
                return {word, room};
            }
        } else if (auto* box = qobject_cast<QComboBox*>(c)) {
            // Editable lists show what is typed; picture lists show the
            // picture, not the item's name.
            if (box->isEditable() || box->iconSize().width() >= 64)
                return {0, 0};
            QStyleOptionComboBox opt;
            opt.initFrom(box);
            opt.editable = false;
            opt.currentText = box->currentText();
            text = box->currentText();
            room = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box).width();
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (!qobject_cast<QCheckBox*>(c) && !qobject_cast<QRadioButton*>(c))
                return {0, 0};
            text = b->text();
            room = b->width() - (b->sizeHint().width() - b->fontMetrics().horizontalAdvance(b->text()));
        } else {
            return {0, 0};
        }
        text.remove(QLatin1Char('&'));
        if (text.isEmpty() || text.contains(QLatin1Char('<')))
            return {0, 0};
        return {c->fontMetrics().horizontalAdvance(text), room};
    }
};

TEST_F(WindowCaptions, NoTranslationCutsMoreThanEnglish)
{
    RegisterWindowTranslations();
    QImage picture(96, 64, QImage::Format_RGB32);
    picture.fill(QColor(120, 140, 160));
    const QString path = dir.filePath("picture.png");
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(Loaded(path));
    QStringList effects;
    for (const FilterDescriptor& row : FilterRows())
        effects << QLatin1String(row.displayName);
    std::map<std::pair<QString, QWidget*>, int> english;
    for (const QString& lang : QStringList{"en"} + kLanguages) {
        SCOPED_TRACE(lang.toStdString());
        QTranslator t;
        ASSERT_TRUE(t.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&t);
        w->setLang(lang);
        Settle(*w);
        for (const QString& effect : effects) {
            if (!w->SelectEffect(effect))
                continue;
            Settle(*w);
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if (!c->isVisibleTo(w.get()) || c->width() <= 0)
                    continue;
                const auto [need, room] = Need(c);
                if (need == 0)
                    continue;
                // The frame-pack effect's own name is a name in every
                // language and longer than the effect list beside the
                // category list can show in the panel's 300 pixels.
                if (c->objectName() == QLatin1String("comboTools") &&
                    Caption(c) == QLatin1String(FindFilterDescriptor(TypeId(FilterType::PackFrames))->displayName))
                    continue;
                if (lang == QLatin1String("en")) {
                    english[{effect, c}] = need;
                    EXPECT_LE(need, room + 1)
                        << effect.toStdString() << ": \"" << Caption(c).toStdString() << "\" ("
                        << c->objectName().toStdString() << ") needs " << need << ", has " << room;
                    continue;
                }
                const auto it = english.find({effect, c});
                const int allowed = std::max(room + 1, it == english.end() ? 0 : it->second + 1);
                EXPECT_LE(need, allowed) << effect.toStdString() << ": \"" << Caption(c).toStdString() << "\" needs "
                                         << need << ", has " << room << ", English "
                                         << (it == english.end() ? 0 : it->second);
            }
        }
        QCoreApplication::removeTranslator(&t);
    }
}

// The value boxes fitted to their values (Pattern's count, the rows beside
// the light ball) fit again when the interface's font grows: the widest
// value stays whole in the edit field.
TEST_F(WindowCaptions, FittedValueBoxesFollowAFontChange)
{
    ASSERT_TRUE(w->SelectEffect(QStringLiteral("Classic")));
    Settle(*w);
    const auto expectWhole = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const char* name : {"objectRandomCount", "frame3DConvex", "passe_frame3DTopcut"}) {
            QWidget* c = w->findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(c, nullptr) << name;
            auto* box = qobject_cast<QSpinBox*>(c);
            if (!box)
                box = c->findChild<QSpinBox*>(QStringLiteral("ParamBox"));
            ASSERT_NE(box, nullptr) << name;
            QStyleOptionSpinBox opt;
            opt.initFrom(box);
            opt.rect = QRect(QPoint(0, 0), box->size());
            opt.subControls = QStyle::SC_All;
            opt.buttonSymbols = box->buttonSymbols();
            opt.frame = box->hasFrame();
            const QRect edit = box->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, box);
            const QString widest = box->prefix() + QString::number(box->maximum()) + box->suffix();
            EXPECT_GE(edit.width(), box->fontMetrics().horizontalAdvance(widest))
                << name << ": \"" << widest.toStdString() << "\" in a " << box->width() << " px box";
        }
    };
    expectWhole("at the start");
    const QFont original = QApplication::font();
    QFont big = original;
    big.setPointSizeF(original.pointSizeF() * 1.8);
    QApplication::setFont(big);
    Settle(*w);
    Settle(*w);
    expectWhole("after a larger font");
    QApplication::setFont(original);
    Settle(*w);
}
