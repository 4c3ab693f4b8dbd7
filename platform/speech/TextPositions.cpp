/*
 * Builds a table of each code point's UTF-16 offset, ending with the text's length, so offsetOf
 * clamps a 1-based position into it and lengthOf subtracts two lookups.
 */
#include "platform/speech/TextPositions.h"

#include <algorithm>

namespace qel::speech {

TextPositions::TextPositions(const QString &text)
    : m_textLength(static_cast<int32_t>(text.size()))
{
    m_offsets.reserve(text.size() + 1);
    for (int32_t i = 0; i < m_textLength; ++i) {
        m_offsets.push_back(i);
        // A valid surrogate pair is one code point, so its low half gets no entry; for example,
        // "a😀b" gives 0, 1, 3 and then 4.
        if (text.at(i).isHighSurrogate() && i + 1 < m_textLength && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    m_offsets.push_back(m_textLength);
}

int32_t TextPositions::offsetOf(int codePointPosition) const
{
    // Positions of 0 or below give 0, and positions past the end give the final entry, which is
    // the text's length.
    const auto index = std::clamp<qsizetype>(codePointPosition - 1, 0, qsizetype(m_offsets.size()) - 1);
    return m_offsets[index];
}

int32_t TextPositions::lengthOf(int codePointPosition, int length) const
{
    // A negative length counts as zero, so it gives 0.
    return offsetOf(codePointPosition + std::max(length, 0)) - offsetOf(codePointPosition);
}

} // namespace qel::speech
