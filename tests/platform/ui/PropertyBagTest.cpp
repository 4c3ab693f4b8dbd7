/*
 * Checks PropertyBag: keys are looked up without regard to case, and writing an existing key keeps
 * its first spelling and its place in the order. A write whose value equals the given default adds
 * nothing. The typed reads convert stored text and return the default when the key is absent or
 * the text does not convert.
 */
#include "platform/ui/PropertyBag.h"

#include <gtest/gtest.h>

using namespace qel;

TEST(PropertyBag, KeysAreFoundWithoutRegardToCaseAndKeepTheirOrder)
{
    PropertyBag bag {{"usecustomcolors", true}, {"Style", 8}};
    EXPECT_TRUE(bag.ReadProperty("USeCustomColors", false).toBool());
    EXPECT_EQ(bag.ReadProperty("STYLE", 3).toInt(), 8);
    EXPECT_EQ(bag.ReadProperty("Caption", "none").toString(), QStringLiteral("none"));
    // "style" updates the entry stored as "Style"; it does not add a second key.
    bag.WriteProperty("style", 2);
    EXPECT_EQ(bag.keys(), (QStringList {"usecustomcolors", "Style"}));
    EXPECT_EQ(bag.ReadProperty("Style").toInt(), 2);
}

TEST(PropertyBag, AValueEqualToItsDefaultIsNotWritten)
{
    PropertyBag bag;
    bag.WriteProperty("IconSize", 16, 16);
    bag.WriteProperty("Style", 0, 3);
    bag.WriteProperty("Caption", QString(), QString());
    EXPECT_EQ(bag.keys(), (QStringList {"Style"}));
}

TEST(PropertyBag, TypedReadsConvertOrFallBackToTheDefault)
{
    const PropertyBag bag {{"Size", "12"}, {"Bad", "twelve"}, {"On", "True"}, {"Off", "0"}, {"Odd", "maybe"},
        {"Colour", PropertyBag::colorValue(0x8000000F)}};
    EXPECT_EQ(bag.ReadInt("size", 3), 12);
    EXPECT_EQ(bag.ReadInt("Bad", 3), 3);
    EXPECT_EQ(bag.ReadInt("Absent", 3), 3);
    EXPECT_TRUE(bag.ReadBool("On", false));
    EXPECT_FALSE(bag.ReadBool("Off", true));
    // "maybe" is neither true nor false, so the read keeps the default, here true.
    EXPECT_TRUE(bag.ReadBool("Odd", true));
    EXPECT_FALSE(bag.ReadBool("Absent", false));
    EXPECT_EQ(bag.ReadColor("Colour", 0), 0x8000000Fu);
    // The text "12" converts to a colour value of 12.
    EXPECT_EQ(bag.ReadColor("Size", 0), 12u);
    EXPECT_EQ(bag.ReadColor("Bad", 0x123), 0x123u);
}
