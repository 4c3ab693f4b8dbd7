#pragma once

#include "platform/richtext/RichTextFormats.h"

#include <QList>
#include <QRgb>
#include <QString>

#include <optional>

class QTextBlockFormat;
class QTextCharFormat;

namespace qel {

// Vertical position of a character run.
enum class VerticalPos : std::uint8_t { Normal, Super, Sub };

// Character properties as RTF names them; the one truth between Qt's formats, the reader and the writer.
struct RtfCharState
{
    QString font = QString::fromLatin1(DefaultFontName);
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

    bool operator==(const RtfCharState &) const = default;
};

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

    bool operator==(const RtfParaState &) const = default;
};

constexpr double TwipsPerLayoutPixel = 15.0;

RtfCharState charStateOf(const QTextCharFormat &format, const QString &defaultFont = QString::fromLatin1(DefaultFontName),
                         double defaultPoints = DefaultFontPoints);
// Every property set explicitly, so that a run keeps its look wherever it is inserted.
QTextCharFormat charFormatOf(const RtfCharState &state);

RtfParaState paraStateOf(const QTextBlockFormat &format);
// Keeps the exact twips as properties and sets Qt's layout values from them.
void applyParaState(QTextBlockFormat &format, const RtfParaState &state);

} // namespace qel
