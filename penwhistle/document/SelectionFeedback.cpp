/*
 * Turns a rich text box's current selection into the values the bars and status line display, and
 * formats the position, size and width read-outs as text. summarizeSelection only reads the box;
 * the three text functions are pure and work on plain numbers.
 */
#include "penwhistle/document/SelectionFeedback.h"

#include "platform/core/Twips.h"
#include "platform/richtext/RichTextBox.h"

namespace penwhistle {

SelectionSummary summarizeSelection(const qel::RichTextBox &box)
{
    SelectionSummary summary;
    summary.bold = box.SelBold();
    summary.italic = box.SelItalic();
    summary.underline = box.SelUnderline();
    summary.strikeThru = box.SelStrikeThru();
    summary.alignment = box.paraFormat(qel::Pfm::Alignment).wAlignment;
    // bullets stays unset unless SelBullet() tests true; its value is then whether the paragraph
    // numbering field is non-zero.
    if (box.SelBullet())
        summary.bullets = box.paraFormat(qel::Pfm::Numbering).wNumbering != 0;
    summary.fontName = box.SelFontName();
    summary.fontSize = box.SelFontSize();
    summary.colour = box.SelColor();
    summary.selStart = box.SelStart();
    summary.selLength = box.SelLength();
    // Adding 1 to the line that GetLineFromChar gives yields the 1-based line that the header
    // declares.
    summary.line = box.GetLineFromChar(summary.selStart) + 1;
    return summary;
}

QString positionStatus(int line, int selStart, int selLength)
{
    QString text = QStringLiteral("Ln %1    Pos %2").arg(line).arg(selStart);
    if (selLength != 0)
        text += QStringLiteral("    Sel %1").arg(selLength);
    return text + u' ';
}

QString fontSizeText(std::optional<double> points)
{
    // a selection of several sizes shows an empty box, as the name box does for several fonts: no size is 0 points
    if (!points)
        return QString();
    return QString::number(*points, 'g', 7);
}

QString elasticWidthText(int twips)
{
    // At 1440 twips to the inch, 2160 twips gives "1.5 inches"; the 'g' format drops trailing
    // zeros, so 1440 gives "1 inches".
    return QString::number(double(twips) / qel::TwipsPerInch, 'g', 7) + QStringLiteral(" inches");
}

} // namespace penwhistle
