#include "platform/richtext/RtfFormatMap.h"

#include "platform/core/VbRound.h"

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextOption>

#include <algorithm>

namespace qel {

namespace {

QTextCharFormat::UnderlineStyle qtUnderline(UnderlineKind kind)
{
    switch (kind) {
    case UnderlineKind::None:
        return QTextCharFormat::NoUnderline;
    case UnderlineKind::Dotted:
        return QTextCharFormat::DotLine;
    case UnderlineKind::Dash:
        return QTextCharFormat::DashUnderline;
    case UnderlineKind::DashDot:
        return QTextCharFormat::DashDotLine;
    case UnderlineKind::DashDotDot:
        return QTextCharFormat::DashDotDotLine;
    case UnderlineKind::Wave:
        return QTextCharFormat::WaveUnderline;
    default: // Qt draws double, thick and word underlines as a single line; the kind itself is kept as a property
        return QTextCharFormat::SingleUnderline;
    }
}

UnderlineKind kindOfQtUnderline(QTextCharFormat::UnderlineStyle style)
{
    switch (style) {
    case QTextCharFormat::NoUnderline:
        return UnderlineKind::None;
    case QTextCharFormat::DotLine:
        return UnderlineKind::Dotted;
    case QTextCharFormat::DashUnderline:
        return UnderlineKind::Dash;
    case QTextCharFormat::DashDotLine:
        return UnderlineKind::DashDot;
    case QTextCharFormat::DashDotDotLine:
        return UnderlineKind::DashDotDot;
    case QTextCharFormat::WaveUnderline:
        return UnderlineKind::Wave;
    default:
        return UnderlineKind::Single;
    }
}

double px(int twips)
{
    return twips / TwipsPerLayoutPixel;
}

} // namespace

RtfCharState charStateOf(const QTextCharFormat &format, const QString &defaultFont, double defaultPoints)
{
    RtfCharState state;
    const QStringList families = format.fontFamilies().toStringList();
    state.font = families.isEmpty() || families.first().isEmpty() ? defaultFont : families.first();
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaultPoints;
    state.halfPoints = std::clamp(vbRound(points * 2), 1, 3276);
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        state.color = format.foreground().color().rgb();
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        state.highlight = format.background().color().rgb();
    state.bold = format.fontWeight() >= QFont::DemiBold;
    state.italic = format.fontItalic();
    state.strike = format.fontStrikeOut();
    state.caps = format.fontCapitalization() == QFont::AllUppercase;
    state.protect = format.boolProperty(RtfProp::Protected);
    if (format.hasProperty(RtfProp::Underline))
        state.underline = static_cast<UnderlineKind>(format.intProperty(RtfProp::Underline));
    else if (format.fontUnderline())
        state.underline = kindOfQtUnderline(format.underlineStyle());
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        state.vpos = VerticalPos::Super;
        break;
    case QTextCharFormat::AlignSubScript:
        state.vpos = VerticalPos::Sub;
        break;
    default:
        break;
    }
    state.offsetTwips = format.intProperty(RtfProp::OffsetTwips);
    return state;
}

QTextCharFormat charFormatOf(const RtfCharState &state)
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList{state.font});
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontStrikeOut(state.strike);
    format.setFontCapitalization(state.caps ? QFont::AllUppercase : QFont::MixedCase);
    format.setUnderlineStyle(qtUnderline(state.underline));
    format.setProperty(RtfProp::Underline, static_cast<int>(state.underline));
    if (state.color)
        format.setForeground(QColor::fromRgb(*state.color));
    else
        format.clearForeground();
    if (state.highlight)
        format.setBackground(QColor::fromRgb(*state.highlight));
    else
        format.clearBackground();
    switch (state.vpos) {
    case VerticalPos::Super:
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case VerticalPos::Sub:
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    case VerticalPos::Normal:
        format.setVerticalAlignment(QTextCharFormat::AlignNormal);
        break;
    }
    format.setProperty(RtfProp::OffsetTwips, state.offsetTwips);
    format.setProperty(RtfProp::Protected, state.protect);
    return format;
}

RtfParaState paraStateOf(const QTextBlockFormat &format)
{
    RtfParaState state;
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignRight)
        state.align = 1;
    else if (align & Qt::AlignHCenter)
        state.align = 2;
    else if (align & Qt::AlignJustify)
        state.align = 3;
    const auto twips = [&format](int property, double pixels) {
        return format.hasProperty(property) ? format.intProperty(property) : vbRound(pixels * TwipsPerLayoutPixel);
    };
    state.li = twips(RtfProp::LeftIndent, format.leftMargin());
    state.fi = twips(RtfProp::FirstIndent, format.textIndent());
    state.ri = twips(RtfProp::RightIndent, format.rightMargin());
    state.sb = twips(RtfProp::SpaceBefore, format.topMargin());
    state.sa = twips(RtfProp::SpaceAfter, format.bottomMargin());
    state.lineRule = format.intProperty(RtfProp::LineRule);
    state.lineSpacing = format.intProperty(RtfProp::LineSpacing);
    if (format.hasProperty(RtfProp::Tabs)) {
        const QVariant tabs = format.property(RtfProp::Tabs);
        const QVariant kinds = format.property(RtfProp::TabKinds);
        state.tabs = tabs.value<QList<int>>();
        state.tabKinds = kinds.value<QList<int>>();
    } else {
        for (const QTextOption::Tab &tab : format.tabPositions()) {
            state.tabs.append(vbRound(tab.position * TwipsPerLayoutPixel));
            state.tabKinds.append(tab.type == QTextOption::RightTab ? 2 : tab.type == QTextOption::CenterTab ? 1 : 0);
        }
    }
    state.tabKinds.resize(state.tabs.size());
    state.numbering = format.intProperty(RtfProp::Numbering);
    state.numberingStart = format.hasProperty(RtfProp::NumberingStart) ? format.intProperty(RtfProp::NumberingStart) : 1;
    state.numberingStyle = format.intProperty(RtfProp::NumberingStyle);
    state.numberingTab = format.intProperty(RtfProp::NumberingTab);
    state.pageBreakBefore = format.boolProperty(RtfProp::PageBreakBefore);
    return state;
}

void applyParaState(QTextBlockFormat &format, const RtfParaState &state)
{
    static constexpr Qt::Alignment Aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
    format.setAlignment(Aligns[std::clamp(state.align, 0, 3)] | Qt::AlignAbsolute);
    format.setProperty(RtfProp::LeftIndent, state.li);
    format.setProperty(RtfProp::FirstIndent, state.fi);
    format.setProperty(RtfProp::RightIndent, state.ri);
    format.setProperty(RtfProp::SpaceBefore, state.sb);
    format.setProperty(RtfProp::SpaceAfter, state.sa);
    format.setLeftMargin(px(state.li));
    format.setTextIndent(px(state.fi));
    format.setRightMargin(px(state.ri));
    format.setTopMargin(px(state.sb));
    format.setBottomMargin(px(state.sa));
    format.setProperty(RtfProp::LineRule, state.lineRule);
    format.setProperty(RtfProp::LineSpacing, state.lineSpacing);
    switch (state.lineRule) {
    case 1:
        format.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
        break;
    case 2:
        format.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
        break;
    case 3:
        format.setLineHeight(px(state.lineSpacing), QTextBlockFormat::MinimumHeight);
        break;
    case 4:
        format.setLineHeight(px(state.lineSpacing), QTextBlockFormat::FixedHeight);
        break;
    case 5:
        if (state.lineSpacing > 0)
            format.setLineHeight(state.lineSpacing * 5.0, QTextBlockFormat::ProportionalHeight);
        else
            format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        break;
    default:
        format.setLineHeight(0, QTextBlockFormat::SingleHeight);
        break;
    }
    QList<QTextOption::Tab> tabs;
    for (qsizetype i = 0; i < state.tabs.size(); ++i) {
        const int kind = i < state.tabKinds.size() ? state.tabKinds[i] & 0xF : 0;
        const auto type = kind == 2 ? QTextOption::RightTab
                : kind == 1         ? QTextOption::CenterTab
                : kind == 3         ? QTextOption::DelimiterTab
                                    : QTextOption::LeftTab;
        tabs.append(QTextOption::Tab(px(state.tabs[i]), type, kind == 3 ? QChar('.') : QChar()));
    }
    format.setTabPositions(tabs);
    format.setProperty(RtfProp::Tabs, QVariant::fromValue(state.tabs));
    QList<int> kinds = state.tabKinds;
    kinds.resize(state.tabs.size());
    format.setProperty(RtfProp::TabKinds, QVariant::fromValue(kinds));
    format.setProperty(RtfProp::Numbering, state.numbering);
    format.setProperty(RtfProp::NumberingStart, state.numberingStart);
    format.setProperty(RtfProp::NumberingStyle, state.numberingStyle);
    format.setProperty(RtfProp::NumberingTab, state.numberingTab);
    format.setProperty(RtfProp::PageBreakBefore, state.pageBreakBefore);
    format.setPageBreakPolicy(state.pageBreakBefore ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
}

} // namespace qel
