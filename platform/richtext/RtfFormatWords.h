#pragma once

#include "platform/richtext/RtfGroupState.h"

#include <QString>
#include <optional>
#include <utility>

namespace qel {

// The words of formats both ways: those the reader takes (through the word table, RtfWordTable), and those the
// writer writes (the first word of each).

// Several words name one underline kind; the first of a kind is the one written.
inline constexpr std::pair<UnderlineKind, const char *> UnderlineWords[] = {
    {UnderlineKind::None, "ulnone"},
    {UnderlineKind::Single, "ul"},
    {UnderlineKind::Word, "ulword"},
    {UnderlineKind::Word, "ulw"},
    {UnderlineKind::Double, "uldb"},
    {UnderlineKind::Dotted, "uld"},
    {UnderlineKind::Dash, "uldash"},
    {UnderlineKind::Dash, "ulldash"},
    {UnderlineKind::DashDot, "uldashd"},
    {UnderlineKind::DashDotDot, "uldashdd"},
    {UnderlineKind::Wave, "ulwave"},
    {UnderlineKind::Wave, "ulhwave"},
    {UnderlineKind::Wave, "ululdbwave"},
    {UnderlineKind::Thick, "ulth"},
    {UnderlineKind::Thick, "ulthd"},
    {UnderlineKind::Thick, "ulthdash"},
    {UnderlineKind::Thick, "ulthdashd"},
    {UnderlineKind::Thick, "ulthdashdd"},
};

// Paragraph alignments (0 left, 1 right, 2 centred, 3 justified); distributed text is read as justified.
inline constexpr std::pair<int, const char *> AlignmentWords[]
    = {{0, "ql"}, {1, "qr"}, {2, "qc"}, {3, "qj"}, {3, "qd"}};

// Numbering kinds (wNumbering), with their word in a numbering definition and the number format of a list level
// that shows them.
struct NumberingKind
{
    int numbering;
    const char *word; // in a numbering definition (bullets have \pnlvlblt, which also sets the level)
    int nfc; // of a list level
};
inline constexpr NumberingKind NumberingKinds[] = {
    {1, nullptr, 23},
    {2, "pndec", 0},
    {3, "pnlcltr", 4},
    {4, "pnucltr", 3},
    {5, "pnlcrm", 2},
    {6, "pnucrm", 1},
};

// An underline kind's word.
QString underlineWord(UnderlineKind kind);
// A paragraph alignment's word.
QString alignmentWord(int align);
// A numbering kind's (wNumbering 2 to 6) word in a numbering definition ("\pndec").
QString numberingWord(int numbering);
// Whether a word places a paragraph in a frame of its own: its size, position, wrapping and distance from the text.
bool isFrameWord(QLatin1String name);
// The number format of a list level (\levelnfc) that shows a numbering kind (1 for bullets), and the kind a
// format shows.
int levelNfcOf(int numbering);
int numberingOfLevelNfc(int nfc);

class RtfColorTable;
class RtfFontTable;
class RtfStyleSheet;
struct RtfWord;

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
    bool charWord(RtfGroupState &state, const RtfWord &word, bool hasParam, int param);
    bool paraWord(RtfGroupState &state, const RtfWord &word, bool hasParam, int param);
    // A word of a numbering definition (a \pn group).
    void pnWord(RtfGroupState &state, const RtfWord &word, bool hasParam, int param);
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
