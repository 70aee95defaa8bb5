// Product identity: the values every title, settings key, banner and crash
// report takes, and the program kind in the full version.
#include "core/ProductInfo.h"

#include <gtest/gtest.h>

using namespace Zorpa;

TEST(ProductInfo, Identity)
{
    EXPECT_EQ(GetProductName(), "Velmoria");
    EXPECT_EQ(GetLocalizedProductName(), "Velmoria"); // no translation installed
    EXPECT_EQ(GetProductNameLower(), "velmoria");
    EXPECT_EQ(GetProductVersion(), "21.1");
    EXPECT_EQ(GetProductMajorVersion(), 21);
    EXPECT_EQ(GetProductId(), 13);
    EXPECT_EQ(GetOrganizationName(), "ZORPA");
    EXPECT_EQ(GetLocalizedOrganizationName(), "ZORPA");
    EXPECT_EQ(GetProductRegistryKey(), "SOFTWARE\\ZORPA\\Velmoria");
    // The system the program runs on, not the one it first ran on.
#if defined(Q_OS_LINUX)
    EXPECT_EQ(GetPlatformName(), QStringLiteral("linux%1").arg(QT_POINTER_SIZE * 8));
#elif defined(Q_OS_WIN)
    EXPECT_EQ(GetPlatformName(), QStringLiteral("win%1").arg(QT_POINTER_SIZE * 8));
#endif
    // The short version is the head of the full one.
    EXPECT_TRUE(GetProductVersionFull().startsWith(GetProductVersion() + "."));
}

TEST(ProductInfo, ProgramKindInTheFullVersion)
{
    ASSERT_EQ(GetProgramKind(), ProgramKind::App);
    EXPECT_EQ(GetProductVersionFull(), "21.1.4073.30478 app (64bit)");
    SetProgramKind(ProgramKind::Plugin);
    EXPECT_EQ(GetProductVersionFull(), "21.1.4073.30478 plugin (64bit)");
    SetProgramKind(ProgramKind::App);
    EXPECT_EQ(GetProductVersionFull(), "21.1.4073.30478 app (64bit)");
}
