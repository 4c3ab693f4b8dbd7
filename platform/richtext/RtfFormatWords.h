#pragma once

#include "platform/richtext/RtfGroupState.h"

class QString;

namespace qel {

class RtfColorTable;
class RtfFontTable;
class RtfStyleSheet;

// The words that set a group's character and paragraph formats (\b, \fs, \cf, \li, \sl, \tx, \pn…), applied to
// the group's state as the parser meets them. A style's words go through the same.
class RtfFormatWords final
{
public:
    RtfFormatWords(const RtfFontTable &fonts, const RtfColorTable &colors, const RtfStyleSheet &styles)
        : m_fonts(fonts)
        , m_colors(colors)
        , m_styles(styles)
    {
    }

    // False for a word that is none of these.
    bool charWord(RtfGroupState &state, const QString &name, bool hasParam, int param);
    bool paraWord(RtfGroupState &state, const QString &name, bool hasParam, int param);
    // A word of a numbering definition (a \pn group).
    void pnWord(RtfGroupState &state, const QString &name, bool hasParam, int param);
    // The numbering definition is a paragraph property of the enclosing group.
    void finishNumbering(RtfGroupState &state, const RtfGroupState &closing);
    // Gives a character format the font of the number, and makes that the group's font.
    void setFont(RtfGroupState &state, RtfCharState &s, int number);

private:
    void applyStyle(RtfGroupState &state, int number, bool character);
    void applyLineSpacing(RtfGroupState &state, bool multiple);

    const RtfFontTable &m_fonts;
    const RtfColorTable &m_colors;
    const RtfStyleSheet &m_styles;
    int m_lineValue = 0; // \sl, until \slmult tells how it counts
};

} // namespace qel
