#include "platform/ui/PropertyBag.h"

#include <gtest/gtest.h>

using namespace qel;

TEST(PropertyBag, KeysAreFoundWithoutRegardToCaseAndKeepTheirOrder)
{
    PropertyBag bag {{"usecustomcolors", true}, {"Style", 8}};
    EXPECT_TRUE(bag.ReadProperty("USeCustomColors", false).toBool());
    EXPECT_EQ(bag.ReadProperty("STYLE", 3).toInt(), 8);
    EXPECT_EQ(bag.ReadProperty("Caption", "none").toString(), QStringLiteral("none"));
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
