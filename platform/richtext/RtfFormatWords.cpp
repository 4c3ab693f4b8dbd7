/*
 * Turns RTF control words into the character and paragraph state of a group, and names the words
 * written for underline, alignment and numbering kinds. charWord and paraWord each return whether
 * they took a word, so a caller can offer a word to one and then the other; applyStyle replays a
 * style sheet's words through them in that order. The value of \sl waits in m_lineValue, since a
 * later \slmult decides whether it is a multiple. paraWord passes \pnlvlblt and \pnlvlbody to
 * pnWord, which handles the old numbering words, and finishNumbering carries what a numbering
 * group set into the enclosing paragraph when that group closes.
 */
#include "platform/richtext/RtfFormatWords.h"

#include "platform/richtext/RichTextFormats.h"
#include "platform/richtext/RtfColorTable.h"
#include "platform/richtext/RtfFontTable.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfStyleSheet.h"
#include "platform/richtext/RtfWordTable.h"

#include <algorithm>
#include <utility>

namespace qel {

QString underlineWord(UnderlineKind kind)
{
    for (const auto &[underline, word] : UnderlineWords) {
        if (underline == kind)
            return QLatin1Char('\\') + QLatin1String(word);
    }
    return QStringLiteral("\\ul");
}

// Searches AlignmentWords; an alignment with no entry is written as left, \ql.
QString alignmentWord(int align)
{
    for (const auto &[alignment, word] : AlignmentWords) {
        if (alignment == align)
            return QLatin1Char('\\') + QLatin1String(word);
    }
    return QStringLiteral("\\ql");
}

QString numberingWord(int numbering)
{
    // Only an entry with a word counts, so a kind with no word, or with no entry at all, is
    // written as decimal, \pndec.
    for (const NumberingKind &kind : NumberingKinds) {
        if (kind.numbering == numbering && kind.word)
            return QLatin1Char('\\') + QLatin1String(kind.word);
    }
    return QStringLiteral("\\pndec");
}

// The search is linear over a fixed list, and the comparison is exact, so the case of the name
// matters.
bool isFrameWord(QLatin1String name)
{
    static const char *const words[] = {"absw", "absh", "abslock", "absnoovrlp", "phmrg", "phpg", "phcol", "posx",
        "posxc", "posxi", "posxo", "posxr", "posxl", "posnegx", "pvmrg", "pvpg", "pvpara", "posy", "posyil", "posyin",
        "posyt", "posyc", "posyb", "posyout", "posnegy", "dxfrtext", "dfrmtxtx", "dfrmtxty", "nowrap", "overlay",
        "wraparound", "wraptight", "wrapthrough", "dropcapli", "dropcapt", "frmtxlrtb", "frmtxtbrl", "frmtxbtlr",
        "frmtxlrtbv", "frmtxtbrlv"};
    // compared as Latin-1 on both sides: a comparison with a C string makes a QString of it each time, and every
    // control word the reader does not know is looked up here
    return std::any_of(
        std::begin(words), std::end(words), [name](const char *word) { return name == QLatin1String(word); });
}

// Gives the nfc of the first NumberingKinds entry that has this numbering, or 0 when none has it.
int levelNfcOf(int numbering)
{
    for (const NumberingKind &kind : NumberingKinds) {
        if (kind.numbering == numbering)
            return kind.nfc;
    }
    return 0;
}

// The inverse of levelNfcOf: the first entry with this nfc decides.
int numberingOfLevelNfc(int nfc)
{
    for (const NumberingKind &kind : NumberingKinds) {
        if (kind.nfc == nfc)
            return kind.numbering;
    }
    return 2; // other number formats are written as decimal numbers
}

// Takes the name and character set from the font table when the word is read, and keeps the number
// in the group state.
void RtfFormatWords::setFont(RtfGroupState &state, RtfCharState &s, int number)
{
    s.font = m_fonts.name(number);
    s.charset = m_fonts.charset(number);
    state.fontNumber = number;
}

// A word the style gives goes to charWord first, and only a paragraph style passes on the words
// charWord did not take to paraWord, so paragraph words in a character style are dropped. A style
// word such as \cs or \s leads back here, one level deeper.
void RtfFormatWords::applyStyle(RtfGroupState &state, int number, bool character)
{
    for (const RtfStyleSheet::Word &w : m_styles.wordsOf(number, character)) {
        if (charWord(state, *w.word, w.hasParam, w.param))
            continue;
        if (!character)
            paraWord(state, *w.word, w.hasParam, w.param);
    }
}

bool RtfFormatWords::charWord(RtfGroupState &state, const RtfWord &word, bool hasParam, int param)
{
    RtfCharState &s = state.chr;
    // A toggle without a parameter, or with a nonzero one, turns the property on: \b turns bold
    // on, and \b0 turns it off.
    const bool on = !hasParam || param != 0;
    switch (word.id) {
    case RtfWordId::Plain:
        // \plain also clears the character style (-1), then sets the font table's default font.
        s = RtfCharState();
        setFont(state, s, m_fonts.defaultFont());
        break;
    case RtfWordId::F:
        setFont(state, s, param);
        break;
    case RtfWordId::Fs:
        // \fs is in half points: a missing, zero or negative value gives 24 (12 points), and
        // \fs5000 is capped at 3276.
        s.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24;
        break;
    case RtfWordId::B:
        s.bold = on;
        break;
    case RtfWordId::I:
        s.italic = on;
        break;
    case RtfWordId::Strike:
    case RtfWordId::Striked:
        s.strike = on;
        break;
    case RtfWordId::Cf:
        s.color = m_colors.color(param);
        break;
    case RtfWordId::Highlight:
    case RtfWordId::Cb:
    case RtfWordId::Chcbpat:
        s.highlight = m_colors.color(param);
        break;
    case RtfWordId::Super:
        s.vpos = VerticalPos::Super;
        break;
    case RtfWordId::Sub:
        s.vpos = VerticalPos::Sub;
        break;
    case RtfWordId::Nosupersub:
        s.vpos = VerticalPos::Normal;
        break;
    case RtfWordId::Up:
        s.offsetTwips = std::clamp(hasParam ? param : 6, -32767, 32767) * 10;
        break;
    case RtfWordId::Dn:
        s.offsetTwips = -std::clamp(hasParam ? param : 6, -32767, 32767) * 10;
        break;
    case RtfWordId::Caps:
        s.caps = on;
        break;
    case RtfWordId::Protect:
        s.protect = on;
        break;
    case RtfWordId::Cs:
        // \cs without a number is not taken, which leaves the word to the caller.
        if (!hasParam)
            return false;
        // The style's words go first and the number is set after them, so the number stands even
        // when those words include \plain.
        applyStyle(state, param, true);
        s.style = param;
        break;
    default:
        // \ulnone, and \ul0 or any underline word with 0, take the underline away
        if (!word.underline)
            return false;
        s.underline = on ? *word.underline : UnderlineKind::None;
        break;
    }
    return true;
}

bool RtfFormatWords::paraWord(RtfGroupState &state, const RtfWord &word, bool hasParam, int param)
{
    RtfParaState &p = state.para;
    // Clamped to ±31680 twips, which is 22 inches at 1440 twips an inch.
    const int twips = std::clamp(param, -31680, 31680);
    switch (word.id) {
    case RtfWordId::Pard:
        // \pard resets the paragraph and the table, list, numbering-indent and pending tab state
        // of the group, while the character state stays as it is.
        p = RtfParaState();
        state.intbl = false;
        state.itap = 0;
        state.ls = -1;
        state.ilvl = 0;
        state.pnIndent = false;
        state.pendingTabKind = 0;
        break;
    case RtfWordId::S:
        if (!hasParam)
            return false;
        // a paragraph style brings its own character format
        state.chr = RtfCharState();
        setFont(state, state.chr, m_fonts.defaultFont());
        applyStyle(state, param, false);
        // the normal style is what a paragraph without a style of its own has; so is a style the sheet has not
        // defined by then (one that comes after the text), as other readers take it: written ahead of the
        // paragraph, its number would give the paragraph a look it did not have
        p.style = param == 0 || !m_styles.defines(param, false) ? -1 : param;
        break;
    case RtfWordId::Li:
        p.li = twips;
        break;
    case RtfWordId::Ri:
        p.ri = twips;
        break;
    case RtfWordId::Fi:
        p.fi = twips;
        break;
    case RtfWordId::Sb:
        p.sb = twips;
        break;
    case RtfWordId::Sa:
        p.sa = twips;
        break;
    case RtfWordId::Sl:
        // The value is kept and first applied as a plain spacing; a following \slmult1 applies it
        // again as a multiple, so \sl has to come before \slmult.
        m_lineValue = hasParam ? param : 0;
        applyLineSpacing(state, false);
        break;
    case RtfWordId::Slmult:
        applyLineSpacing(state, hasParam && param != 0);
        break;
    case RtfWordId::Tx:
    case RtfWordId::Tb: {
        // a stop where the paragraph's style has one already is that stop
        const int position = std::clamp(param, 0, 31680);
        // A stop at a position that is already there only takes the new kind. A new stop is added
        // up to MaxTabStops, and any stops past that are dropped.
        if (const qsizetype at = p.tabs.indexOf(position); at >= 0 && at < p.tabKinds.size()) {
            p.tabKinds[at] = state.pendingTabKind;
        } else if (p.tabs.size() < MaxTabStops) {
            p.tabs.append(position);
            p.tabKinds.append(state.pendingTabKind);
        }
        // The pending kind belongs to one stop only, so the next stop starts again as left with no
        // leader.
        state.pendingTabKind = 0;
        break;
    }
    case RtfWordId::Tqr:
        // The low four bits hold the alignment and the next bits hold the leader: \tqr\tldot\tx720
        // gives a stop at 720 of kind 2 | 1 << 4 = 18.
        state.pendingTabKind = (state.pendingTabKind & ~0xF) | 2;
        break;
    case RtfWordId::Tqc:
        state.pendingTabKind = (state.pendingTabKind & ~0xF) | 1;
        break;
    case RtfWordId::Tqdec:
        state.pendingTabKind = (state.pendingTabKind & ~0xF) | 3;
        break;
    case RtfWordId::Tldot:
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (1 << 4);
        break;
    case RtfWordId::Tlhyph:
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (2 << 4);
        break;
    case RtfWordId::Tlul:
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (3 << 4);
        break;
    case RtfWordId::Tlth:
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (4 << 4);
        break;
    case RtfWordId::Tleq:
        state.pendingTabKind = (state.pendingTabKind & 0xF) | (5 << 4);
        break;
    case RtfWordId::Intbl:
        state.intbl = true;
        break;
    case RtfWordId::Itap:
        state.itap = std::clamp(param, 0, MaxTableDepth);
        break;
    case RtfWordId::Ls:
        state.ls = param;
        break;
    case RtfWordId::Ilvl:
        state.ilvl = std::clamp(param, 0, MaxListLevels - 1);
        break;
    case RtfWordId::Pagebb:
        p.pageBreakBefore = !hasParam || param != 0;
        break;
    case RtfWordId::Contextualspace:
        p.contextualSpace = !hasParam || param != 0;
        break;
    case RtfWordId::Brdrb:
        // the words of the line that follow are the paragraph's, none of a table cell's side
        p.bottomRule = true;
        state.borderSide = -1;
        break;
    case RtfWordId::Cbpat:
        p.background = m_colors.color(param);
        break;
    case RtfWordId::Rtlpar:
    case RtfWordId::Ltrpar:
        p.direction = word.id == RtfWordId::Rtlpar ? Qt::RightToLeft : Qt::LeftToRight;
        break;
    case RtfWordId::Pnlvlblt:
    case RtfWordId::Pnlvlbody:
        pnWord(state, word, hasParam, param);
        break;
    default:
        // An alignment word carries an alignment of 0 or more; a word with a negative one is not a
        // paragraph word.
        if (word.alignment < 0)
            return false;
        p.align = word.alignment;
        break;
    }
    return true;
}

void RtfFormatWords::applyLineSpacing(RtfGroupState &state, bool multiple)
{
    RtfParaState &p = state.para;
    // A value of 0 means automatic spacing (rule 0).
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
        // A positive \sl is an at-least spacing (rule 3), and a negative one is exact (rule 4)
        // with its magnitude: \sl-240 gives rule 4 and 240.
        p.lineRule = 3;
        p.lineSpacing = value;
    } else {
        p.lineRule = 4;
        p.lineSpacing = -value;
    }
}

void RtfFormatWords::pnWord(RtfGroupState &state, const RtfWord &word, bool hasParam, int param)
{
    RtfParaState &p = state.para;
    switch (word.id) {
    case RtfWordId::Pnlvlblt:
        // \pnlvlblt makes the paragraph a bullet (numbering 1) at level 0.
        p.numbering = 1;
        p.listLevel = 0;
        break;
    case RtfWordId::Pnlvlbody:
        p.listLevel = 0;
        break;
    case RtfWordId::Pnlvlcont:
        state.pnContinues = true;
        break;
    case RtfWordId::Pnlvl:
        if (hasParam)
            p.listLevel = std::clamp(param - 1, 0, MaxListLevels - 1);
        break;
    case RtfWordId::Ilvl:
        if (hasParam)
            p.listLevel = std::clamp(param, 0, MaxListLevels - 1);
        break;
    case RtfWordId::Pnstart:
        if (hasParam)
            p.numberingStart = std::clamp(param, 0, 65535);
        break;
    case RtfWordId::Pnindent:
        p.numberingTab = std::clamp(param, 0, 65535);
        state.pnIndent = true;
        break;
    case RtfWordId::Pnstyle:
        p.numberingStyle = std::clamp(param, 0, 65535);
        break;
    case RtfWordId::Pnf:
        if (hasParam)
            state.pnFont = param;
        break;
    case RtfWordId::Pntxta:
    case RtfWordId::Pntxtb:
        // \pntxtb and \pntxta send the text that follows into the affix, which is cleared here;
        // affixAfter tells which side it belongs to.
        state.dest = RtfDest::PnAffix;
        state.affixAfter = word.id == RtfWordId::Pntxta;
        state.affix.clear();
        break;
    default:
        // Numbering kind words carry their kind in word.numbering; a word whose numbering is 0 or
        // less is ignored.
        if (word.numbering > 0)
            p.numbering = word.numbering;
        break;
    }
}

// Copies the numbering a closing group defined into the enclosing state. The affix, bullet and
// font fields are cleared first, so that only what this group gave is kept.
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
    // A pnFont below 0 means the group named no font.
    const QString font = closing.pnFont >= 0 ? m_fonts.name(closing.pnFont) : QString();
    if (defined.numbering == 1) {
        const QString text = defined.numberBefore + defined.numberAfter;
        // For a bullet, the before and after texts together are the bullet. It is kept only when
        // it is not the usual bullet in that font, so the usual bullet leaves bullet and
        // bulletFont empty.
        if (!text.isEmpty() && !isUsualBullet(text, font)) {
            p.bullet = text;
            p.bulletFont = font;
        }
        return;
    }
    const std::pair<QString, QString> affixes(defined.numberBefore, defined.numberAfter);
    // Texts that match the ones the numbering style gives need nothing more. Otherwise a style
    // with these texts is taken if one exists, and if none does the texts are kept as the
    // paragraph's own.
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
