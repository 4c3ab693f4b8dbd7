/*
 * Checks webEngineFlags: the flags given keep their place and order, and the suite's own flags are
 * added after them only when missing. Which zygote flag is added depends on whether the sandbox is
 * disabled, either by the caller or by a --no-sandbox flag among those given.
 */
#include "platform/web/WebEngineSetup.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using qel::webEngineFlags;

namespace {

QStringList flags(const char *text)
{
    // Empty parts are skipped, so "" gives an empty list instead of a list holding one empty
    // string.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(WebEngineFlags, TheGivenFlagsComeFirstAndTheSuitesFlagsAreAddedOnce)
{
    struct Case
    {
        const char *name;
        const char *given;
        bool sandboxDisabled;
        const char *expected;
    };
    const Case cases[] = {
        {"nothing given, sandboxed", "", false, "--process-per-site --disable-gpu --no-unsandboxed-zygote"},
        {"nothing given, no sandbox", "", true, "--process-per-site --disable-gpu --no-zygote"},
        {"the user's flags stay in front", "--lang=id --disable-gpu", false,
            "--lang=id --disable-gpu --process-per-site --no-unsandboxed-zygote"},
        {"no sandbox asked for by a flag", "--no-sandbox", false,
            "--no-sandbox --process-per-site --disable-gpu --no-zygote"},
        {"everything given already", "--no-zygote --disable-gpu --process-per-site", true,
            "--no-zygote --disable-gpu --process-per-site"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(webEngineFlags(flags(c.given), c.sandboxDisabled), flags(c.expected));
    }
}
