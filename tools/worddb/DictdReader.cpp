/*
 * Reads dictionary entries either from a dictd pair (a tab-separated index of headwords with
 * base-64 offsets and lengths, plus gzip-compressed text) or from a tab-separated seed. readDictd
 * decompresses the whole dictionary, takes the slice named by each index line and hands it to
 * parseEntry, which splits the header, translation lines and glosses. Headwords, translations and
 * glosses pass through shownText, which removes character references, then {{...}} templates, then
 * [[...]] links. Malformed index lines and entries that end up without a headword or senses are
 * skipped, not reported.
 */
#include "tools/worddb/DictdReader.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <cstring>
#include <zlib.h>

namespace qel::tools {

namespace {

constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reads base-64 numbers, most significant digit first: "Bc" is 1 * 64 + 28 = 92. An empty field
// gives 0, and any character outside the 64 digits gives -1.
qint64 decodeBase64Number(const QString &text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        const char *at = std::strchr(Base64Digits, c.toLatin1());
        // strchr also finds the terminating null, so without the second test a character with no
        // Latin-1 form (toLatin1 gives 0) would count as digit 64.
        if (!at || c.toLatin1() == 0)
            return -1;
        value = value * 64 + (at - Base64Digits);
    }
    return value;
}

// Decompresses the whole file into memory in 64 KiB reads; a failed open or a read error gives
// nullopt.
std::optional<QByteArray> gunzip(const QString &path)
{
    gzFile file = gzopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return std::nullopt;
    QByteArray data;
    char buffer[1 << 16];
    int read = 0;
    while ((read = gzread(file, buffer, sizeof buffer)) > 0)
        data.append(buffer, read);
    const bool failed = read < 0;
    gzclose(file);
    if (failed)
        return std::nullopt;
    return data;
}

// Markup is cleaned before splitting on commas; blanks around each item, empty items and repeats
// are dropped, and first order is kept: "casa, hogar,, casa" gives casa and hogar.
QStringList splitTranslations(const QString &line)
{
    QStringList result;
    for (const QString &part : shownText(line).split(u',')) {
        const QString word = part.trimmed();
        if (!word.isEmpty() && !result.contains(word))
            result.append(word);
    }
    return result;
}

} // namespace

// References go first, then templates, then links, so "[[perro|dog]]" and "[[dog]]" both show dog.
QString shownText(const QString &text)
{
    // [[target|shown]] and [[shown]]; a bracket pair left over from a broken link goes too
    static const QRegularExpression link(QStringLiteral("\\[\\[(?:[^\\[\\]|]*\\|)?([^\\[\\]]*)\\]\\]"));
    QString shown = withoutTemplates(withoutEntities(text));
    shown.replace(link, QStringLiteral("\\1"));
    shown.remove(QStringLiteral("[["));
    shown.remove(QStringLiteral("]]"));
    return shown;
}

QString withoutTemplates(const QString &text)
{
    // innermost first: a template that holds no other shows its last parameter that is not named ("{{l|en|word}}"
    // shows "word", "{{lang|he|...}}" the letters), one of a name alone nothing
    static const QRegularExpression innermost(QStringLiteral("\\{\\{([^{}]*)\\}\\}"));
    // marks left without their other half (the dictionary lost some openings), with the blanks before a closing one
    static const QRegularExpression lone(QStringLiteral("\\s*\\}\\}|\\{\\{\\s*"));
    QString shown = text;
    // Each pass searches from the start again, because a replacement can leave an outer template
    // innermost: "{{a|{{l|en|x}}}}" becomes "{{a|x}}" and then "x".
    for (QRegularExpressionMatch match = innermost.match(shown); match.hasMatch(); match = innermost.match(shown)) {
        const QStringList parts = match.captured(1).split(u'|');
        QString parameter;
        // Walks back from the last part to the first one after the name, passing over named parts
        // (with =): "{{q|lit=x}}" and "{{q}}" both show nothing.
        for (qsizetype i = parts.size() - 1; i > 0 && parameter.isNull(); --i) {
            if (!parts[i].contains(u'='))
                parameter = parts[i].trimmed();
        }
        qsizetype start = match.capturedStart();
        qsizetype length = match.capturedLength();
        // a template that shows nothing takes one of the blanks around it along
        if (parameter.isEmpty() && (start == 0 || shown[start - 1].isSpace())) {
            while (start + length < shown.size() && shown[start + length].isSpace())
                ++length;
        }
        shown.replace(start, length, parameter);
    }
    shown.remove(lone);
    return shown;
}

QString withoutEntities(const QString &text)
{
    // the dictionary's converter wrote some entities as "the symbol &" before the character they stand for
    static const QRegularExpression spelledOut(QStringLiteral("the symbol &(?=\\S)"));
    // Matches decimal references of up to 7 digits, hex of up to 6, and names of 2 to 8 letters,
    // each ending in ;.
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,8});"));
    static const QHash<QString, QString> named {
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("ndash"), QStringLiteral("\u2013")},
        {QStringLiteral("mdash"), QStringLiteral("\u2014")},
    };
    QString shown = text;
    // Only the words and the & are removed; the lookahead keeps the character that follows.
    shown.remove(spelledOut);
    qsizetype from = 0;
    for (QRegularExpressionMatch match = entity.match(shown, from); match.hasMatch();
         match = entity.match(shown, from)) {
        const QString name = match.captured(1);
        QString character;
        if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // Zero, values beyond the last Unicode code point and surrogates give no character, so
            // the reference stays as text.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t point = code;
                character = QString::fromUcs4(&point, 1);
            }
        } else {
            // Names match regardless of case: &AMP; gives &.
            character = named.value(name.toLower());
        }
        if (character.isEmpty()) {
            // a name not known may be text ("&c;"): it stays
            from = match.capturedEnd();
            continue;
        }
        shown.replace(match.capturedStart(), match.capturedLength(), character);
        // The search resumes after the inserted text, so a produced & is not read again:
        // "&amp;lt;" gives "&lt;", not "<".
        from = match.capturedStart() + character.size();
    }
    return shown;
}

DictEntry parseEntry(const QString &text)
{
    // The header holds the headword, any number of /.../ parts, then the part of speech in angle
    // brackets at the end: "gato /gato/ <n>" gives gato and n.
    static const QRegularExpression header(QStringLiteral("^(.*?)\\s+(?:/[^<]*/\\s*)*<([^>]*)>\\s*$"));
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\.\\s+(.*)$"));
    static const QRegularExpression glossMarker(QStringLiteral("^\\s+\\d+\\.\\s*$"));
    static const QRegularExpression trailingMarker(QStringLiteral("\\s+\\d+\\.\\s*$"));

    DictEntry entry;
    const QStringList lines = text.split(u'\n');
    if (lines.isEmpty())
        return entry;
    const auto match = header.match(lines.first());
    if (match.hasMatch()) {
        entry.headword = shownText(match.captured(1)).trimmed();
        entry.partOfSpeech = match.captured(2).trimmed();
    } else {
        // Without a <...> part, the headword is the text before the first slash and the part of
        // speech stays empty.
        entry.headword = shownText(lines.first().section(u'/', 0, 0)).trimmed();
    }

    // A sense is a translation line, optionally "N. " numbered, followed by gloss lines; " N." alone
    // separates further glosses of the same translations.
    bool expectTranslations = true;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty())
            continue;
        if (glossMarker.match(line).hasMatch())
            continue;
        const auto sense = numbered.match(line);
        // The first content line after the header always opens a sense, so senses is never empty
        // when a gloss goes onto senses.back().
        if (sense.hasMatch() || expectTranslations) {
            QString translations = sense.hasMatch() ? sense.captured(2) : line;
            // A " N." left at the end of a translation line is cut off before splitting.
            translations.remove(trailingMarker);
            entry.senses.push_back({splitTranslations(translations), {}});
            expectTranslations = false;
            continue;
        }
        entry.senses.back().glosses.append(shownText(line).trimmed());
        // an unnumbered entry has one sense; a numbered one starts each sense with its number
    }
    return entry;
}

// Returns nullopt only when either file cannot be opened or read; bad entries are skipped rather
// than failing the whole read.
std::optional<std::vector<DictEntry>> readDictd(const QString &indexPath, const QString &dictPath)
{
    QFile index(indexPath);
    if (!index.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto dict = gunzip(dictPath);
    if (!dict)
        return std::nullopt;

    std::vector<DictEntry> entries;
    while (!index.atEnd()) {
        const QString line = QString::fromUtf8(index.readLine()).trimmed();
        const QStringList fields = line.split(u'\t');
        // Index names starting with 00database hold the dictionary's own data, not words.
        if (fields.size() != 3 || fields.first().startsWith(QStringLiteral("00database")))
            continue;
        const qint64 offset = decodeBase64Number(fields.at(1));
        const qint64 length = decodeBase64Number(fields.at(2));
        // Invalid digits give -1, and an entry that reaches past the decompressed data is skipped
        // rather than read short.
        if (offset < 0 || length <= 0 || offset + length > dict->size())
            continue;
        DictEntry entry = parseEntry(QString::fromUtf8(dict->mid(offset, length)));
        // Entries left with no headword or no sense after parsing are dropped.
        if (entry.headword.isEmpty() || entry.senses.empty())
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A seed line holds headword, part of speech, translations and an optional gloss, separated by
// tabs, and gives one entry with one sense; a line with fewer than three fields is skipped
// silently.
std::vector<DictEntry> readSeed(const QString &text)
{
    std::vector<DictEntry> entries;
    for (const QString &rawLine : text.split(u'\n')) {
        // Trimming the whole line also drops a trailing tab, so "a\tn\tx\t" counts as three
        // fields.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 3)
            continue;
        DictEntry entry;
        entry.headword = shownText(fields.at(0)).trimmed();
        entry.partOfSpeech = fields.at(1).trimmed();
        Sense sense {splitTranslations(fields.at(2)), {}};
        if (fields.size() > 3 && !fields.at(3).trimmed().isEmpty())
            sense.glosses.append(shownText(fields.at(3)).trimmed());
        entry.senses.push_back(sense);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace qel::tools
