// Channel type names round trip, channel-set text in settings, and painter
// path mapping.
#include "document/ChannelNames.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

TEST(ChannelNames, EveryTableNameReadsBackAsItsId)
{
    for (uint32_t id = 0; id <= 25; ++id) {
        SCOPED_TRACE(id);
        const char* name = ChannelTypeName(id);
        EXPECT_STRNE(name, "(wrong channel id)");
        EXPECT_EQ(ChannelTypeFromName(name), id);
    }
}

TEST(ChannelNames, NamesAndIdsTable)
{
    struct Case
    {
        uint32_t id;
        const char* name;
    };
    const Case names[] = {{0, "(None)"},
                          {2, "Red"},
                          {8, "Black"},
                          {13, "Alpha"},
                          {17, "VMask"},
                          {25, "(UserType7)"},
                          {26, "(wrong channel id)"},
                          {0xffffffffu, "(wrong channel id)"}};
    for (const Case& c : names)
        EXPECT_STREQ(ChannelTypeName(c.id), c.name) << c.id;

    const Case parsed[] = {{14, "Mask"}, {6, "Magenta"}, {0, "(None)"}, {0, "(UserType8)"}, {0, "(UserType"},
                           {10, "A"},    {11, "B"},      {4, "Blue"},   {8, "Black"},       {1, "Gray"},
                           {3, "Green"}, {0, "xyz"},     {0, ""},       {4, "Bl"},          {14, "M"}};
    for (const Case& c : parsed)
        EXPECT_EQ(ChannelTypeFromName(c.name), c.id) << c.name;
    EXPECT_EQ(ChannelTypeFromName(nullptr), 0u);
}

TEST(ChannelNames, ChannelSetStoredUnderSet)
{
    struct Case
    {
        uint32_t mask;
        const char* text;
    };
    const Case cases[] = {
        {0, ""}, {0x1, "(None)"}, {0x1c, "Red|Green|Blue"}, {(1u << 13) | (1u << 31), "Alpha|(wrong channel id)"}};
    for (const Case& c : cases) {
        SettingsMap store;
        SettingsGroupRW group(&store, QStringLiteral("Blend"));
        WriteChannelSet(c.mask, group);
        EXPECT_TRUE(group.contains(QStringLiteral("Set")));
        EXPECT_EQ(group.value(QStringLiteral("Set")).toString(), QString::fromLatin1(c.text)) << c.mask;
    }
}

TEST(ChannelNames, MapPainterPath)
{
    QPainterPath src;
    src.moveTo(2, 4);
    src.lineTo(6, 8);
    src.cubicTo(QPointF(10, 2), QPointF(12, 6), QPointF(14, 14));

    QPainterPath same;
    MapPainterPath(same, src, ProjectiveMatrix::Identity());
    ASSERT_EQ(same.elementCount(), src.elementCount());
    for (int i = 0; i < src.elementCount(); ++i) {
        EXPECT_EQ(same.elementAt(i).type, src.elementAt(i).type);
        EXPECT_EQ(QPointF(same.elementAt(i)), QPointF(src.elementAt(i)));
    }

    QPainterPath half;
    half.moveTo(100, 100); // appended after what the target holds
    half.lineTo(101, 100);
    ProjectiveMatrix m;
    m.m33 = 2;
    MapPainterPath(half, src, m);
    ASSERT_EQ(half.elementCount(), src.elementCount() + 2);
    for (int i = 0; i < src.elementCount(); ++i)
        EXPECT_EQ(QPointF(half.elementAt(i + 2)), QPointF(src.elementAt(i)) / 2);
}
