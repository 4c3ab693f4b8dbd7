#pragma once

namespace penwhistle {

// The program's version number and the copyright text of its version record.
struct ProgramVersion
{
    int major = 3;
    int minor = 0;
    int revision = 47;
};
inline constexpr ProgramVersion PenwhistleVersion {};
inline constexpr auto PenwhistleCopyright = "Copyright \u00A9 VORNA. All rights reserved.";

} // namespace penwhistle
