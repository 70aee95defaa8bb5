// The vector kernels' files (*_sse41.cpp, *_avx2.cpp, *_avx512.cpp) are the
// only ones built with those instruction sets, and their code may run only
// where GetSimdLevel() reports the level. An inline function or template
// instance (std::vector's members, a helper of a shared header) that such a
// file emits and another file emits too is one function to the linker, which
// keeps whichever copy it meets first: the copy built for the higher level
// would then run on every processor. Over every static library of the build
// (nm on the archives), no function a member of one level defines may be
// defined by a member of another level, the plain files being a level of
// their own. Optimised builds only: without optimisation every helper of
// the standard library a kernel file calls is emitted there out of line.
#include "common/TestPaths.h"
#include "common/ToolRun.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The static libraries of the product under the build tree (not the fetched
// dependencies', the tests' or the benchmarks').
QStringList ProductLibraries()
{
    const QString root = ZorpaTest::BinaryDir();
    QStringList libs;
    QDirIterator it(root, {"lib*.a"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = path.mid(root.size() + 1);
        if (rel.startsWith("_deps/") || rel.startsWith("tests/") || rel.startsWith("bench/") ||
            rel.contains("/CMakeFiles/"))
            continue;
        libs << path;
    }
    libs.sort();
    return libs;
}

// The level of an archive member by its source file's name.
std::string LevelOf(const QString& member)
{
    static const QRegularExpression simd("_(sse41|avx2|avx512)\\.cpp\\.o$");
    const QRegularExpressionMatch m = simd.match(member);
    return m.hasMatch() ? m.captured(1).toStdString() : "plain";
}

} // namespace

TEST(SimdSymbols, NoFunctionIsSharedBetweenLevels)
{
#ifndef __OPTIMIZE__
    GTEST_SKIP() << "an unoptimised build emits every inline function out of line in every file that calls it; "
                    "the check is for the optimised builds that ship";
#endif
    const QStringList libs = ProductLibraries();
    ASSERT_FALSE(libs.filter(QRegularExpression("/libdatastorage\\.a$")).isEmpty())
        << "no product libraries under " << ZorpaTest::BinaryDir().toStdString();
    // "archive:member:address type name" for each defined symbol.
    static const QRegularExpression line("^(.*):([^:]+):[0-9a-fA-F]* ([A-Za-z]) (\\S+)$");
    // Function symbol -> levels defining it (with one member each, for the
    // report).
    std::map<std::string, std::map<std::string, std::string>> where;
    int simdMembers = 0;
    for (const QString& lib : libs) {
        const ZorpaTest::ToolRun run = ZorpaTest::RunProgram("nm", {"-A", "--defined-only", lib});
        ASSERT_TRUE(run.ok()) << "nm failed on " << lib.toStdString() << ": " << run.err.toStdString();
        std::set<QString> simdHere;
        for (const QByteArray& raw : run.out.split('\n')) {
            const QRegularExpressionMatch m = line.match(QString::fromUtf8(raw));
            if (!m.hasMatch())
                continue;
            // Global and weak code: T and W (V, u and the rest are data).
            const QString type = m.captured(3);
            if (type != "T" && type != "W")
                continue;
            const QString member = m.captured(2);
            const std::string level = LevelOf(member);
            if (level != "plain")
                simdHere.insert(member);
            where[m.captured(4).toStdString()].emplace(level, QFileInfo(lib).fileName().toStdString() + ":" +
                                                                  member.toStdString());
        }
        simdMembers += int(simdHere.size());
    }
    // The kernels' files are there to be checked.
    EXPECT_GT(simdMembers, 20);
    int shared = 0;
    for (const auto& [symbol, levels] : where) {
        if (levels.size() < 2)
            continue;
        std::string list;
        for (const auto& [level, member] : levels)
            list += "  " + level + ": " + member + "\n";
        if (shared++ < 10)
            ADD_FAILURE() << symbol << " is defined at more than one level:\n" << list;
    }
    EXPECT_EQ(shared, 0);
}
