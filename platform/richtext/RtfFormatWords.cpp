#include "platform/richtext/RtfFormatWords.h"

#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfStyleSheet.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace qel {

namespace {

// Several words name one kind; the first of a kind is the one written.
constexpr std::pair<UnderlineKind, const char *> UnderlineWords[] = {
    {UnderlineKind::None, "ulnone"},
    {UnderlineKind::Single, "ul"},
    {UnderlineKind::Word, "ulword"},
    {UnderlineKind::Word, "ulw"},
    {UnderlineKind::Double, "uldb"},
    {UnderlineKind::Dotted, "uld"},
    {UnderlineKind::Dash, "uldash"},
    {UnderlineKind::Dash, "ulldash"},
    {UnderlineKind::DashDot, "uldashd"},
    {UnderlineKind::DashDotDot, "uldashdd"},
    {UnderlineKind::Wave, "ulwave"},
    {UnderlineKind::Wave, "ulhwave"},
    {UnderlineKind::Wave, "ululdbwave"},
    {UnderlineKind::Thick, "ulth"},
    {UnderlineKind::Thick, "ulthd"},
    {UnderlineKind::Thick, "ulthdash"},
    {UnderlineKind::Thick, "ulthdashd"},
    {UnderlineKind::Thick, "ulthdashdd"},
};

// Distributed text is read as justified.
constexpr std::pair<int, const char *> AlignmentWords[] = {{0, "ql"}, {1, "qr"}, {2, "qc"}, {3, "qj"}, {3, "qd"}};

struct NumberingKind
{
    int numbering;
    const char *word; // in a numbering definition (bullets have \pnlvlblt, which also sets the level)
    int nfc; // of a list level
};
constexpr NumberingKind NumberingKinds[] = {
    {1, nullptr, 23}, {2, "pndec", 0}, {3, "pnlcltr", 4}, {4, "pnucltr", 3}, {5, "pnlcrm", 2}, {6, "pnucrm", 1},
};

} // namespace

QString underlineWord(UnderlineKind kind)
{
    for (const auto &[underline, word] : UnderlineWords) {
        if (underline == kind)
            return QLatin1Char('\\') + QLatin1String(word);
    }
    return QStringLiteral("\\ul");
}

std::optional<UnderlineKind> underlineOfWord(const QString &name)
{
    static const QHash<QString, UnderlineKind> kinds = [] {
        QHash<QString, UnderlineKind> words;
        for (const auto &[underline, word] : UnderlineWords)
            words.insert(QLatin1String(word), underline);
        return words;
    }();
    const auto found = kinds.constFind(name);
    return found != kinds.cend() ? std::make_optional(*found) : std::nullopt;
}

QString alignmentWord(int align)
{
    for (const auto &[alignment, word] : AlignmentWords) {
        if (alignment == align)
            return QLatin1Char('\\') + QLatin1String(word);
    }
    return QStringLiteral("\\ql");
}

int alignmentOfWord(const QString &name)
{
    for (const auto &[alignment, word] : AlignmentWords) {
        if (name == QLatin1String(word))
            return alignment;
    }
    return -1;
}

QString numberingWord(int numbering)
{
    for (const NumberingKind &kind : NumberingKinds) {
        if (kind.numbering == numbering && kind.word)
            return QLatin1Char('\\') + QLatin1String(kind.word);
    }
    return QStringLiteral("\\pndec");
}

int numberingOfWord(const QString &name)
{
    for (const NumberingKind &kind : NumberingKinds) {
        if (kind.word && name == QLatin1String(kind.word))
            return kind.numbering;
    }
    return 0;
}

int levelNfcOf(int numbering)
{
    for (const NumberingKind &kind : NumberingKinds) {
        if (kind.numbering == numbering)
            return kind.nfc;
    }
    return 0;
}

int numberingOfLevelNfc(int nfc)
{
    for (const NumberingKind &kind : NumberingKinds) {
        if (kind.nfc == nfc)
            return kind.numbering;
    }
    return 2; // other number formats are written as decimal numbers
}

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
    } else if (const std::optional<UnderlineKind> underline = underlineOfWord(name)) {
        s.underline = on ? *underline : UnderlineKind::None;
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
    } else if (const int align = alignmentOfWord(name); align >= 0) {
        p.align = align;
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
    } else if (const int numbering = numberingOfWord(name); numbering > 0) {
        p.numbering = numbering;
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
