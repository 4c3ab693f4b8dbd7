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
    void forget();
    // How many formats have been read as states so far: each distinct format of a range once, however many of its
    // values are asked.
    int statesRead() const { return m_statesRead; }
    // The paragraphs the ranges' formats have been gathered over, besides those gathered ahead from the event loop
    // (whether that is still going on).
    qint64 paragraphsGathered() const { return m_formatsReader->paragraphsGathered(); }
    bool isGatheringAhead() const { return m_formatsReader->isGatheringAhead(); }

private:
    // The states of distinct formats, each read once however many values are asked of them.
    struct RangeStates
    {
        std::vector<RtfCharState> characters;
        std::vector<RtfParaState> paragraphs;
    };

    // The range's distinct formats; gathered again once the range or the document changed.
    const SelectionFormats &rangeFormats(int from, int to) const;
    const RangeStates &rangeStates(int from, int to) const;
    // The states of every character and paragraph format the document holds, where they are few: what they all
    // agree on holds for any range, which is then not gone over paragraph by paragraph (a whole document of
    // hundreds of thousands of paragraphs).
    const RangeStates *documentStates() const;
    // The value read gives for every state; none where they differ or there are none.
    template <typename T, typename S, typename F>
    static std::optional<T> agreedValue(const std::vector<S> &states, F read);
    // The Qt positions of a range of the user's.
    std::pair<QtPosition, QtPosition> documentRange(int from, int to) const;
    QTextCharFormat typingFormat(const FormatRange &range) const;
    QString defaultFontName() const;

    RichDocument &m_document;
    SelectionFormatsReader *m_formatsReader = nullptr;
    mutable std::optional<SelectionFormats> m_rangeFormats;
    mutable std::optional<RangeStates> m_rangeStates;
    mutable std::optional<RangeStates> m_documentStates;
    mutable qsizetype m_documentFormatCount = -1;
    mutable QString m_rangeStatesFont;
    mutable QString m_documentStatesFont;
    mutable int m_statesRead = 0;
    mutable QtPosition m_formatsStart {-1};
    mutable QtPosition m_formatsEnd {-1};
};

template <typename T, typename F> std::optional<T> RichTextFormatting::charValue(const FormatRange &range, F read) const
{
    if (range.from == range.to)
        return read(charStateOf(typingFormat(range), defaultFontName()));
    // a value that every format of the document gives is the value of any range of it
    if (const RangeStates *all = documentStates()) {
        if (const auto agreed = agreedValue<T>(all->characters, read))
            return agreed;
    }
    const std::vector<RtfCharState> &states = rangeStates(range.from, range.to).characters;
    if (states.empty())
        return read(charStateOf(typingFormat(range), defaultFontName()));
    return agreedValue<T>(states, read);
}

template <typename T, typename F> std::optional<T> RichTextFormatting::paraValue(int from, int to, F read) const
{
    if (const RangeStates *all = documentStates()) {
        if (const auto agreed = agreedValue<T>(all->paragraphs, read))
            return agreed;
    }
    return agreedValue<T>(rangeStates(from, to).paragraphs, read);
}

template <typename T, typename S, typename F>
std::optional<T> RichTextFormatting::agreedValue(const std::vector<S> &states, F read)
{
    std::optional<T> value;
    for (const S &state : states) {
        const T current = read(state);
        if (value && !(*value == current))
            return std::nullopt;
        value = current;
    }
    return value;
}

} // namespace qel
