#pragma once

#include "platform/richtext/RtfGroupState.h"

#include <QString>

#include <optional>

namespace qel {

// The words of formats both ways: those the reader takes, and those the writer writes (the first word of each).
// An underline kind's word, and the kind of a word.
QString underlineWord(UnderlineKind kind);
std::optional<UnderlineKind> underlineOfWord(const QString &name);
// A paragraph alignment's word (0 left, 1 right, 2 centred, 3 justified), and the alignment of a word or -1.
QString alignmentWord(int align);
int alignmentOfWord(const QString &name);
// A numbering kind's (wNumbering 2 to 6) word in a numbering definition ("\pndec"), and the kind of a word or 0.
QString numberingWord(int numbering);
int numberingOfWord(const QString &name);
// The number format of a list level (\levelnfc) that shows a numbering kind (1 for bullets), and the kind a
// format shows.
int levelNfcOf(int numbering);
int numberingOfLevelNfc(int nfc);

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
