#pragma once

#include <QString>
#include <QTextFormat>

#include <array>
#include <cstdint>

namespace qel {

// Paragraph format record of the rich edit control (only the fields the programs read or set).
namespace Pfm {
constexpr std::uint32_t StartIndent = 0x1;
constexpr std::uint32_t RightIndent = 0x2;
constexpr std::uint32_t Offset = 0x4;
constexpr std::uint32_t Alignment = 0x8;
constexpr std::uint32_t TabStops = 0x10;
constexpr std::uint32_t Numbering = 0x20;
constexpr std::uint32_t SpaceBefore = 0x40;
constexpr std::uint32_t SpaceAfter = 0x80;
constexpr std::uint32_t LineSpacing = 0x100;
constexpr std::uint32_t NumberingStart = 0x8000;
constexpr std::uint32_t NumberingStyle = 0x2000;
constexpr std::uint32_t NumberingTab = 0x4000;
} // namespace Pfm

namespace Pfa {
constexpr std::uint16_t Left = 1;
constexpr std::uint16_t Right = 2;
constexpr std::uint16_t Center = 3;
constexpr std::uint16_t Justify = 4;
} // namespace Pfa

constexpr int MaxTabStops = 32;

struct ParaFormat2
{
    std::uint32_t cbSize = 188;
    std::uint32_t dwMask = 0;
    std::uint16_t wNumbering = 0;
    std::uint16_t wEffects = 0;
    std::int32_t dxStartIndent = 0;
    std::int32_t dxRightIndent = 0;
    std::int32_t dxOffset = 0;
    std::uint16_t wAlignment = 0;
    std::int16_t cTabCount = 0;
    std::array<std::int32_t, MaxTabStops> rgxTabs{};
    std::int32_t dySpaceBefore = 0;
    std::int32_t dySpaceAfter = 0;
    std::int32_t dyLineSpacing = 0;
    std::uint8_t bLineSpacingRule = 0;
    std::uint16_t wNumberingStart = 0;
    std::uint16_t wNumberingStyle = 0;
    std::uint16_t wNumberingTab = 0;

    bool operator==(const ParaFormat2 &) const = default;
};

// Character format record of the rich edit control.
namespace Cfm {
constexpr std::uint32_t Bold = 0x1;
constexpr std::uint32_t Italic = 0x2;
constexpr std::uint32_t Underline = 0x4;
constexpr std::uint32_t StrikeOut = 0x8;
constexpr std::uint32_t Protected = 0x10;
constexpr std::uint32_t Color = 0x40000000;
constexpr std::uint32_t Size = 0x80000000;
constexpr std::uint32_t Face = 0x20000000;
constexpr std::uint32_t Offset = 0x10000000;
constexpr std::uint32_t Charset = 0x08000000;
constexpr std::uint32_t BackColor = 0x04000000;
constexpr std::uint32_t UnderlineType = 0x00800000;
constexpr std::uint32_t Weight = 0x00400000;
constexpr std::uint32_t AllCaps = 0x80;
constexpr std::uint32_t Superscript = 0x00030000; // CFM_SUPERSCRIPT and CFM_SUBSCRIPT share the mask
} // namespace Cfm

namespace Cfe {
constexpr std::uint32_t Bold = 0x1;
constexpr std::uint32_t Italic = 0x2;
constexpr std::uint32_t Underline = 0x4;
constexpr std::uint32_t StrikeOut = 0x8;
constexpr std::uint32_t Protected = 0x10;
constexpr std::uint32_t AutoColor = 0x40000000;
constexpr std::uint32_t AutoBackColor = 0x04000000;
constexpr std::uint32_t AllCaps = 0x80;
constexpr std::uint32_t Subscript = 0x00010000;
constexpr std::uint32_t Superscript = 0x00020000;
} // namespace Cfe

// Underline kinds, numbered as the rich edit control numbers them (bUnderlineType).
enum class UnderlineKind : std::uint8_t {
    None = 0,
    Single = 1,
    Word = 2,
    Double = 3,
    Dotted = 4,
    Dash = 5,
    DashDot = 6,
    DashDotDot = 7,
    Wave = 8,
    Thick = 9,
};

struct CharFormat2
{
    std::uint32_t cbSize = 84;
    std::uint32_t dwMask = 0;
    std::uint32_t dwEffects = 0;
    std::int32_t yHeight = 0; // twips
    std::int32_t yOffset = 0; // twips, positive raises
    std::uint32_t crTextColor = 0; // 0x00BBGGRR
    std::uint8_t bCharSet = 0;
    QString szFaceName;
    std::uint16_t wWeight = 0;
    std::uint32_t crBackColor = 0;
    std::uint8_t bUnderlineType = 0;

    bool operator==(const CharFormat2 &) const = default;
};

// Exact values kept on Qt's formats, so that what was read or set is what is written and answered.
namespace RtfProp {
// character formats
constexpr int Underline = QTextFormat::UserProperty + 1; // UnderlineKind
constexpr int OffsetTwips = QTextFormat::UserProperty + 2;
constexpr int Protected = QTextFormat::UserProperty + 3;
// paragraph formats (twips)
constexpr int LeftIndent = QTextFormat::UserProperty + 10; // \li
constexpr int FirstIndent = QTextFormat::UserProperty + 11; // \fi
constexpr int RightIndent = QTextFormat::UserProperty + 12; // \ri
constexpr int SpaceBefore = QTextFormat::UserProperty + 13;
constexpr int SpaceAfter = QTextFormat::UserProperty + 14;
constexpr int LineRule = QTextFormat::UserProperty + 15; // bLineSpacingRule
constexpr int LineSpacing = QTextFormat::UserProperty + 16; // dyLineSpacing
constexpr int Tabs = QTextFormat::UserProperty + 17; // QList<int> of twips
constexpr int TabKinds = QTextFormat::UserProperty + 18; // QList<int>: alignment | leader << 4
constexpr int Numbering = QTextFormat::UserProperty + 19; // wNumbering
constexpr int NumberingStart = QTextFormat::UserProperty + 20;
constexpr int NumberingStyle = QTextFormat::UserProperty + 21;
constexpr int NumberingTab = QTextFormat::UserProperty + 22;
constexpr int PageBreakBefore = QTextFormat::UserProperty + 23;
// no space before or after the paragraph beside one of the same style (a bool, only where set)
constexpr int ContextualSpace = QTextFormat::UserProperty + 91;
// the cells of a row of a table shown as paragraphs (NestRow below): right boundary, and on the first the row's words
// as a table's format keeps them (TableRows)
constexpr int CellX = QTextFormat::UserProperty + 30;
// embedded pictures and objects
constexpr int PictKind = QTextFormat::UserProperty + 40; // "pngblip" or "jpegblip"
constexpr int PictData = QTextFormat::UserProperty + 41; // QByteArray
constexpr int PictWidth = QTextFormat::UserProperty + 42; // \picw
constexpr int PictHeight = QTextFormat::UserProperty + 43; // \pich
constexpr int PictGoalWidth = QTextFormat::UserProperty + 44; // twips
constexpr int PictGoalHeight = QTextFormat::UserProperty + 45;
constexpr int Verbatim = QTextFormat::UserProperty + 46; // a group kept as read ({\object…}, other pictures)
// fonts: the character set named with the font (-1: the usual one for its name)
constexpr int Charset = QTextFormat::UserProperty + 4;
// the font's name as the document gives it, in plain text: Qt finds a format among those a document has by a hash
// that leaves font family lists out, so without it every distinct font of a document would be compared with all the
// others; and a font that is not installed is laid out in another family (layoutFamily), while the name is kept
constexpr int FontName = QTextFormat::UserProperty + 5;
// lists (paragraph formats): level 0 to 8, texts around the number where the numbering style does not give them,
// and a bullet other than the usual one with its font
constexpr int ListLevel = QTextFormat::UserProperty + 24;
constexpr int NumberBefore = QTextFormat::UserProperty + 25; // QString, only with OwnAffixes
constexpr int NumberAfter = QTextFormat::UserProperty + 26;
constexpr int OwnAffixes = QTextFormat::UserProperty + 27;
constexpr int Bullet = QTextFormat::UserProperty + 28;
constexpr int BulletFont = QTextFormat::UserProperty + 29;
// table cells (on a cell's format, which is also the mark format of its first paragraph): borders (QStringList top,
// left, bottom, right: "style width colour"), background, shading in hundredths of a percent with its pattern
// colour, vertical alignment (0 top, 1 centre, 2 bottom)
constexpr int CellBorders = QTextFormat::UserProperty + 33;
constexpr int CellBackground = QTextFormat::UserProperty + 34; // QRgb
constexpr int CellShading = QTextFormat::UserProperty + 35;
constexpr int CellPatternColor = QTextFormat::UserProperty + 36; // QRgb
constexpr int CellVAlign = QTextFormat::UserProperty + 37;
// a cell's inner space as the file gives it in twips (\clpadl, \clpadt, \clpadr, \clpadb with the twips unit):
// QList<int> left, top, right, bottom, -1 where it gives none
constexpr int CellPadding = QTextFormat::UserProperty + 90;
// on a table's format: its rows' words and cell boundaries (tableRowsText). A cell's format holds its table's number,
// so only what cells share stays on them: the cells of a table that look alike then share one format, and tables
// defined alike one table format
constexpr int TableRows = QTextFormat::UserProperty + 85;
// kept groups: on a marker, its groups (QStringList of serialized KeptRtf) and its MarkerKind; on the text of a
// field's result, the fields it lies in, outermost first (QStringList of "id" + U+001C + serialized instruction);
// on the root frame, the document-wide groups written after the colour table
constexpr int Kept = QTextFormat::UserProperty + 50;
constexpr int MarkerKind = QTextFormat::UserProperty + 51;
constexpr int Fields = QTextFormat::UserProperty + 52;
constexpr int DocumentHead = QTextFormat::UserProperty + 53;
// on the root frame: what the document's font table says of its fonts besides their names (documentFontHints)
constexpr int FontTableHints = QTextFormat::UserProperty + 88;
// the fields and kept groups once more as a plain text: Qt finds a format among those a document has by a hash that
// leaves lists of texts out, so without it every link or marker of a document would be compared with all the others
constexpr int ListsKey = QTextFormat::UserProperty + 54;
// tables nested deeper than MaxLaidOutTableDepth, shown as paragraphs of the deepest cell laid out as a table: on
// each of their paragraphs the depth of the table it belongs to; on a cell's last paragraph a number of its own
// (a paragraph split in two leaves the number on both, and only the second ends the cell), and where it ends a row,
// the row's cell formats (QList<QTextFormat>, with CellX and the row's words as on a table's cells, and each cell's
// vertical merge mark)
constexpr int NestDepth = QTextFormat::UserProperty + 70;
constexpr int NestCellEnd = QTextFormat::UserProperty + 71;
constexpr int NestRow = QTextFormat::UserProperty + 72;
constexpr int CellVMerge = QTextFormat::UserProperty + 73;
// a paragraph held as several blocks (ParagraphPieces.h): a number of the paragraph's own, and where the piece
// stands in it (a double: 0 for the first piece, a piece put between two takes a place between theirs)
constexpr int PieceOf = QTextFormat::UserProperty + 74;
constexpr int PiecePlace = QTextFormat::UserProperty + 75;
// styles of the document's style sheet: a paragraph's (\sN) on its block, a run's (\csN) on its characters
constexpr int ParaStyle = QTextFormat::UserProperty + 76;
constexpr int CharStyle = QTextFormat::UserProperty + 77;
// the exact twips of a line spacing in lines (\slN\slmult1), which LineSpacing holds in twentieths of a line
constexpr int LineTwips = QTextFormat::UserProperty + 78;
// a paragraph that begins a section after a break: the section's words as read, and a number of the break's own
// (a paragraph split in two leaves the number on both, and only the first begins the section); a paragraph after
// a column break, with a number of its own likewise
constexpr int SectionWords = QTextFormat::UserProperty + 79;
constexpr int SectionBreak = QTextFormat::UserProperty + 80;
constexpr int ColumnBreak = QTextFormat::UserProperty + 81;
// a paragraph placed in a frame of its own (\absw, \pvpara, \posx…): the words that place it, kept as read
constexpr int FrameWords = QTextFormat::UserProperty + 120;
// the destinations inside a picture (its shape properties, its id), kept as read
constexpr int PictGroups = QTextFormat::UserProperty + 82;
// on the root frame: the document's page and layout words (\paperw, \margl…), and the first section's words
constexpr int DocumentWords = QTextFormat::UserProperty + 83;
constexpr int FirstSection = QTextFormat::UserProperty + 84;
} // namespace RtfProp

// The object type of a kept group's marker in the text.
constexpr int MarkerObjectType = QTextFormat::UserObject + 1;

// The deepest table nesting built as Qt tables. Qt lays a nested table out again for each level around it, so the
// cost doubles with each level; at four levels a table of a few cells with a few lines each still lays out in a
// few tens of milliseconds. Deeper tables are shown as paragraphs and written back as the tables they were.
constexpr int MaxLaidOutTableDepth = 4;

// Defaults of a new document.
constexpr auto DefaultFontName = "Times New Roman";
// The same as one string that all who take it share: the reader gives it to every run of a document's default font.
inline QString defaultFontName()
{
    static const QString name = QString::fromLatin1(DefaultFontName);
    return name;
}
constexpr double DefaultFontPoints = 12.0;
constexpr int DefaultTabTwips = 720;

} // namespace qel
