// Hostile or damaged files kept as named regressions in a folder of the
// source tree, each with the outcome it must have: part of the error text
// its load ends in, or "" when it must load. Every file of the folder is
// listed and every listed file is there, so a kept file never goes
// unchecked.
#pragma once

#include "common/TestPaths.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <map>

namespace ZorpaTest {

// File name -> expected outcome.
using RegressionTable = std::map<QString, const char*>;

// Calls check(path, expected) for every file of folder (a path under the
// source tree, e.g. "tests/fileformat/regressions/tga"), in name order.
template <class Value, class Check>
void ForEachRegression(const QString& folder, const std::map<QString, Value>& table, Check&& check)
{
    const QDir dir(SourceDir() + "/" + folder);
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : files)
        EXPECT_TRUE(table.count(name)) << "no expected outcome for " << name.toStdString();
    for (const auto& entry : table)
        EXPECT_TRUE(files.contains(entry.first)) << "listed but missing: " << entry.first.toStdString();
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const auto it = table.find(name);
        if (it != table.end())
            check(dir.filePath(name), it->second);
    }
}

// The outcome of one load against its expectation.
inline void ExpectOutcome(bool loaded, const QString& error, const char* expected)
{
    if (*expected == '\0') {
        EXPECT_TRUE(loaded) << error.toStdString();
    } else {
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(error.contains(QString::fromUtf8(expected))) << error.toStdString();
    }
}

} // namespace ZorpaTest
