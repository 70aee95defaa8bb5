// Profiles read from files are replaced by the registry's own objects when
// their description names a built-in profile; a missing profile becomes the
// model's built-in one. Also: the manager's warning reaches the application
// object's message-box slot.
#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "core/ZorpaApplication.h"
#include "fileformat/FileFormatBase.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document::FileFormat;
using DataStorage::cManagerCMM_Profile;

namespace {
// A fresh object with the same bytes (and so the same description) as a
// registered profile.
ProfilePtr copyOf(const ProfilePtr& p)
{
    const QByteArray bytes = p->IccBytes();
    return CMM::cIccProfile::FromMemory(bytes.constData(), int32_t(bytes.size()));
}
} // namespace

TEST(ProfileNames, FileProfilesBecomeRegistryObjects)
{
    auto* registry = cManagerCMM_Profile::Instance();
    ASSERT_NE(registry, nullptr);
    struct Case
    {
        QString registered; // the profile whose copy is read "from a file"
        int model;
        QString expected; // the registry name it must become; empty: stays the copy
    };
    const Case cases[] = {
        {cManagerCMM_Profile::BuiltInProfileName(kModelRGB), kModelRGB,
         cManagerCMM_Profile::BuiltInProfileName(kModelRGB)},
        {QStringLiteral("*Gray_2.2"), kModelGray, QStringLiteral("*Gray_2.2")},
        {QStringLiteral("*Gray_1.8"), kModelGray, QStringLiteral("*Gray_1.8")},
        {QStringLiteral("*Lab"), kModelLab, QStringLiteral("*Lab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.registered));
        const ProfilePtr original = registry->FindProfile(c.registered);
        ASSERT_TRUE(original);
        ProfilePtr read = copyOf(original);
        ASSERT_TRUE(read);
        ASSERT_NE(read.get(), original.get());
        EXPECT_FALSE(FileFormatBase::AssignVirtualProfileName(read, c.model));
        EXPECT_EQ(read.get(), registry->FindProfile(c.expected).get()) << qPrintable(read->Description());
    }
    // Missing: the model's built-in profile, answer true.
    ProfilePtr none;
    EXPECT_TRUE(FileFormatBase::AssignVirtualProfileName(none, kModelRGB));
    EXPECT_EQ(none.get(), registry->FindProfile(cManagerCMM_Profile::BuiltInProfileName(kModelRGB)).get());
    // Another model's profile is replaced too, but was not missing.
    ProfilePtr gray = copyOf(registry->FindProfile(QStringLiteral("*Gray_2.2")));
    EXPECT_FALSE(FileFormatBase::AssignVirtualProfileName(gray, kModelRGB));
    EXPECT_EQ(gray.get(), registry->FindProfile(cManagerCMM_Profile::BuiltInProfileName(kModelRGB)).get());
}

TEST(ProfileNames, ApplicationHasTheWarningSlot)
{
    // The manager connects ShowWarning(QString, QString) by signature.
    EXPECT_GE(ZorpaApplication::staticMetaObject.indexOfSlot("show_dialog(QString,QString)"), 0);
}
