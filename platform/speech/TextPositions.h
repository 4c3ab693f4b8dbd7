#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace qel::speech {

// Converts the engine's character positions (code points, counted from 1) into 0-based UTF-16 offsets into
// the text as given, so that a position selects the same character in a text box.
class TextPositions
{
public:
    explicit TextPositions(const QString &text);

    // UTF-16 offset of the code point at the 1-based position; positions past the end give the text's length.
    int32_t offsetOf(int codePointPosition) const;
    // UTF-16 length of `length` code points starting at the 1-based position.
    int32_t lengthOf(int codePointPosition, int length) const;
    int32_t textLength() const { return m_textLength; }

private:
    std::vector<int32_t> m_offsets; // UTF-16 offset of each code point, and the text's length at the end
    int32_t m_textLength = 0;
};

} // namespace qel::speech
