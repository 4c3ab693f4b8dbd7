// The rich text tests lay documents out with the fonts the programs map at their start.
#include "platform/ui/Fonts.h"

#include <gtest/gtest.h>

namespace {

class ProgramFonts final : public ::testing::Environment
{
public:
    void SetUp() override { qel::mapSystemFonts(); }
};

const auto *const programFonts = ::testing::AddGlobalTestEnvironment(new ProgramFonts);

} // namespace
