#pragma once

#include "platform/richtext/RichTextFormats.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <array>
#include <optional>
#include <utility>

class QTextBlock;
class QTextBlockFormat;
class QTextCharFormat;

namespace qel {

// Vertical position of a character run.
enum class VerticalPos : std::uint8_t { Normal, Super, Sub };

// Character properties as RTF names them; the one truth between Qt's formats, the reader and the writer.
struct RtfCharState
{
    QString font = defaultFontName();
    int halfPoints = 24;
    std::optional<QRgb> color; // none = automatic
    std::optional<QRgb> highlight; // none = automatic
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool caps = false;
    bool protect = false;
    UnderlineKind underline = UnderlineKind::None;
    VerticalPos vpos = VerticalPos::Normal;
    int offsetTwips = 0;
    int charset = -1; // the font's character set; -1: the usual one for its name
    int style = -1; // the character style of the style sheet (\csN), -1 for none

    bool operator==(const RtfCharState &) const = default;
};

// The character set a font has unless a document names another: the symbol set for symbol fonts, else ANSI.
int usualCharset(const QString &fontName);
// One font of a font table: its name and character set (-1 taken as the usual one) in one text.
QString fontKey(const QString &name, int charset);
std::pair<QString, int> fontOfKey(const QString &key);

// Paragraph properties in twips as RTF names them.
struct RtfParaState
{
    int align = 0; // 0 left, 1 right, 2 centre, 3 justify
    int li = 0;
    int fi = 0;
    int ri = 0;
    int sb = 0;
    int sa = 0;
    int lineRule = 0; // bLineSpacingRule
    int lineSpacing = 0; // dyLineSpacing
    QList<int> tabs;
    QList<int> tabKinds; // per tab: alignment (0 left, 1 centre, 2 right, 3 decimal) | leader << 4
    int numbering = 0; // wNumbering
    int numberingStart = 1;
    int numberingStyle = 0;
    int numberingTab = 0;
    bool pageBreakBefore = false;
    bool contextualSpace = false; // no space before or after beside a paragraph of the same style (\contextualspace)
    bool bottomRule = false; // a line below the paragraph across its width (\brdrb)
    std::optional<QRgb> background; // the paragraph's background across its width (\cbpat)
    // the direction the paragraph runs in (\rtlpar, \ltrpar), its alignment staying as written; a paragraph that says
    // none runs as its text begins
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    int listLevel = 0; // 0 to 8
    bool ownAffixes = false; // the texts around the number are numberBefore and numberAfter, not the style's
    QString numberBefore;
    QString numberAfter;
    QString bullet; // a bullet other than the usual one
    QString bulletFont;
    int style = -1; // the paragraph style of the style sheet (\sN), -1 for none
    int lineTwips = 0; // a spacing in lines (rule 5, or 0 to 2 from \slmult1) exactly as \sl gave it
    QString section; // the words of the section the paragraph begins
    int sectionBreak = 0; // a number of the section break before the paragraph, 0 for none
    int columnBreak = 0; // a number of the column break before the paragraph, 0 for none
    QString frame; // the words that place the paragraph in a frame of its own, as read (shown in the text's flow)

    bool operator==(const RtfParaState &) const = default;
};

// Texts before and after a number for a numbering style (wNumberingStyle: the suffix kind 1 to 4 in the high
// byte, as item × 256 − 1).
std::pair<QString, QString> numberingAffixes(int style);
// The numbering style whose texts these are, or -1 when none has them.
int numberingStyleOf(const QString &before, const QString &after);
// The texts around the number of a paragraph.
std::pair<QString, QString> affixesOf(const RtfParaState &para);
// A number written in a numbering kind (wNumbering 2 to 6; other kinds as numbers).
QString numberText(int numbering, int number);
// A spacing in lines of \slN\slmult1 as the rich edit control keeps it: single, one and a half and double are
// rules of their own (also when a value only rounds to them), others rule 5 in twentieths of a line.
struct LineSpacingRule
{
    int rule = 0;
    int spacing = 0;
};
LineSpacingRule multipleLineSpacing(int twips);
// The usual bullet, and the font it is written in.
inline constexpr char16_t UsualBullet = 0x00B7;
inline constexpr auto UsualBulletFont = "Symbol";

// The labels of numbered and bulleted paragraphs, given in document order. A paragraph continues the count of
// the closest paragraph before it at its level when both number alike (kind, start and texts) and no paragraph
// without numbering came between; deeper levels start again after a paragraph of a higher one. Otherwise it
// starts at its own start value.
class ListNumbering final
{
public:
    // The number of the paragraph (0 for bullets and paragraphs without numbering) and its label (a bullet as
    // kept: "•" for the usual one).
    std::pair<int, QString> next(const RtfParaState &para);
    // Gives the paragraph the start value that makes its number the given one, then takes it like next().
    void fit(RtfParaState &para, int number);

    bool operator==(const ListNumbering &) const = default;

private:
    struct Level
    {
        RtfParaState format;
        int number = 0;
        bool operator==(const Level &) const = default;
    };
    static bool alike(const RtfParaState &a, const RtfParaState &b);
    std::array<std::optional<Level>, 9> m_levels;
};

constexpr double TwipsPerLayoutPixel = 15.0;

// A table cell's width when a row gives none, in twips; a row's gap between cells when it gives none (none: the
// cells' text stands at their edges, as other word processors place it).
constexpr int DefaultCellTwips = 1440;
constexpr int NoRowGap = -1;

// The font a format names as the document gave it, which the family the format is laid out in may stand in for
// (layoutFamily); the default font where it names none.
QString fontNameOf(const QTextCharFormat &format, const QString &defaultFont = QString::fromLatin1(DefaultFontName));
RtfCharState charStateOf(const QTextCharFormat &format, const QString &defaultFont = QString::fromLatin1(DefaultFontName),
                         double defaultPoints = DefaultFontPoints);
// Every property set explicitly, so that a run keeps its look wherever it is inserted.
QTextCharFormat charFormatOf(const RtfCharState &state);
// Sets the key of the format's fields and kept groups (RtfProp::ListsKey) after they changed.
void setListsKey(QTextCharFormat &format);

RtfParaState paraStateOf(const QTextBlockFormat &format);
// The format of a paragraph's list label, on screen, on paper and in the file alike: its first run of text's (not a
// picture's or a marker's), or, without one, its first picture's or marker's, and in an empty paragraph its end's.
QTextCharFormat listLabelFormat(const QTextBlock &block);
// Keeps the exact twips as properties and sets Qt's layout values from them.
// labelEnd: where a numbered paragraph's label, as drawn, ends (twips from the margin, with the room of a blank after
// it); 0 for a label that is not measured.
void applyParaState(QTextBlockFormat &format, const RtfParaState &state, int labelEnd = 0);
// Where the first line's text starts on a numbered paragraph: after the label at the first-line indent, at least the
// numbering tab further, and not before the paragraph's own indent (a hanging label). A label left no room at all
// (no numbering tab, no hanging indent) is followed by a tab to the next default tab stop, as the tab after a written
// label would, rather than drawn over the text; so is a label that ends past where the text would start (labelEnd,
// as applyParaState takes it): the text goes on to the next tab stop after it, as in other word processors.
int numberedTextStart(const RtfParaState &state, int labelEnd = 0);

} // namespace qel
