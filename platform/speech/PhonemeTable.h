#pragma once

#include <QString>
#include <cstdint>

namespace qel::speech {

// Numbers for a phoneme that the engine names by its mnemonic ("h", "oU", "3:").
struct PhoneInfo
{
    int16_t phoneId = 0; // the American English phone numbers (7 silence, 10 "aa" ... 49 "zh"); 0 unknown
    int32_t visemeId = 0; // the 22 mouth shapes, 0 silence ... 21 "p b m"
    int32_t feature = 0; // 1 when the phoneme carries stress

    bool operator==(const PhoneInfo &) const = default;
};

namespace PhoneFeature {
constexpr int32_t None = 0;
constexpr int32_t Stressed = 1;
} // namespace PhoneFeature

PhoneInfo phoneInfo(const QString &mnemonic);

} // namespace qel::speech
