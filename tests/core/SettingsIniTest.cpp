// The application's settings store over an INI file: keys found without
// regard to case, values that come back with their type after the file is
// read again, and the store's own flags. Every test works on a file in a
// temporary folder, never the user's configuration.
#include "SettingsStoreFixtures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QRect>
#include <QTextStream>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using namespace Zorpa;
using namespace ZorpaTest;

namespace {

QString ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void WriteFile(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

TEST(SettingsIni, KeysAreFoundWithoutRegardToCase)
{
    IniStore fx;
    fx.get()->setValue(QStringLiteral("UIScale"), 1.5);
    fx.get()->setValue(QStringLiteral("Filters/Levels/Gamma"), 2);
    fx.Reopen();
    ISettings* s = fx.get();
    EXPECT_EQ(s->value(QStringLiteral("uiscale")), QVariant(1.5));
    EXPECT_TRUE(s->contains(QStringLiteral("UISCALE")));
    EXPECT_EQ(s->value(QStringLiteral("filters/LEVELS/gamma")), QVariant(2));

    // Writing under another spelling updates the stored key, and a new value
    // in an existing group lands in that group under its stored spelling.
    s->setValue(QStringLiteral("uiscale"), 2.0);
    s->setValue(QStringLiteral("FILTERS/levels/Black"), 3);
    fx.Reopen();
    QStringList keys = fx.get()->allKeys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"Filters/Levels/Black", "Filters/Levels/Gamma", "UIScale"}));
    EXPECT_EQ(fx.get()->value(QStringLiteral("UIScale")), QVariant(2.0));

    fx.get()->remove(QStringLiteral("filters/levels"));
    EXPECT_EQ(fx.get()->allKeys(), QStringList{"UIScale"});
}

TEST(SettingsIni, SpellingsWrittenByHandAreAllReached)
{
    IniStore fx;
    fx.store.reset();
    fx.qs.reset();
    WriteFile(fx.FilePath(), "[Filters]\na=1\n\n[filters]\nb=2\n");
    fx.Open();
    // The view's prefix is matched without regard to case.
    SettingsGroupRO view(fx.get(), QStringLiteral("Filters"));
    QStringList keys = view.allKeys();
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"a", "b"}));
    // Hand-written plain text stays text.
    EXPECT_EQ(view.value(QStringLiteral("a")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(view.value(QStringLiteral("B")), QVariant(QStringLiteral("2")));
    // Removing the group removes every spelling of it.
    fx.get()->remove(QStringLiteral("FILTERS"));
    EXPECT_FALSE(fx.get()->hasKeys());
}

TEST(SettingsIni, ContainsAndExistsAskForAValueAtTheKeyItself)
{
    IniStore fx;
    SettingsGroupRW root(fx.get(), QString());
    root.setValue(QStringLiteral("Levels/Gamma"), 1);
    fx.Reopen();
    ISettings* s = fx.get();
    EXPECT_TRUE(s->contains(QStringLiteral("Levels/Gamma")));
    EXPECT_FALSE(s->contains(QStringLiteral("Levels")));
    EXPECT_FALSE(s->contains(QStringLiteral("Levels/")));
    EXPECT_FALSE(SettingsGroupRO(s, QStringLiteral("Levels")).exists());
    s->setValue(QStringLiteral("Levels"), 5); // a value named like the group
    EXPECT_TRUE(s->contains(QStringLiteral("Levels/")));
    EXPECT_TRUE(SettingsGroupRO(s, QStringLiteral("levels")).exists());
}

TEST(SettingsIni, EveryTypeComesBackAfterReading)
{
    const QVariant values[] = {
        QVariant(true),
        QVariant(false),
        QVariant(int(-123)),
        QVariant(uint(4000000000u)),
        QVariant(qlonglong(-9000000000LL)),
        QVariant(qulonglong(18000000000000000000ULL)),
        QVariant(0.1),
        QVariant(1e300),
        QVariant(-0.0),
        QVariant(std::numeric_limits<double>::infinity()),
        QVariant(1.0f / 3.0f),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("5")),
        QVariant(QStringLiteral("true")),
        QVariant(QStringLiteral("@home")),
        QVariant(QStringLiteral("@@twice")),
        QVariant(QStringLiteral("@Int(5)")),
        QVariant(QStringLiteral("a, b; c=d [e]")),
        QVariant(QStringLiteral("tab\tnew\nline")),
        QVariant(QStringList()),
        QVariant(QStringList{"only"}),
        QVariant(QStringList{"a", "b,c", ""}),
        QVariant(QVariantList{1, QStringLiteral("x"), 2.5}),
        QVariant(QByteArray("\x00\x01\xff", 3)),
        QVariant(QRect(1, 2, 3, 4)),
        QVariant(QColor(1, 2, 3)),
        QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15), Qt::UTC)),
    };
    IniStore fx;
    for (int i = 0; i < int(std::size(values)); ++i)
        fx.get()->setValue(QStringLiteral("T/v%1").arg(i), values[i]);
    // Read before and after the file is read again: both give the same.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < int(std::size(values)); ++i) {
            const QVariant got = fx.get()->value(QStringLiteral("T/v%1").arg(i));
            EXPECT_EQ(got.userType(), values[i].userType()) << "pass " << pass << " value " << i;
            if (values[i].userType() == QMetaType::Double) {
                EXPECT_EQ(std::signbit(got.toDouble()), std::signbit(values[i].toDouble())) << i;
            }
            EXPECT_EQ(got, values[i]) << "pass " << pass << " value " << i << " " << qPrintable(got.toString());
        }
        fx.Reopen();
    }
}

TEST(SettingsIni, ModifiedMarkAndStatus)
{
    IniStore fx;
    auto* s = fx.store.get();
    EXPECT_FALSE(s->isModified());
    s->setValue(QStringLiteral("a"), 1);
    EXPECT_TRUE(s->isModified());
    s->sync();
    EXPECT_FALSE(s->isModified());
    EXPECT_EQ(s->status(), 0);
    s->remove(QStringLiteral("nothing"));
    EXPECT_TRUE(s->isModified());
    s->sync();
    s->clear();
    EXPECT_TRUE(s->isModified());
    EXPECT_FALSE(s->hasKeys());
    EXPECT_TRUE(s->group().isEmpty());

    // A file that cannot be created shows in status after the sync.
    QSettings bad(fx.dir.path() + QStringLiteral("/settings.ini/below/x.ini"), QSettings::IniFormat);
    WriteFile(fx.FilePath(), "[g]\nk=v\n");
    TSettings<QSettings> store(&bad);
    store.setValue(QStringLiteral("k"), 1);
    store.sync();
    EXPECT_NE(store.status(), 0);
}

TEST(SettingsIni, FileKeepsReadableTextForms)
{
    IniStore fx;
    fx.get()->setValue(QStringLiteral("g/n"), 5);
    fx.get()->setValue(QStringLiteral("g/t"), QStringLiteral("@x"));
    fx.get()->setValue(QStringLiteral("g/p"), QStringLiteral("plain"));
    fx.Reopen();
    const QString text = ReadFile(fx.FilePath());
    EXPECT_TRUE(text.contains(QStringLiteral("n=@@Int(5)"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("t=@@@x"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("p=plain"))) << qPrintable(text);
}

TEST(SettingsIni, DecodingLeavesForeignFormsAsText)
{
    struct Case
    {
        const char* stored;
        QVariant expected;
    };
    const Case cases[] = {
        {"@Int(12)", QVariant(12)},
        {"@Int(x)", QVariant(QStringLiteral("@Int(x)"))}, // not a number: kept as text
        {"@Bool(yes)", QVariant(QStringLiteral("@Bool(yes)"))},
        {"@Unknown(1)", QVariant(QStringLiteral("@Unknown(1)"))},
        {"@@Int(12)", QVariant(QStringLiteral("@Int(12)"))},
        {"@Data(!!!)", QVariant(QStringLiteral("@Data(!!!)"))}, // broken data stays text
        {"12", QVariant(QStringLiteral("12"))},
    };
    for (const Case& c : cases) {
        const QVariant got = TSettings<QSettings>::DecodeFromFile(QString::fromLatin1(c.stored));
        EXPECT_EQ(got.userType(), c.expected.userType()) << c.stored;
        EXPECT_EQ(got, c.expected) << c.stored;
    }
}

// Background jobs open group views on the one application store at the same
// time (save options, workers reading their settings). Every value written by
// every thread must be there afterwards, with its type, and nothing crashes.
TEST(SettingsIni, OneStoreUsedByManyThreads)
{
    IniStore fx;
    ISettings* s = fx.get();
    constexpr int kThreads = 8;
    constexpr int kKeys = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([s, t] {
            for (int i = 0; i < kKeys; ++i) {
                const QString key = QStringLiteral("Job%1/Key%2").arg(t).arg(i);
                s->setValue(key, i * 10 + t);
                (void)s->value(QStringLiteral("job%1/key%2").arg((t + 1) % kThreads).arg(i));
                (void)s->contains(key);
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kKeys; i += 37)
            EXPECT_EQ(s->value(QStringLiteral("Job%1/Key%2").arg(t).arg(i)), QVariant(i * 10 + t));
    EXPECT_EQ(s->allKeys().size(), kThreads * kKeys);
}
