#pragma once

#include "platform/core/Colors.h"
#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/SelectionFormats.h"

#include <QObject>
#include <QTextCharFormat>
#include <functional>
#include <optional>
#include <vector>

namespace qel {

class RichDocument;

// A colour of a document's format as a 0x00BBGGRR number, and back.
OleColor oleOf(QRgb rgb);
QRgb rgbOf(OleColor color);

// A range of a document's text whose formats are read or changed: the user's positions [from, to). An empty range
// holds no characters: its character format is the one typing takes there, which a view's caret keeps (`typing`,
// read and changed there); without one, the format of the character before it is read and nothing is changed.
struct FormatRange
{
    int from = 0;
    int to = 0;
    QTextCharFormat *typing = nullptr;
};

// The document's formats, read and changed by ranges of the user's positions, as character and paragraph states
// and as the rich edit control's format records: a part of the document, which a view asks with its selection.
// Each change is one undo step, after whose undo and redo a view's selection stays as it was. Paragraph formats
// are set in every piece of a paragraph held in pieces.
class RichTextFormatting final : public QObject
{
public:
    explicit RichTextFormatting(RichDocument &document);

    // What read gives for the whole range; no value where it differs between the range's formats.
    template <typename T, typename F> std::optional<T> charValue(const FormatRange &range, F read) const;
    template <typename T, typename F> std::optional<T> paraValue(int from, int to, F read) const;
    void changeChars(const FormatRange &range, const std::function<void(RtfCharState &)> &change);
    // Changes the paragraphs from the one holding `from` to the one holding `to`; a range that ends where a paragraph
    // starts (a triple click) does not take that paragraph in.
    void changeParagraphs(int from, int to, const std::function<void(RtfParaState &)> &change);

    ParaFormat2 paraFormat(int from, int to, std::uint32_t mask) const;
    void setParaFormat(int from, int to, const ParaFormat2 &format);
    CharFormat2 charFormat(const FormatRange &range, std::uint32_t mask) const;
    void setCharFormat(const FormatRange &range, const CharFormat2 &format);

    // The format keys' changes: raised or lowered text set back on the line, all capitals switched, the
    // paragraphs stepped through no list, bullets and the five number kinds.
    void toggleVerticalPosition(const FormatRange &range, VerticalPos position);
    void toggleAllCaps(const FormatRange &range);
    void cycleBulletStyle(int from, int to);
    // Bullets on (with the room a label takes where the paragraph had none) or no list.
    void setBullet(int from, int to, bool on);

    // The indents in twips: where the first line starts (indent), how far the others start after it (hanging) and
    // the right indent; each clamped to 22 inches either way.
    void setIndent(int from, int to, int twips);
    void setHangingIndent(int from, int to, int twips);
    void setRightIndent(int from, int to, int twips);

    // The tab stops of the paragraph holding a position, in twips from the margin, in their order.
    std::vector<int> tabStops(int position) const;
    // Gives the paragraphs of the range these tab stops (each clamped to 0 to 22 inches, at most MaxTabStops), the
    // kinds of those that stay kept.
    void setTabStops(int from, int to, const std::vector<int> &stops);

    // Drops the ranges' formats read so far after a change of the document.
    void forget() { m_rangeFormats.reset(); }

private:
    // The range's distinct formats; gathered again once the range or the document changed.
    const SelectionFormats &rangeFormats(int from, int to) const;
    // The Qt positions of a range of the user's.
    std::pair<QtPosition, QtPosition> documentRange(int from, int to) const;
    QTextCharFormat typingFormat(const FormatRange &range) const;
    QString defaultFontName() const;

    RichDocument &m_document;
    SelectionFormatsReader *m_formatsReader = nullptr;
    mutable std::optional<SelectionFormats> m_rangeFormats;
    mutable QtPosition m_formatsStart {-1};
    mutable QtPosition m_formatsEnd {-1};
};

template <typename T, typename F> std::optional<T> RichTextFormatting::charValue(const FormatRange &range, F read) const
{
    const QString font = defaultFontName();
    if (range.from == range.to)
        return read(charStateOf(typingFormat(range), font));
    std::optional<T> value;
    for (const QTextCharFormat &format : rangeFormats(range.from, range.to).characters) {
        const T current = read(charStateOf(format, font));
        if (value && !(*value == current))
            return std::nullopt;
        value = current;
    }
    if (!value)
        return read(charStateOf(typingFormat(range), font));
    return value;
}

template <typename T, typename F> std::optional<T> RichTextFormatting::paraValue(int from, int to, F read) const
{
    std::optional<T> value;
    for (const QTextBlockFormat &format : rangeFormats(from, to).paragraphs) {
        const T current = read(paraStateOf(format));
        if (value && !(*value == current))
            return std::nullopt;
        value = current;
    }
    return value;
}

} // namespace qel
