/*
 * Gathers the words of each paragraph and character style in an RTF style sheet, then hands them
 * back in the order they apply. read() walks the sheet's tokens and takes each group at depth 2 as
 * one style. For each style, beginStyle() clears it, word() sorts each word into the number, the
 * basis or the kept words, and endStyle() files it. wordsOf() collects a style's words base first,
 * and namesList() and tabsOf() search that list.
 */
#include "platform/richtext/RtfStyleSheet.h"

#include "platform/richtext/RtfLexer.h"

#include <algorithm>

namespace qel {

namespace {

constexpr int MaxBasedOnDepth = 10; // a chain of styles based on one another, followed this far
// Below -1, so endStyle() drops a style marked with it.
constexpr int UnkeptStyle = -2;
constexpr int MaxTabTwips = 31680; // as the reader takes a tab stop's place

} // namespace

void RtfStyleSheet::beginStyle()
{
    m_style = Style();
    m_number = -1;
    m_isCharacter = false;
}

void RtfStyleSheet::word(QLatin1String name, const RtfWord &word, bool hasParam, int param)
{
    if (name == QLatin1String("s")) {
        m_number = param;
        m_isCharacter = false;
    } else if (name == QLatin1String("cs")) {
        m_number = param;
        m_isCharacter = true;
    } else if (name == QLatin1String("ds") || name == QLatin1String("ts") || name == QLatin1String("tsrowd")) {
        m_number = UnkeptStyle; // section and table styles are not applied
    } else if (name == QLatin1String("sbasedon")) {
        m_style.basedOn = param;
    } else if (name == QLatin1String("pard") || name == QLatin1String("intbl") || name == QLatin1String("itap")) {
        // where a paragraph lies is its own: applied, these would take it into a table or out of one
    } else if (!name.startsWith(QLatin1Char('s')) || name == QLatin1String("sb") || name == QLatin1String("sa")
        || name == QLatin1String("sl") || name == QLatin1String("slmult") || name == QLatin1String("strike")
        || name == QLatin1String("sub") || name == QLatin1String("super")) {
        // Other words beginning with s are dropped; every remaining word is kept with its
        // parameter, in order.
        m_style.words.append({&word, hasParam, param});
    }
}

void RtfStyleSheet::endStyle()
{
    // a style without a number is style 0; one of a negative number is not kept
    if (m_number >= -1) {
        // A style with no \s or \cs (-1) is filed as 0.
        const int number = std::max(m_number, 0);
        QHash<int, Style> &styles = m_isCharacter ? m_charStyles : m_paraStyles;
        // A later style of the same number is dropped.
        if (!styles.contains(number))
            styles.insert(number, m_style);
    }
    beginStyle();
}

void RtfStyleSheet::read(QStringView sheet)
{
    int depth = 0;
    RtfLexer lexer {RtfInput(sheet)};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        if (t.kind == RtfToken::Kind::Open) {
            // Depth 1 is the \stylesheet group itself; words in groups deeper than 2 are ignored.
            if (++depth == 2)
                beginStyle();
        } else if (t.kind == RtfToken::Kind::Close) {
            // Post-decrement compares the depth before the close, so the style's own group ends
            // it.
            if (depth-- == 2)
                endStyle();
        } else if (depth == 2 && t.kind == RtfToken::Kind::Word) {
            word(t.name(), *t.word, t.hasParam, t.param);
        }
    }
}

bool RtfStyleSheet::namesList(int number) const
{
    const QList<Word> words = wordsOf(number, false);
    return std::any_of(words.cbegin(), words.cend(), [](const Word &w) { return w.word->id == RtfWordId::Ls; });
}

QList<int> RtfStyleSheet::tabsOf(int number) const
{
    QList<int> tabs;
    for (const Word &w : wordsOf(number, false)) {
        if (w.word->id == RtfWordId::Tx || w.word->id == RtfWordId::Tb) {
            // Clamped first, so -50 gives 0 and 40000 gives 31680; equal places after clamping are
            // kept once.
            const int position = std::clamp(w.param, 0, MaxTabTwips);
            if (!tabs.contains(position))
                tabs.append(position);
        }
    }
    return tabs;
}

QList<RtfStyleSheet::Word> RtfStyleSheet::wordsOf(int number, bool character) const
{
    QList<Word> words;
    collect(number, character, 0, words);
    return words;
}

void RtfStyleSheet::collect(int number, bool character, int depth, QList<Word> &words) const
{
    const QHash<int, Style> &styles = character ? m_charStyles : m_paraStyles;
    const auto found = styles.constFind(number);
    // Bounds loops: with 1 based on 2 and 2 on 1, the walk stops at depth 11, gathering eleven
    // styles' words.
    if (found == styles.cend() || depth > MaxBasedOnDepth)
        return;
    // A style based on itself is not followed; the base's words come before its own, so its own
    // words apply last.
    if (found->basedOn >= 0 && found->basedOn != number)
        collect(found->basedOn, character, depth + 1, words);
    words += found->words;
}

} // namespace qel
