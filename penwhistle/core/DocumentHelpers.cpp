/*
 * Helpers that work on a rich text box's text and RTF for the editor's commands: selecting words
 * and lines, counting matches, words and substrings, reading the font table, inserting a table or
 * a character, and shortening text for display. Most take the box by pointer and return a neutral
 * value (false, 0 or empty) when it is null. Font names are read in two steps. GetFontName with
 * init caches the RTF head in core.strFontTableHead, and later calls without init read only that
 * cache, so the init call must come first; FontTableNames makes both steps in that order.
 */
#include "penwhistle/core/DocumentHelpers.h"

#include "penwhistle/core/modMain.h"
#include "platform/core/VbRound.h"
#include "platform/core/VbText.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/TextSearch.h"

#include <QFileInfo>

namespace penwhistle {

namespace {

constexpr char32_t MaxScalar = 0x10FFFF;

// the font table ends at the first ";}}"; the head keeps its ";"
std::optional<QString> fontTableHead(const QString &rtf)
{
    // The first ";}}" closes the last font entry and the table group. Keeping end + 1 characters
    // leaves the final ';' in place, so GetFontName can find the end of the last name.
    const qsizetype end = rtf.indexOf(QLatin1String(";}}"));
    if (end < 0)
        return std::nullopt;
    return rtf.left(end + 1);
}

bool separatesWords(QChar c)
{
    // Control characters, the space and the Unicode paragraph and line separators split words;
    // U+00A0 is above 32, so it does not.
    return c.unicode() <= 32 || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

} // namespace

bool IsReadOnlyFile(const QString &path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.exists() && (!file.isWritable() || !file.permissions().testFlag(QFile::WriteOwner));
}

bool SelectWord(qel::RichTextBox &box, bool previous, bool select)
{
    const QString text = box.Text();
    const int length = static_cast<int>(text.size());
    const int caret = box.SelStart();
    if (!previous) {
        const qsizetype space = text.indexOf(u' ', caret);
        // Example: in "ab cd ef" with the caret at 0, the space is at 2, so p0 is 4 and the
        // selection starts at index 3. The next space is at 5, so the length is 2 and "cd" is
        // selected.
        const int p0 = (space >= 0 ? static_cast<int>(space) + 1 : 0) + 1; // 1-based start of the next word
        const qsizetype next = text.indexOf(u' ', p0 - 1);
        box.SetSelStart(p0 - 1);
        // No space after the next word means it is the last word; it is selected to the end of the
        // text.
        if (next < 0) {
            box.SetSelLength(length - p0 + 1);
            return false;
        }
        if (select)
            box.SetSelLength(static_cast<int>(next) + 1 - p0);
        return true;
    }
    const int lastSpace = static_cast<int>(text.lastIndexOf(u' ')) + 1; // 1-based, 0 for none
    // From the very start of the text the search wraps to the last word and selects it whole.
    if (caret == 0) {
        box.SetSelStart(lastSpace);
        box.SetSelLength(length - lastSpace);
        return false;
    }
    const int p0 = static_cast<int>(text.lastIndexOf(u' ', caret - 1)) + 1;
    // No space before the caret means the caret is in the first word. The caret moves to the start
    // of the last word, and the selection length is left as it was.
    if (p0 == 0) {
        box.SetSelStart(lastSpace);
        return false;
    }
    // Example: in "ab cd ef" with the caret at 6, p0 is 6 and the space before it is at 2, so p1
    // is 3. The selection is index 3 with length 2, which is "cd".
    const int p1 = p0 >= 2 ? static_cast<int>(text.lastIndexOf(u' ', p0 - 2)) + 1 : 0;
    box.SetSelStart(p1);
    if (select)
        box.SetSelLength(p0 - p1 - 1);
    return true;
}

bool SelectLine(qel::RichTextBox *box, int line)
{
    if (!box || line < 0)
        return false;
    const int start = box->lineIndex(line);
    // A negative start means the box has no such line.
    if (start < 0)
        return false;
    box->SetSelStart(start);
    box->SetSelLength(box->lineLength(start));
    return true;
}

int GetLineCount(const qel::RichTextBox *box)
{
    return box ? box->lineCount() : 0;
}

int CountMatches(const qel::RichTextBox &box, const QString &text)
{
    // downwards over the whole document, without regard to case or to whole words
    return qel::countInText(box.Text(), text, qel::FindFlag::Down);
}

qel::Result<int> GetFontCount(const qel::RichTextBox *box)
{
    if (!box)
        return 0;
    const auto head = fontTableHead(box->TextRTF());
    if (!head)
        return qel::makeError(qel::ErrorNumber::InvalidProcedureCall);
    // The last "{\f" entry's number is read up to the next backslash, so "{\f2\fswiss Arial;}"
    // gives 2. The result is the last entry's number, whatever its order in the table.
    const qsizetype entry = head->lastIndexOf(QLatin1String("{\\f"));
    if (entry < 0)
        return qel::makeError(qel::ErrorNumber::InvalidProcedureCall);
    const qsizetype from = entry + 3;
    const qsizetype to = head->indexOf(u'\\', from);
    bool ok = false;
    // With no backslash after the number, the rest of the head is parsed and toInt fails, which
    // gives an error.
    const int number = head->mid(from, to < 0 ? -1 : to - from).toInt(&ok);
    if (!ok)
        return qel::makeError(qel::ErrorNumber::InvalidProcedureCall);
    return number;
}

qel::Result<QString> GetFontName(modMain &core, const qel::RichTextBox *box, int index, bool init)
{
    if (!box)
        return QString();
    if (init) {
        const auto head = fontTableHead(box->TextRTF());
        if (!head)
            return qel::makeError(qel::ErrorNumber::InvalidProcedureCall);
        core.strFontTableHead = *head;
        return QString();
    }
    const QString &head = core.strFontTableHead;
    const QString tag = QStringLiteral("\\f") + QString::number(index);
    // "\f1" must not match the start of "\f12" or of "\fnil"
    qsizetype at = -1;
    for (qsizetype from = 0; (from = head.indexOf(tag, from)) >= 0; from += tag.size()) {
        const qsizetype after = from + tag.size();
        // A match that ends the head, or is followed by a non-digit, is a whole font number.
        if (after >= head.size() || !head.at(after).isDigit()) {
            at = from;
            break;
        }
    }
    if (at < 0)
        return qel::makeError(qel::ErrorNumber::InvalidProcedureCall);
    // The name runs from the first blank after the tag to the next ';'. Example:
    // "\f1\fnil\fcharset0 Courier New;" gives "Courier New".
    const qsizetype blank = head.indexOf(u' ', at);
    const qsizetype semicolon = blank < 0 ? -1 : head.indexOf(u';', blank);
    if (semicolon < 0)
        return qel::makeError(qel::ErrorNumber::InvalidProcedureCall);
    return head.mid(blank + 1, semicolon - blank - 1);
}

std::vector<std::optional<QString>> FontTableNames(modMain &core, const qel::RichTextBox *box)
{
    std::vector<std::optional<QString>> names;
    // The init call fills the cache that the reads below depend on; without a font table the
    // result stays empty.
    if (!box || !GetFontName(core, box, 0, true))
        return names;
    const qel::Result<int> count = GetFontCount(box);
    if (!count)
        return names;
    // The bound is inclusive because GetFontCount gives the highest number, so a highest number of
    // 2 makes three slots (0, 1 and 2).
    for (int i = 0; i <= *count; ++i) {
        const qel::Result<QString> name = GetFontName(core, box, i, false);
        // A missing number stays nullopt, so every name sits at its font number's index.
        names.push_back(name ? std::optional<QString>(*name) : std::nullopt);
    }
    return names;
}

void InsertSimpleTable(qel::RichTextBox &box, int rows, int widthTwips, int gapTwips)
{
    if (rows <= 0 || widthTwips <= 0)
        return;
    if (box.caretInTable())
        return;
    // Example: a gap of 108 and a width of 2880 give "\trowd\trgaph108\cellx2880..." once,
    // followed by one "\row" for each row.
    QString code = QStringLiteral("\\trowd\\trgaph%1\\cellx%2\\pard\\intbl\\intbl\\cell").arg(gapTwips).arg(widthTwips);
    for (int i = 0; i < rows; ++i)
        code += QStringLiteral("\\row");
    // Collapsing the selection puts the table in at the caret instead of replacing selected text.
    box.SetSelLength(0);
    box.SetSelRTF(QStringLiteral("{\\rtf1\\ansi ") + code + QStringLiteral("}"));
}

void InsertUnicodeChar(qel::RichTextBox *box, std::int64_t code)
{
    if (!box || code < 1 || code > MaxScalar || (code >= 0xD800 && code <= 0xDFFF))
        return;
    const char32_t scalar = static_cast<char32_t>(code);
    // fromUcs4 writes codes above 0xFFFF as a surrogate pair, so one character can add two UTF-16
    // units.
    box->SetSelText(QString::fromUcs4(&scalar, 1));
}

int CountWords(const QString &text)
{
    int words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool separator = separatesWords(c);
        // A word is counted when a run of non-separators begins, so "  a b" gives 2.
        if (!separator && !inWord)
            ++words;
        inWord = !separator;
    }
    return words;
}

QString ShortenText(QString text, int max)
{
    max = std::max(max, 0);
    // Text at most two characters longer than max is kept, because shortening adds three dots.
    if (text.size() <= max + 2)
        return text;
    QString head;
    QString tail;
    while (text.size() > max) {
        // Example: 10 characters and max 4 give n = 4, 3 and then 2, so the text shrinks to 8, 6
        // and then 4 characters, and the result is the first two, "...", and the last two. Trim
        // can remove more characters on each round.
        const int n = std::max(qel::vbRound(text.size() / 2.0 - 1), 0);
        head = qel::Trim(text.left(n));
        tail = qel::Trim(text.right(n));
        text = head + tail;
    }
    return head + QStringLiteral("...") + tail;
}

int CountInString(const QString &text, const QString &find, bool caseSensitive)
{
    if (text.isEmpty() || find.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int count = 0;
    // Each search starts after the whole previous match, so matches never overlap: "aa" occurs
    // twice in "aaaa".
    for (qsizetype at = text.indexOf(find, 0, cs); at >= 0; at = text.indexOf(find, at + find.size(), cs))
        ++count;
    return count;
}

QStringList plainFamilyNames(const QStringList &families)
{
    QStringList plain;
    for (const QString &family : families) {
        QString name = family;
        const qsizetype maker = name.lastIndexOf(QStringLiteral(" ["));
        // A maker position above 0 keeps at least one character of the name before the bracket.
        if (maker > 0 && name.endsWith(u']'))
            name.truncate(maker);
        name = name.trimmed();
        // A name that occurs again after stripping, as with two makers of one family, is dropped,
        // so the first-seen order is kept.
        if (!name.isEmpty() && !plain.contains(name))
            plain << name;
    }
    return plain;
}

} // namespace penwhistle
