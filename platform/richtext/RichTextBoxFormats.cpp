#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextFormatting.h"
#include "platform/richtext/RtfFormatMap.h"

#include <QTextBlock>
#include <algorithm>

namespace qel {

// ---- character formatting ----

std::optional<bool> RichTextBox::SelBold() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.bold; });
}

void RichTextBox::SetSelBold(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) { s.bold = on; });
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.italic; });
}

void RichTextBox::SetSelItalic(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) { s.italic = on; });
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.underline != UnderlineKind::None; });
}

void RichTextBox::SetSelUnderline(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) {
        if (!on)
            s.underline = UnderlineKind::None;
        else if (s.underline == UnderlineKind::None)
            s.underline = UnderlineKind::Single;
    });
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.strike; });
}

void RichTextBox::SetSelStrikeThru(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) { s.strike = on; });
}

std::optional<bool> RichTextBox::SelProtected() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.protect; });
}

void RichTextBox::SetSelProtected(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) { s.protect = on; });
}

std::optional<QString> RichTextBox::SelFontName() const
{
    return m_formatting->charValue<QString>([](const RtfCharState &s) { return s.font; });
}

void RichTextBox::SetSelFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    m_formatting->changeChars([&name](RtfCharState &s) { s.font = name; });
}

std::optional<double> RichTextBox::SelFontSize() const
{
    return m_formatting->charValue<double>([](const RtfCharState &s) { return s.halfPoints / 2.0; });
}

void RichTextBox::SetSelFontSize(double points)
{
    const int halfPoints = std::clamp(vbRound(points * 2), 2, 3276);
    m_formatting->changeChars([halfPoints](RtfCharState &s) { s.halfPoints = halfPoints; });
}

std::optional<OleColor> RichTextBox::SelColor() const
{
    return m_formatting->charValue<OleColor>([](const RtfCharState &s) { return s.color ? oleOf(*s.color) : 0u; });
}

void RichTextBox::SetSelColor(OleColor color)
{
    const QRgb rgb = rgbOf(ToRGB(color));
    m_formatting->changeChars([rgb](RtfCharState &s) { s.color = rgb; });
}

std::optional<int> RichTextBox::SelCharOffset() const
{
    return m_formatting->charValue<int>([](const RtfCharState &s) { return s.offsetTwips; });
}

void RichTextBox::SetSelCharOffset(int twips)
{
    const int offset = std::clamp(twips, -32767, 32767);
    m_formatting->changeChars([offset](RtfCharState &s) { s.offsetTwips = offset; });
}

// ---- paragraph formatting ----

std::optional<bool> RichTextBox::SelBullet() const
{
    return m_formatting->paraValue<bool>([](const RtfParaState &p) { return p.numbering == 1; });
}

void RichTextBox::SetSelBullet(bool on)
{
    m_formatting->changeParagraphs([on](RtfParaState &p) {
        p.numbering = on ? 1 : 0;
        if (on && p.numberingTab == 0)
            p.numberingTab = 360;
    });
}

std::optional<int> RichTextBox::SelAlignment() const
{
    const auto align = m_formatting->paraValue<int>([](const RtfParaState &p) { return p.align; });
    if (!align || *align > 2)
        return std::nullopt;
    return align;
}

void RichTextBox::SetSelAlignment(int alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    m_formatting->changeParagraphs([alignment](RtfParaState &p) { p.align = alignment; });
}

std::optional<int> RichTextBox::SelIndent() const
{
    return m_formatting->paraValue<int>([](const RtfParaState &p) { return p.li + p.fi; });
}

void RichTextBox::SetSelIndent(int twips)
{
    const int start = std::clamp(twips, -31680, 31680);
    m_formatting->changeParagraphs([start](RtfParaState &p) { p.li = start - p.fi; });
}

std::optional<int> RichTextBox::SelHangingIndent() const
{
    return m_formatting->paraValue<int>([](const RtfParaState &p) { return -p.fi; });
}

void RichTextBox::SetSelHangingIndent(int twips)
{
    const int offset = std::clamp(twips, -31680, 31680);
    m_formatting->changeParagraphs([offset](RtfParaState &p) {
        const int start = p.li + p.fi;
        p.fi = -offset;
        p.li = start + offset;
    });
}

std::optional<int> RichTextBox::SelRightIndent() const
{
    return m_formatting->paraValue<int>([](const RtfParaState &p) { return p.ri; });
}

void RichTextBox::SetSelRightIndent(int twips)
{
    const int right = std::clamp(twips, -31680, 31680);
    m_formatting->changeParagraphs([right](RtfParaState &p) { p.ri = right; });
}

std::optional<int> RichTextBox::SelTabCount() const
{
    return m_formatting->paraValue<int>([](const RtfParaState &p) { return static_cast<int>(p.tabs.size()); });
}

void RichTextBox::SetSelTabCount(int count)
{
    const int wanted = std::clamp(count, 0, MaxTabStops);
    m_formatting->changeParagraphs([wanted](RtfParaState &p) {
        while (p.tabs.size() < wanted) {
            p.tabs.append((p.tabs.isEmpty() ? 0 : p.tabs.last()) + DefaultTabTwips);
            p.tabKinds.append(0);
        }
        p.tabs.resize(wanted);
        p.tabKinds.resize(wanted);
    });
}

int RichTextBox::SelTabs(int index) const
{
    const QTextBlock block = document()->findBlock(textCursor().selectionStart());
    const RtfParaState p = paraStateOf(block.blockFormat());
    return index >= 0 && index < p.tabs.size() ? p.tabs[index] : 0;
}

void RichTextBox::SetSelTabs(int index, int twips)
{
    if (index < 0 || index >= MaxTabStops)
        return;
    const int position = std::clamp(twips, 0, 31680);
    m_formatting->changeParagraphs([index, position](RtfParaState &p) {
        if (index >= p.tabs.size()) {
            p.tabs.resize(index + 1);
            p.tabKinds.resize(index + 1);
        }
        p.tabs[index] = position;
    });
}

// ---- format records ----

ParaFormat2 RichTextBox::paraFormat(std::uint32_t mask) const
{
    return m_formatting->paraFormat(mask);
}

void RichTextBox::setParaFormat(const ParaFormat2 &format)
{
    m_formatting->setParaFormat(format);
}

CharFormat2 RichTextBox::charFormat(std::uint32_t mask) const
{
    return m_formatting->charFormat(mask);
}

void RichTextBox::setCharFormat(const CharFormat2 &format)
{
    m_formatting->setCharFormat(format);
}

// ---- formatting keys ----

void RichTextBox::toggleSuperscript()
{
    m_formatting->toggleVerticalPosition(VerticalPos::Super);
}

void RichTextBox::toggleSubscript()
{
    m_formatting->toggleVerticalPosition(VerticalPos::Sub);
}

void RichTextBox::toggleAllCaps()
{
    m_formatting->toggleAllCaps();
}

void RichTextBox::cycleBulletStyle()
{
    m_formatting->cycleBulletStyle();
}

} // namespace qel
