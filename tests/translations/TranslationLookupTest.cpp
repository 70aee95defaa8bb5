// The compiled translation files against the texts the product shows:
// scripts/translations.py lists every text handed to tr(), translate() and
// the code's own translate helpers, with its context (the test
// translations_extract writes the list), and each one is looked up here the
// way QCoreApplication::translate looks it up at run time, in the files the
// application object loads. Qt's own catalogs, embedded beside them, give
// the standard buttons and the file dialogs their words.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include <vector>

static void RegisterTranslations() { Q_INIT_RESOURCE(zorpa_translate); }

namespace {

const QStringList kLanguages = {"de", "es", "fr", "it", "jp", "pt", "ru"};

struct ShownText
{
    QByteArray context, source, comment;
    bool numerus = false;
};

QByteArray Unescape(const QByteArray& field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 1 < field.size()) {
            const char c = field[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<ShownText> ReadShownTexts()
{
    std::vector<ShownText> out;
    QFile f(QStringLiteral(ZORPA_SHOWN_TEXTS));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (QByteArray line : f.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 4)
            continue;
        out.push_back({Unescape(fields[0]), Unescape(fields[1]), Unescape(fields[2]), fields[3] == "1"});
    }
    return out;
}

// A source that English, too, shows through its translation ("Normal_HINT").
bool IsKey(const QByteArray& source)
{
    static const QRegularExpression key(QStringLiteral("(_HINT$|_Hint$|^HINT |^[A-Za-z0-9]+(_[A-Za-z0-9]+)+$)"));
    return key.match(QString::fromUtf8(source)).hasMatch();
}

class TranslationLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTranslations();
        texts = ReadShownTexts();
        ASSERT_GT(texts.size(), 1000u) << "the list " ZORPA_SHOWN_TEXTS
                                          " is missing (run the test translations_extract)";
    }
    std::vector<ShownText> texts;
};

TEST_F(TranslationLookup, EveryShownTextIsFoundInEveryLanguage)
{
    for (const QString& lang : QStringList{"en"} + kLanguages) {
        SCOPED_TRACE(lang.toStdString());
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/translate/Translations/velmoria_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        int missing = 0;
        for (const ShownText& t : texts) {
            if (lang == QLatin1String("en") && !t.numerus && !IsKey(t.source))
                continue;
            const char* comment = t.comment.isEmpty() ? nullptr : t.comment.constData();
            for (int n : t.numerus ? std::vector<int>{1, 2, 5, 21} : std::vector<int>{-1}) {
                const QString found = translator.translate(t.context.constData(), t.source.constData(), comment, n);
                if (found.isEmpty() && ++missing <= 40)
                    ADD_FAILURE() << "not found: context \"" << t.context.constData() << "\" \"" << t.source.constData()
                                  << "\"" << (n >= 0 ? " (numerus)" : "");
                // The lookup the window makes gives the same text.
                if (!found.isEmpty() && n < 0) {
                    EXPECT_EQ(QCoreApplication::translate(t.context.constData(), t.source.constData(), comment), found);
                }
            }
        }
        EXPECT_EQ(missing, 0);
        QCoreApplication::removeTranslator(&translator);
    }
}

// Qt's catalogs sit where the application object looks first for them
// (":/translate/Translations/qt_<code>.qm"): the close question's and the
// result-as-source question's standard buttons and the file dialogs speak the
// chosen language.
TEST_F(TranslationLookup, QtsOwnButtonsAndDialogsFollowTheLanguage)
{
    const struct
    {
        const char* context;
        const char* source;
    } kQtTexts[] = {
        {"QPlatformTheme", "Save"},  {"QPlatformTheme", "Discard"},  {"QPlatformTheme", "Cancel"},
        {"QPlatformTheme", "&Yes"},  {"QPlatformTheme", "&No"},      {"QPlatformTheme", "Open"},
        {"QFileDialog", "Look in:"}, {"QFileDialog", "File &name:"}, {"QFileDialog", "Files of type:"},
    };
    for (const QString& lang : kLanguages) {
        SCOPED_TRACE(lang.toStdString());
        QTranslator qt;
        ASSERT_TRUE(qt.load(QStringLiteral(":/translate/Translations/qt_%1.qm").arg(lang)))
            << "Qt's catalog is missing (the package qttranslations5-l10n)";
        for (const auto& t : kQtTexts) {
            const QString found = qt.translate(t.context, t.source);
            EXPECT_FALSE(found.isEmpty()) << t.context << " " << t.source;
            // "&No" is the same word in Spanish and Italian.
            if (qstrcmp(t.source, "&No") != 0) {
                EXPECT_NE(found, QString::fromLatin1(t.source)) << t.context << " " << t.source;
            }
        }
    }
}

} // namespace
