// The signature record's "signOpt" text: defaults, a full round trip, and a
// list that lacks fields.
#include "core/KeyedValueList.h"
#include "print/SignParams.h"

#include <gtest/gtest.h>

TEST(SignParams, DefaultsRoundTripAndMissingFields)
{
    const SignParams d;
    EXPECT_FALSE(d.enabled);
    EXPECT_EQ(d.offsetX, 100);
    EXPECT_EQ(d.offsetY, -100);
    EXPECT_EQ(d.text, "ZORPA Sample");

    SignParams p;
    p.enabled = true;
    // Opacity defaults to 100, so reading back 40 shows that the value came from the text and not
    // from the constructor.
    p.opacity = 40;
    p.fontFamily = "DejaVu Sans";
    p.fontSize = 77;
    p.textColor = QColor(10, 20, 30);
    p.outlineColor = QColor(200, 100, 0);
    // The value holds the record's own separators, {=} after a key and {;} between fields, and the
    // parse below must still succeed.
    p.text = "a{;}b{=}c";
    p.imageFile = "/tmp/x.png";
    p.rotation = 2;
    const QString text = SignParamsToText(p);
    EXPECT_TRUE(text.startsWith("name{=}Default{;}version{=}1.1")) << text.toStdString();
    SignParams back;
    ASSERT_TRUE(SignParamsFromText(text, back));
    EXPECT_EQ(back.opacity, 40);
    EXPECT_EQ(back.textColor, QColor(10, 20, 30));
    EXPECT_EQ(back.outlineColor, QColor(200, 100, 0));
    EXPECT_EQ(back.fontSize, 77);
    EXPECT_EQ(back.imageFile, "/tmp/x.png");

    // A list with one field: the rest keeps the defaults.
    Zorpa::KeyedValueList list;
    list.setName("Default");
    list.SetInt(SignKey("kSpS"), 12);
    // A key that is present but unreadable is not treated like a missing one: it overwrites the
    // colour, while the absent outline colour stays white.
    list.SetString(SignKey("kSTC"), "junk");
    SignParams partial;
    partial.fontSize = 1;
    SignParamsFromList(list, partial);
    EXPECT_EQ(partial.fontSize, 12);
    EXPECT_EQ(partial.opacity, 100);
    EXPECT_EQ(partial.textColor, QColor(0, 0, 0, 0)); // unreadable colour text: transparent
    EXPECT_EQ(partial.outlineColor, QColor(255, 255, 255));

    SignParams fromJunk;
    // A value other than the default shows that a failed parse resets the record instead of
    // leaving it as it was.
    fromJunk.opacity = 5;
    EXPECT_FALSE(SignParamsFromText("", fromJunk));
    EXPECT_TRUE(fromJunk == SignParams());
}
