#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

namespace qel {
class RichTextBox;
}

namespace penwhistle {

// What the user sees of a document's caret and selection, as the bars and the status line show it. A style,
// font, size or colour without a value is mixed over the selection.
struct SelectionSummary
{
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<bool> strikeThru;
    std::uint16_t alignment = 0; // the paragraph alignment of the selection's first paragraph, Pfa values
    std::optional<bool> bullets; // the paragraphs are numbered or bulleted
    std::optional<QString> fontName;
    std::optional<double> fontSize; // points
    std::optional<std::uint32_t> colour; // 0x00BBGGRR
    int line = 0; // 1-based line of the caret
    int selStart = 0;
    int selLength = 0;

    bool operator==(const SelectionSummary &) const = default;
};

// The summary of a rich text box's selection as it is now.
SelectionSummary summarizeSelection(const qel::RichTextBox &box);

// The status line's position text: "Ln 3    Pos 10    Sel 5 ", without the Sel part for an empty selection.
QString positionStatus(int line, int selStart, int selLength);

// The size box's text: whole sizes without a decimal point, "0" for a selection of several sizes.
QString fontSizeText(std::optional<double> points);

// The elastic table's read-out: the width in inches, up to seven significant digits, + " inches".
QString elasticWidthText(int twips);

} // namespace penwhistle

Q_DECLARE_METATYPE(penwhistle::SelectionSummary)
