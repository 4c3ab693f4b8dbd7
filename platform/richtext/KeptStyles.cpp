/*
 * Reads and rewrites an RTF style sheet as text. sheetStyles lexes a sheet into its style groups,
 * the groups one level inside the sheet's own, each with its span, kind, number, the style it is
 * based on and its name. sheetWithStyles cuts a sheet down to the styles asked for and those they
 * are based on. pastedStyles maps a pasted sheet's paragraph and character style numbers onto a
 * document's by kind and name, and adds the unmatched groups, renumbered by renumberedStyle
 * through those maps, to a copy of the document's sheet.
 */
#include "platform/richtext/KeptStyles.h"

#include "platform/richtext/RtfLexer.h"

#include <algorithm>

namespace qel {

namespace {

// take follows basedOn through at most 11 styles, counting the one asked for.
constexpr int MaxStyleChain = 10; // styles based on one another, followed this far

// The words of a style's group that name styles: its own number and the styles it is based on, followed by and linked
// with.
bool namesStyle(QLatin1String word)
{
    return word == QLatin1String("s") || word == QLatin1String("cs") || word == QLatin1String("sbasedon")
        || word == QLatin1String("snext") || word == QLatin1String("slink");
}

// A style's group with the numbers it names changed; a style it names that has no number in the document is no
// longer named.
QString renumberedStyle(QStringView group, SheetStyle::Kind kind, const PastedStyles &styles)
{
    QString out;
    out.reserve(group.size() + 8);
    qsizetype copied = 0;
    RtfLexer lexer {RtfInput(group)};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        // Only a style-naming word with a number is rewritten; the text up to it is copied in one
        // piece, from the offset held in copied.
        if (t.kind != RtfToken::Kind::Word || !t.hasParam || !namesStyle(t.name()))
            continue;
        // a paragraph style links to a character style and the other way round
        const bool character = (t.name() == QLatin1String("slink")) != (kind == SheetStyle::Kind::Character);
        const QHash<int, int> &numbers = character ? styles.character : styles.paragraph;
        out += group.sliced(copied, t.start - copied);
        copied = t.end;
        // With 12 mapped to 3, \s12 is written as \s3; a number with no mapping drops the word.
        const auto found = numbers.constFind(t.param);
        if (found != numbers.cend())
            out += QStringLiteral("\\%1%2").arg(t.name()).arg(*found);
        else if (t.delimited)
            ++copied; // the word goes with its blank
    }
    out += group.sliced(copied);
    return out;
}

} // namespace

QList<SheetStyle> sheetStyles(QStringView sheet)
{
    QList<SheetStyle> styles;
    SheetStyle style;
    // Depth 1 is the sheet's group and depth 2 a style's; tokens in deeper groups are passed by,
    // so a nested group adds nothing to the name.
    int depth = 0;
    int fallbacks = 0; // characters after \uN that stand for it in readers that do not know it
    bool named = false; // the ";" that ends the name has come
    RtfLexer lexer {RtfInput(sheet)};
    for (RtfToken t = lexer.next(); t.kind != RtfToken::Kind::End; t = lexer.next()) {
        if (t.kind == RtfToken::Kind::Open) {
            if (++depth == 2) {
                style = SheetStyle();
                style.from = t.start;
                named = false;
            }
            continue;
        }
        if (t.kind == RtfToken::Kind::Close) {
            if (depth-- == 2) {
                style.to = t.end;
                style.name = style.name.trimmed();
                styles.append(style);
            }
            continue;
        }
        if (depth != 2)
            continue;
        QChar c;
        if (t.kind == RtfToken::Kind::Word) {
            const QLatin1String name = t.name();
            if (name == QLatin1String("s") || name == QLatin1String("cs")) {
                style.kind = name == QLatin1String("s") ? SheetStyle::Kind::Paragraph : SheetStyle::Kind::Character;
                style.number = t.param;
            } else if (name == QLatin1String("ds") || name == QLatin1String("ts") || name == QLatin1String("tsrowd")) {
                style.kind = SheetStyle::Kind::Other;
                style.number = t.param;
            } else if (name == QLatin1String("sbasedon")) {
                style.basedOn = t.param;
            } else if (name == QLatin1String("u") && t.hasParam) {
                c = QChar(static_cast<char16_t>(t.param));
                fallbacks = 1;
            }
        } else if (t.kind == RtfToken::Kind::Symbol && t.c == QLatin1Char('*')) {
            continue; // the mark of a style that older readers pass by
        } else if (t.kind == RtfToken::Kind::Text || t.kind == RtfToken::Kind::Hex
            || t.kind == RtfToken::Kind::Symbol) {
            if (fallbacks > 0) {
                --fallbacks;
                continue;
            }
            c = t.kind == RtfToken::Kind::Hex ? QChar(static_cast<char16_t>(t.value)) : t.c;
        }
        // The name is made of the characters before the first ';'; any after it are dropped.
        if (c.isNull() || named)
            continue;
        if (c == QLatin1Char(';'))
            named = true;
        else if (!isIgnoredCharacter(c))
            style.name += c;
    }
    return styles;
}

QString sheetWithStyles(const QString &sheet, const QSet<int> &paragraph, const QSet<int> &character)
{
    const QList<SheetStyle> styles = sheetStyles(sheet);
    if (styles.isEmpty())
        return QString();
    const auto find = [&styles](SheetStyle::Kind kind, int number) {
        return std::find_if(
            styles.cbegin(), styles.cend(), [&](const SheetStyle &s) { return s.kind == kind && s.number == number; });
    };
    QList<bool> taken(styles.size(), false);
    const auto take = [&](SheetStyle::Kind kind, int number) {
        for (int depth = 0; depth <= MaxStyleChain; ++depth) {
            const auto found = find(kind, number);
            // exchange returns the old mark, so a style taken already ends the chain, which also
            // stops a loop of basedOn; a based-on style is looked up with the kind first asked
            // for.
            if (found == styles.cend() || std::exchange(taken[found - styles.cbegin()], true))
                return;
            number = found->basedOn;
        }
    };
    for (const int number : paragraph)
        take(SheetStyle::Kind::Paragraph, number);
    for (const int number : character)
        take(SheetStyle::Kind::Character, number);
    // An empty string when no asked style is in the sheet, as when the sheet has no styles.
    if (!taken.contains(true))
        return QString();
    // The result is the text before the first style group, then the taken groups in the sheet's
    // order, then a closing brace; text between or after the groups is not kept.
    QString out = sheet.left(styles.front().from);
    for (qsizetype i = 0; i < styles.size(); ++i) {
        if (taken[i])
            out += QStringView(sheet).sliced(styles[i].from, styles[i].to - styles[i].from);
    }
    return out + QLatin1Char('}');
}

PastedStyles pastedStyles(const KeptRtf &documentSheet, const KeptRtf &pastedSheet)
{
    PastedStyles result;
    const QList<SheetStyle> own = sheetStyles(documentSheet.text);
    const QList<SheetStyle> pasted = sheetStyles(pastedSheet.text);
    QSet<int> used;
    for (const SheetStyle &s : own)
        used.insert(s.number);
    // used holds every number in the document's sheet, Other kinds included. With numbers 0, 1 and
    // 15, next starts at 16, so a pasted style 1 that matches no name gets 16, and a pasted 20
    // keeps 20 and moves next to 21.
    int next = used.isEmpty() ? 0 : *std::max_element(used.cbegin(), used.cend()) + 1;
    QList<const SheetStyle *> added;
    for (const SheetStyle &s : pasted) {
        if (s.kind == SheetStyle::Kind::Other)
            continue;
        QHash<int, int> &numbers = s.kind == SheetStyle::Kind::Character ? result.character : result.paragraph;
        if (numbers.contains(s.number))
            continue; // the first style of a number holds
        const auto same = std::find_if(own.cbegin(), own.cend(),
            [&s](const SheetStyle &o) { return o.kind == s.kind && o.name.compare(s.name, Qt::CaseInsensitive) == 0; });
        // A document style of the same kind and name, case aside, takes the pasted number, and its
        // group is not added.
        if (same != own.cend()) {
            numbers.insert(s.number, same->number);
            continue;
        }
        int number = s.number;
        if (used.contains(number))
            number = next++;
        used.insert(number);
        next = std::max(next, number + 1);
        numbers.insert(s.number, number);
        added.append(&s);
    }
    for (const QHash<int, int> *numbers : {&result.paragraph, &result.character}) {
        for (auto it = numbers->cbegin(); it != numbers->cend(); ++it)
            result.renumbers = result.renumbers || it.key() != it.value();
    }
    if (added.isEmpty())
        return result;
    // the added styles go in before the sheet's end, with the fonts and colours of the document's sheet
    KeptRtf sheet = documentSheet;
    // With no closing brace in the text, the groups are appended at its end.
    const qsizetype end = sheet.text.lastIndexOf(QLatin1Char('}'));
    QString styles;
    for (const SheetStyle *s : std::as_const(added)) {
        // Each group is renumbered through the maps, which are complete by now, then placed with
        // lambdas that find each font key and colour in the copy's tables or append it; fonts
        // count from 0 and colours from 1.
        const KeptRtf group {
            renumberedStyle(QStringView(pastedSheet.text).sliced(s->from, s->to - s->from), s->kind, result),
            pastedSheet.fonts, pastedSheet.colors};
        styles += placedKept(
            group,
            [&sheet](const QString &key) {
                qsizetype index = sheet.fonts.indexOf(key);
                if (index < 0) {
                    index = sheet.fonts.size();
                    sheet.fonts.append(key);
                }
                return static_cast<int>(index);
            },
            [&sheet](QRgb color) {
                qsizetype index = sheet.colors.indexOf(color);
                if (index < 0) {
                    index = sheet.colors.size();
                    sheet.colors.append(color);
                }
                return static_cast<int>(index + 1);
            });
    }
    sheet.text.insert(end < 0 ? sheet.text.size() : end, styles);
    result.sheet = sheet;
    return result;
}

} // namespace qel
