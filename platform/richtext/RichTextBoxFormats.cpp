/*
 * Connects the box's selection format properties (bold, font, size, color, offset, bullets,
 * alignment, indents, tabs) to the document's formatting object. Every read and change takes the
 * selection as the user's positions [SelStart, SelStart + SelLength). Character reads and changes
 * also pass a copy of the caret's typing format, so with nothing selected they read or change that
 * format. Changed, it is set back on the box. Paragraph reads and changes take only the range.
 * Setters clamp or reject out-of-range values before anything reaches the formatting.
 */
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextFormatting.h"
#include "platform/richtext/RtfFormatMap.h"

#include <algorithm>

namespace qel {

namespace {

// The box's selection as the user's positions [from, to).
std::pair<int, int> boxSelection(const RichTextBox &box)
{
    return {box.SelStart(), box.SelStart() + box.SelLength()};
}

// What read gives for the selection's characters; with nothing selected, for the format the caret types with.
template <typename T, typename F> std::optional<T> boxCharValue(const RichTextBox &box, F read)
{
    // The copy goes in by pointer, so the formatting can read the typing format when from equals
    // to.
    QTextCharFormat typing = box.currentCharFormat();
    const auto [from, to] = boxSelection(box);
    return box.richDocument().formatting().charValue<T>(FormatRange {from, to, &typing}, read);
}

template <typename T, typename F> std::optional<T> boxParaValue(const RichTextBox &box, F read)
{
    const auto [from, to] = boxSelection(box);
    return box.richDocument().formatting().paraValue<T>(from, to, read);
}

// A change of the selection's characters, or of the format the caret types with where nothing is selected.
void changeBoxRange(RichTextBox &box, const std::function<void(RichTextFormatting &, const FormatRange &)> &change)
{
    // The change may alter this copy through the range's pointer; the box's own typing format is
    // untouched until the check below.
    QTextCharFormat typing = box.currentCharFormat();
    const auto [from, to] = boxSelection(box);
    change(box.richDocument().formatting(), FormatRange {from, to, &typing});
    // The typing format is set back only where nothing is selected and the change actually altered
    // it; with a selection the change goes to the text instead.
    if (from == to && typing != box.currentCharFormat())
        box.setCurrentCharFormat(typing);
}

void changeBoxChars(RichTextBox &box, const std::function<void(RtfCharState &)> &change)
{
    changeBoxRange(
        box, [&change](RichTextFormatting &formats, const FormatRange &range) { formats.changeChars(range, change); });
}

void changeBoxParagraphs(RichTextBox &box, const std::function<void(RtfParaState &)> &change)
{
    const auto [from, to] = boxSelection(box);
    box.richDocument().formatting().changeParagraphs(from, to, change);
}

} // namespace

// ---- character formatting ----

std::optional<bool> RichTextBox::SelBold() const
{
    return boxCharValue<bool>(*this, [](const RtfCharState &s) { return s.bold; });
}

void RichTextBox::SetSelBold(bool on)
{
    changeBoxChars(*this, [on](RtfCharState &s) { s.bold = on; });
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return boxCharValue<bool>(*this, [](const RtfCharState &s) { return s.italic; });
}

void RichTextBox::SetSelItalic(bool on)
{
    changeBoxChars(*this, [on](RtfCharState &s) { s.italic = on; });
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    // Any underline kind reads as true, so a dotted or double underline reads the same as a single
    // one.
    return boxCharValue<bool>(*this, [](const RtfCharState &s) { return s.underline != UnderlineKind::None; });
}

void RichTextBox::SetSelUnderline(bool on)
{
    changeBoxChars(*this, [on](RtfCharState &s) {
        // Turning underline off clears whatever kind is there; turning it on keeps an existing
        // kind and only makes None a single underline.
        if (!on)
            s.underline = UnderlineKind::None;
        else if (s.underline == UnderlineKind::None)
            s.underline = UnderlineKind::Single;
    });
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return boxCharValue<bool>(*this, [](const RtfCharState &s) { return s.strike; });
}

void RichTextBox::SetSelStrikeThru(bool on)
{
    changeBoxChars(*this, [on](RtfCharState &s) { s.strike = on; });
}

std::optional<bool> RichTextBox::SelProtected() const
{
    return boxCharValue<bool>(*this, [](const RtfCharState &s) { return s.protect; });
}

void RichTextBox::SetSelProtected(bool on)
{
    changeBoxChars(*this, [on](RtfCharState &s) { s.protect = on; });
}

std::optional<QString> RichTextBox::SelFontName() const
{
    return boxCharValue<QString>(*this, [](const RtfCharState &s) { return s.font; });
}

void RichTextBox::SetSelFontName(const QString &name)
{
    // A blank or whitespace-only name is ignored and the font stays as it was.
    if (name.trimmed().isEmpty())
        return;
    changeBoxChars(*this, [&name](RtfCharState &s) { s.font = name; });
}

std::optional<double> RichTextBox::SelFontSize() const
{
    // Sizes are held in half points: 21 half points reads as 10.5.
    return boxCharValue<double>(*this, [](const RtfCharState &s) { return s.halfPoints / 2.0; });
}

void RichTextBox::SetSelFontSize(double points)
{
    // Points are doubled and rounded to whole half points, then held within 2..3276 half points (1
    // to 1638 points): 10.3 gives 20.6, then 21, which reads back as 10.5.
    const int halfPoints = std::clamp(vbRound(points * 2), 2, 3276);
    changeBoxChars(*this, [halfPoints](RtfCharState &s) { s.halfPoints = halfPoints; });
}

std::optional<OleColor> RichTextBox::SelColor() const
{
    // A character with no color of its own reads as 0.
    return boxCharValue<OleColor>(*this, [](const RtfCharState &s) { return s.color ? oleOf(*s.color) : 0u; });
}

void RichTextBox::SetSelColor(OleColor color)
{
    // The OLE color is turned into an RGB value, so every changed character gets an explicit
    // color.
    const QRgb rgb = rgbOf(ToRGB(color));
    changeBoxChars(*this, [rgb](RtfCharState &s) { s.color = rgb; });
}

std::optional<int> RichTextBox::SelCharOffset() const
{
    return boxCharValue<int>(*this, [](const RtfCharState &s) { return s.offsetTwips; });
}

void RichTextBox::SetSelCharOffset(int twips)
{
    // The offset is held within plus or minus 32767 twips.
    const int offset = std::clamp(twips, -32767, 32767);
    changeBoxChars(*this, [offset](RtfCharState &s) { s.offsetTwips = offset; });
}

// ---- paragraph formatting ----

std::optional<bool> RichTextBox::SelBullet() const
{
    // Only numbering 1 reads as a bullet; other numbering kinds read as false.
    return boxParaValue<bool>(*this, [](const RtfParaState &p) { return p.numbering == 1; });
}

void RichTextBox::SetSelBullet(bool on)
{
    const auto [from, to] = boxSelection(*this);
    m_model->formatting().setBullet(from, to, on);
}

std::optional<int> RichTextBox::SelAlignment() const
{
    const auto align = boxParaValue<int>(*this, [](const RtfParaState &p) { return p.align; });
    // An alignment above 2 reads as no value, the same as when the formatting gives none, because
    // only 0 to 2 can be set.
    if (!align || *align > 2)
        return std::nullopt;
    return align;
}

void RichTextBox::SetSelAlignment(int alignment)
{
    // Values outside 0..2 are ignored and leave the paragraphs as they were.
    if (alignment < 0 || alignment > 2)
        return;
    changeBoxParagraphs(*this, [alignment](RtfParaState &p) { p.align = alignment; });
}

std::optional<int> RichTextBox::SelIndent() const
{
    // The indent is where the first line starts: left 720 with first-line -360 reads as 360.
    return boxParaValue<int>(*this, [](const RtfParaState &p) { return p.li + p.fi; });
}

void RichTextBox::SetSelIndent(int twips)
{
    const auto [from, to] = boxSelection(*this);
    m_model->formatting().setIndent(from, to, twips);
}

std::optional<int> RichTextBox::SelHangingIndent() const
{
    // The hanging indent is the first-line offset negated: a first-line offset of -360 reads as
    // 360.
    return boxParaValue<int>(*this, [](const RtfParaState &p) { return -p.fi; });
}

void RichTextBox::SetSelHangingIndent(int twips)
{
    const auto [from, to] = boxSelection(*this);
    m_model->formatting().setHangingIndent(from, to, twips);
}

std::optional<int> RichTextBox::SelRightIndent() const
{
    return boxParaValue<int>(*this, [](const RtfParaState &p) { return p.ri; });
}

void RichTextBox::SetSelRightIndent(int twips)
{
    const auto [from, to] = boxSelection(*this);
    m_model->formatting().setRightIndent(from, to, twips);
}

std::optional<int> RichTextBox::SelTabCount() const
{
    return boxParaValue<int>(*this, [](const RtfParaState &p) { return static_cast<int>(p.tabs.size()); });
}

void RichTextBox::SetSelTabCount(int count)
{
    // A count is held within 0..MaxTabStops.
    const int wanted = std::clamp(count, 0, MaxTabStops);
    changeBoxParagraphs(*this, [wanted](RtfParaState &p) {
        // Missing stops are added each one DefaultTabTwips past the last, or past 0 when there are
        // none, with kind 0: stops at 720 and 1440 raised to four gain 1440 + DefaultTabTwips and
        // 1440 + 2 × DefaultTabTwips.
        while (p.tabs.size() < wanted) {
            p.tabs.append((p.tabs.isEmpty() ? 0 : p.tabs.last()) + DefaultTabTwips);
            p.tabKinds.append(0);
        }
        // After the loop these only shorten the lists, when fewer stops are wanted than the
        // paragraph has.
        p.tabs.resize(wanted);
        p.tabKinds.resize(wanted);
    });
}

int RichTextBox::SelTabs(int index) const
{
    // Stops are read at the selection's start only; an index outside them gives 0.
    const std::vector<int> stops = m_model->formatting().tabStops(SelStart());
    return index >= 0 && index < static_cast<int>(stops.size()) ? stops[std::size_t(index)] : 0;
}

void RichTextBox::SetSelTabs(int index, int twips)
{
    if (index < 0 || index >= MaxTabStops)
        return;
    // The position is held within 0..31680 twips.
    const int position = std::clamp(twips, 0, 31680);
    changeBoxParagraphs(*this, [index, position](RtfParaState &p) {
        // Growing the lists to index + 1 fills the new stops and kinds with 0; then only the stop
        // at index is set.
        if (index >= p.tabs.size()) {
            p.tabs.resize(index + 1);
            p.tabKinds.resize(index + 1);
        }
        p.tabs[index] = position;
    });
}

void RichTextBox::setSelTabStops(const std::vector<int> &stops)
{
    const auto [from, to] = boxSelection(*this);
    m_model->formatting().setTabStops(from, to, stops);
}

// ---- format records ----

ParaFormat2 RichTextBox::paraFormat(std::uint32_t mask) const
{
    const auto [from, to] = boxSelection(*this);
    return m_model->formatting().paraFormat(from, to, mask);
}

void RichTextBox::setParaFormat(const ParaFormat2 &format)
{
    const auto [from, to] = boxSelection(*this);
    m_model->formatting().setParaFormat(from, to, format);
}

CharFormat2 RichTextBox::charFormat(std::uint32_t mask) const
{
    // The typing format goes along, so with nothing selected the record describes what the caret
    // types with.
    QTextCharFormat typing = currentCharFormat();
    const auto [from, to] = boxSelection(*this);
    return m_model->formatting().charFormat(FormatRange {from, to, &typing}, mask);
}

void RichTextBox::setCharFormat(const CharFormat2 &format)
{
    // Through changeBoxRange, a record applied with nothing selected changes the typing format.
    changeBoxRange(*this,
        [&format](RichTextFormatting &formats, const FormatRange &range) { formats.setCharFormat(range, format); });
}

// ---- formatting keys ----

void RichTextBox::toggleSuperscript()
{
    // As a range change, with nothing selected this toggles superscript in the typing format.
    changeBoxRange(*this, [](RichTextFormatting &formats, const FormatRange &range) {
        formats.toggleVerticalPosition(range, VerticalPos::Super);
    });
}

void RichTextBox::toggleSubscript()
{
    changeBoxRange(*this, [](RichTextFormatting &formats, const FormatRange &range) {
        formats.toggleVerticalPosition(range, VerticalPos::Sub);
    });
}

void RichTextBox::toggleAllCaps()
{
    // All caps toggles the same way: on the selection, or on the typing format when nothing is
    // selected.
    changeBoxRange(*this, [](RichTextFormatting &formats, const FormatRange &range) { formats.toggleAllCaps(range); });
}

void RichTextBox::cycleBulletStyle()
{
    const auto [from, to] = boxSelection(*this);
    m_model->formatting().cycleBulletStyle(from, to);
}

} // namespace qel
