// Vector layers of native documents from outside: imgprobe composite saves
// a shape and a warped text into OUT.zorpa as their own blocks, and the
// composite imgprobe renders again from that file's layers equals the one
// it renders from the items themselves and the composite the file stores.
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Probe() { return ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe"); }

ZorpaTest::ToolRun RunProbe(const QStringList& args)
{
    ZorpaTest::ToolOptions o;
    o.environment.insert(QStringLiteral("IMGPROBE_FONTS"), ZorpaTest::CorpusDir() + "/resvg/fonts");
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ZorpaTest::RunProgram(Probe(), args, o);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(NativeVectorProbe, LayersRenderedFromTheFileGiveTheItemsPicture)
{
    QTemporaryDir dir;
    const QStringList items{
        "shape:M 10 10 L 80 20 L 40 70 Z,fill=#3060c0,stroke=#102030:3,x=4.5,y=2",
        "text:Hi there,font=Noto Sans,size=14,x=20,y=30,color=#c02040,warp=arc:40",
        "shape:M 100 10 C 150 10 150 60 100 60 Z,fill=none,stroke=#20a040:5,mode=Multiply,opacity=0.7"};
    const QString doc = dir.filePath("doc.zorpa"), items1 = dir.filePath("items.pam"),
                  again = dir.filePath("again.pam"), stored = dir.filePath("stored.pam");
    ZorpaTest::ToolRun r = RunProbe(QStringList{"--all-formats", "composite", "--size", "160x90", doc} + items);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = RunProbe(QStringList{"composite", "--size", "160x90", items1} + items);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = RunProbe({"--all-formats", "composite", again, doc});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = RunProbe({"--all-formats", "decode", doc, stored});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    const QByteArray want = ReadAll(items1);
    ASSERT_FALSE(want.isEmpty());
    EXPECT_TRUE(ReadAll(again) == want);
    EXPECT_TRUE(ReadAll(stored) == want);

    r = RunProbe({"native-dump", doc});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    // Two shapes blocks and a text block, each with its own records.
    EXPECT_EQ(r.out.count("80000b size"), 2) << r.out.toStdString();
    EXPECT_EQ(r.out.count("800018 size"), 1);
    EXPECT_EQ(r.out.count("00002a size"), 1); // the warp
    EXPECT_EQ(r.out.count("000026 size"), 2); // the geometry
}

} // namespace
