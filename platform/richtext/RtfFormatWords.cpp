#include "platform/richtext/RtfFormatWords.h"

#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfStyleSheet.h"

#include <QHash>
#include <algorithm>

namespace qel {

void RtfFormatWords::setFont(RtfGroupState &state, RtfCharState &s, int number)
{
    s.font = m_fonts.name(number);
    s.charset = m_fonts.charset(number);
    state.fontNumber = number;
}

void RtfFormatWords::applyStyle(RtfGroupState &state, int number, bool character)
{
    for (const RtfStyleSheet::Word &w : m_styles.wordsOf(number, character)) {
        if (charWord(state, w.name, w.hasParam, w.param))
            continue;
        if (!character)
            paraWord(state, w.name, w.hasParam, w.param);
    }
}

bool RtfFormatWords::charWord(RtfGroupState &state, const QString &name, bool hasParam, int param)
{
    RtfCharState &s = state.chr;
    const bool on = !hasParam || param != 0;
    static const QHash<QString, UnderlineKind> underlines = {
        {QStringLiteral("ul"), UnderlineKind::Single},
        {QStringLiteral("ulw"), UnderlineKind::Word},
        {QStringLiteral("ulword"), UnderlineKind::Word},
        {QStringLiteral("uldb"), UnderlineKind::Double},
        {QStringLiteral("uld"), UnderlineKind::Dotted},
        {QStringLiteral("uldash"), UnderlineKind::Dash},
        {QStringLiteral("uldashd"), UnderlineKind::DashDot},
        {QStringLiteral("uldashdd"), UnderlineKind::DashDotDot},
        {QStringLiteral("ulwave"), UnderlineKind::Wave},
        {QStringLiteral("ulhwave"), UnderlineKind::Wave},
        {QStringLiteral("ululdbwave"), UnderlineKind::Wave},
        {QStringLiteral("ulth"), UnderlineKind::Thick},
        {QStringLiteral("ulthd"), UnderlineKind::Thick},
        {QStringLiteral("ulthdash"), UnderlineKind::Thick},
        {QStringLiteral("ulthdashd"), UnderlineKind::Thick},
        {QStringLiteral("ulthdashdd"), UnderlineKind::Thick},
        {QStringLiteral("ulldash"), UnderlineKind::Dash},
    };
    if (name == QLatin1String("plain")) {
        s = RtfCharState();
        setFont(state, s, m_fonts.defaultFont());
    } else if (name == QLatin1String("f")) {
        setFont(state, s, param);
    } else if (name == QLatin1String("fs")) {
        s.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
    } else if (name == QLatin1String("b")) {
        s.bold = on;
    } else if (name == QLatin1String("i")) {
        s.italic = on;
    } else if (name == QLatin1String("ulnone") || (name == QLatin1String("ul") && !on)) {
        s.underline = UnderlineKind::None;
    } else if (const auto found = underlines.constFind(name); found != underlines.cend()) {
        s.underline = on ? *found : UnderlineKind::None;
    } else if (name == QLatin1String("strike") || name == QLatin1String("striked")) {
        s.strike = on;
    } else if (name == QLatin1String("cf")) {
        s.color = m_colors.color(param);
    } else if (name == QLatin1String("highlight") || name == QLatin1String("cb") || name == QLatin1String("chcbpat")) {
        s.highlight = m_colors.color(param);
    } else if (name == QLatin1String("super")) {
        s.vpos = VerticalPos::Super;
    } else if (name == QLatin1String("sub")) {
        s.vpos = VerticalPos::Sub;
    } else if (name == QLatin1String("nosupersub")) {
        s.vpos = VerticalPos::Normal;
    } else if (name == QLatin1String("up")) {
        s.offsetTwips = std::clamp(hasParam ? param : 6, -32767, 32767) * 10;
    } else if (name == QLatin1String("dn")) {
        s.offsetTwips = -std::clamp(hasParam ? param : 6, -32767, 32767) * 10;
    } else if (name == QLatin1String("caps")) {
        s.caps = on;
    } else if (name == QLatin1String("protect")) {
        s.protect = on;
    } else if (name == QLatin1String("cs") && hasParam) {
        applyStyle(state, param, true);
        s.style = param;
    } else {
        return false;
    }
    return true;
}

bool RtfFormatWords::paraWord(RtfGroupState &state, const QString &name, bool hasParam, int param)
{
    RtfParaState &p = state.para;
    const int twips = std::clamp(param, -31680, 31680);
    if (name == QLatin1String("pard")) {
        p = RtfParaState();
        state.intbl = false;
        state.itap = 0;
        state.ls = -1;
        state.ilvl = 0;
        state.pnIndent = false;
        state.pendingTabKind = 0;
    } else if (name == QLatin1String("s") && hasParam) {
        // a paragraph style brings its own character format
        state.chr = RtfCharState();
        setFont(state, state.chr, m_fonts.defaultFont());
        applyStyle(state, param, false);
        p.style = param;
    } else if (name == QLatin1String("ql")) {
        p.align = 0;
    } else if (name == QLatin1String("qr")) {
        p.align = 1;
    } else if (name == QLatin1String("qc")) {
        p.align = 2;
    } else if (name == QLatin1String("qj") || name == QLatin1String("qd")) {
        p.align = 3;
    } else if (name == QLatin1String("li")) {
        p.li = twips;
    } else if (name == QLatin1String("ri")) {
        p.ri = twips;
    } else if (name == QLatin1String("fi")) {
        p.fi = twips;
    } else if (name == QLatin1String("sb")) {
        p.sb = twips;
    } else if (name == QLatin1String("sa")) {
        p.sa = twips;
    } else if (name == QLatin1String("sl")) {
        m_lineValue = hasParam ? param : 0;
        applyLineSpacing(state, false);
    } else if (name == QLatin1String("slmult")) {
        applyLineSpacing(state, hasParam && param != 0);
    } else if (name == QLatin1String("tx") || name == QLatin1String("tb")) {
        // a stop where the paragraph's style has one already is that stop
        const int position = std::clamp(param, 0, 31680);
        if (const qsizetype at = p.tabs.indexOf(position); at >= 0 && at < p.tabKinds.size()) {
            p.tabKinds[at] = state.pendingTabKind;
        } else if (p.tabs.size() < MaxTabStops) {
            p.tabs.append(position);
            p.tabKinds.append(state.pendingTabKind);
        }
        state.pendingTabKind = 0;
    } else if (name == QLatin1String("tqr")) {
        state.pendingTabKind = (state.pendingTabKind & ~0xF) | 2;
    } else if (name == QLatin1String("tqc")) {
        state.pendingTabKind = (state.pendingTabKind & ~0xF) | 1;
    } else if (name == QLatin1String("tqdec")) {
        state.pendingTabKind = (state.pendingTabKind & ~0xF) | 3;
    } else if (name == QLatin1String("tldot")) {
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (1 << 4);
    } else if (name == QLatin1String("tlhyph")) {
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (2 << 4);
    } else if (name == QLatin1String("tlul")) {
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (3 << 4);
    } else if (name == QLatin1String("tlth")) {
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (4 << 4);
    } else if (name == QLatin1String("tleq")) {
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (5 << 4);
    } else if (name == QLatin1String("intbl")) {
        state.intbl = true;
    } else if (name == QLatin1String("itap")) {
        state.itap = std::clamp(param, 0, MaxTableDepth);
    } else if (name == QLatin1String("ls")) {
        state.ls = param;
    } else if (name == QLatin1String("ilvl")) {
        state.ilvl = std::clamp(param, 0, MaxListLevels - 1);
    } else if (name == QLatin1String("pagebb")) {
        p.pageBreakBefore = !hasParam || param != 0;
    } else if (name == QLatin1String("pnlvlblt") || name == QLatin1String("pnlvlbody")) {
        pnWord(state, name, hasParam, param);
    } else {
        return false;
    }
    return true;
}

void RtfFormatWords::applyLineSpacing(RtfGroupState &state, bool multiple)
{
    RtfParaState &p = state.para;
    const int value = std::clamp(m_lineValue, -31680, 31680);
    p.lineTwips = 0;
    if (value == 0) {
        p.lineRule = 0;
        p.lineSpacing = 0;
    } else if (multiple) {
        const LineSpacingRule rule = multipleLineSpacing(value);
        p.lineRule = rule.rule;
        p.lineSpacing = rule.spacing;
        p.lineTwips = value; // the twips themselves, for writing them back
        return;
    } else if (value > 0) {
        p.lineRule = 3;
        p.lineSpacing = value;
    } else {
        p.lineRule = 4;
        p.lineSpacing = -value;
    }
}

void RtfFormatWords::pnWord(RtfGroupState &state, const QString &name, bool hasParam, int param)
{
    RtfParaState &p = state.para;
    if (name == QLatin1String("pnlvlblt")) {
        p.numbering = 1;
        p.listLevel = 0;
    } else if (name == QLatin1String("pnlvlbody")) {
        p.listLevel = 0;
    } else if (name == QLatin1String("pnlvlcont")) {
        state.pnContinues = true;
    } else if (name == QLatin1String("pnlvl") && hasParam) {
        p.listLevel = std::clamp(param - 1, 0, MaxListLevels - 1);
    } else if (name == QLatin1String("ilvl") && hasParam) {
        p.listLevel = std::clamp(param, 0, MaxListLevels - 1);
    } else if (name == QLatin1String("pndec")) {
        p.numbering = 2;
    } else if (name == QLatin1String("pnlcltr")) {
        p.numbering = 3;
    } else if (name == QLatin1String("pnucltr")) {
        p.numbering = 4;
    } else if (name == QLatin1String("pnlcrm")) {
        p.numbering = 5;
    } else if (name == QLatin1String("pnucrm")) {
        p.numbering = 6;
    } else if (name == QLatin1String("pnstart") && hasParam) {
        p.numberingStart = std::clamp(param, 0, 65535);
    } else if (name == QLatin1String("pnindent")) {
        p.numberingTab = std::clamp(param, 0, 65535);
        state.pnIndent = true;
    } else if (name == QLatin1String("pnstyle")) {
        p.numberingStyle = std::clamp(param, 0, 65535);
    } else if (name == QLatin1String("pnf") && hasParam) {
        state.pnFont = param;
    } else if (name == QLatin1String("pntxta") || name == QLatin1String("pntxtb")) {
        state.dest = RtfDest::PnAffix;
        state.affixAfter = name == QLatin1String("pntxta");
        state.affix.clear();
    }
}

void RtfFormatWords::finishNumbering(RtfGroupState &state, const RtfGroupState &closing)
{
    RtfParaState &p = state.para;
    const RtfParaState &defined = closing.para;
    // a paragraph that continues a list without a number of its own shows none
    p.numbering = closing.pnContinues ? 0 : defined.numbering;
    p.numberingStart = defined.numberingStart;
    p.numberingTab = defined.numberingTab;
    p.numberingStyle = defined.numberingStyle;
    p.listLevel = defined.listLevel;
    state.pnIndent = closing.pnIndent;
    p.ownAffixes = false;
    p.numberBefore.clear();
    p.numberAfter.clear();
    p.bullet.clear();
    p.bulletFont.clear();
    const QString font = closing.pnFont >= 0 ? m_fonts.name(closing.pnFont) : QString();
    if (defined.numbering == 1) {
        const QString text = defined.numberBefore + defined.numberAfter;
        if (!text.isEmpty() && !isUsualBullet(text, font)) {
            p.bullet = text;
            p.bulletFont = font;
        }
        return;
    }
    const std::pair<QString, QString> affixes(defined.numberBefore, defined.numberAfter);
    if (numberingAffixes(defined.numberingStyle) == affixes)
        return;
    const int style = numberingStyleOf(affixes.first, affixes.second);
    if (style >= 0) {
        p.numberingStyle = style;
    } else {
        p.ownAffixes = true;
        p.numberBefore = affixes.first;
        p.numberAfter = affixes.second;
    }
}

} // namespace qel
