/*
 * Turns source texts into the learning tools' data. Fortune-file entries that end in an author
 * line become HTML-escaped quotes, which quoteFile groups by author and encodes as Windows-1252
 * records. A word list becomes unique upper-case game words, written as an SQLite table through
 * buildDatabaseFile. clickWave synthesises a short decaying tone as a WAVE file; quoteFile expects
 * what authoredQuotes produces.
 */
#include "tools/learningdata/LearningData.h"

#include "tools/common/DatabaseFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QVariant>

#include <cmath>
#include <map>

namespace qel::tools {

namespace {

constexpr int ClickRate = 22050;
// 22050 × 30 / 1000 gives 661 samples.
constexpr int ClickMilliseconds = 30;
constexpr double ClickFrequency = 1800.0;
constexpr int MaxAuthorLength = 40;

// Writes the low byte first: 36 with size 4 becomes the bytes 0x24 0x00 0x00 0x00.
void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

QString escapeHtml(const QString &text)
{
    QString escaped = text;
    // '&' is escaped first, so the '&' of the entities added next is not escaped again.
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    escaped.replace(u'>', QStringLiteral("&gt;"));
    return escaped;
}

} // namespace

std::vector<AuthoredQuote> authoredQuotes(const QString &fortuneText)
{
    static const QRegularExpression authorLine(QStringLiteral("^\\s*--\\s*(.+?)\\s*$"));
    // MultilineOption makes ^ and $ match at each line, so a line of just "%" and trailing blanks
    // separates entries.
    static const QRegularExpression separator(QStringLiteral("^%\\s*$"), QRegularExpression::MultilineOption);
    std::vector<AuthoredQuote> quotes;
    QString text = fortuneText;
    // Normalised first, so lines split on '\n' carry no stray '\r'.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &entry : text.split(separator)) {
        QStringList lines = entry.split(u'\n');
        // Blank lines at both ends are dropped so that the last line is the author line.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
            lines.removeFirst();
        // At least one body line plus the author line are needed.
        if (lines.size() < 2)
            continue;
        const auto match = authorLine.match(lines.last());
        if (!match.hasMatch())
            continue;
        // Only the text before the first comma is kept: "-- Some Author, Letters" gives "Some
        // Author".
        const QString author = match.captured(1).section(u',', 0, 0).trimmed();
        // Authors that are empty, longer than 40 characters or contain '<' drop the whole entry.
        if (author.isEmpty() || author.size() > MaxAuthorLength || author.contains(u'<'))
            continue;
        lines.removeLast();
        QStringList body;
        for (const QString &line : std::as_const(lines))
            body.append(escapeHtml(line.trimmed()));
        quotes.push_back({author, body.join(QStringLiteral("<br>"))});
    }
    return quotes;
}

QByteArray quoteFile(const std::vector<AuthoredQuote> &quotes)
{
    QStringList order;
    // The map groups the quotes, while order keeps each author's first appearance; the pointers
    // stay valid as long as quotes does.
    std::map<QString, std::vector<const AuthoredQuote *>> byAuthor;
    for (const auto &quote : quotes) {
        if (!byAuthor.count(quote.author))
            order.append(quote.author);
        byAuthor[quote.author].push_back(&quote);
    }
    QByteArray file;
    for (const QString &author : std::as_const(order)) {
        for (const AuthoredQuote *quote : byAuthor[author]) {
            const QString record = author + QStringLiteral("<blockquote>") + quote->text + QStringLiteral("\r\n");
            // A fresh encoder for each record, so an error on one record does not carry over to
            // the next.
            QStringEncoder encoder("windows-1252");
            const QByteArray bytes = encoder.encode(record);
            // A record with a character outside the code page is left out whole, and its marker
            // with it.
            if (encoder.hasError())
                continue;
            file.append(bytes);
            file.append("<##QUOTE##>");
        }
    }
    return file;
}

QStringList gameWords(const QString &listText)
{
    // Upper-casing happens before matching, so "book" qualifies, while a word with an accented
    // letter never does.
    static const QRegularExpression letters(QStringLiteral("^[A-Z]{3,12}$"));
    QStringList words;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &line : listText.split(u'\n')) {
        // Text from '#' to the end of the line is dropped, and the rest is split on whitespace.
        for (const QString &item : line.section(u'#', 0, 0).split(blanks, Qt::SkipEmptyParts)) {
            const QString word = item.toUpper();
            // Repeats after upper-casing are dropped, keeping the first position.
            if (letters.match(word).hasMatch() && !words.contains(word))
                words.append(word);
        }
    }
    return words;
}

std::optional<QString> writeWordList(const QString &path, const QStringList &words)
{
    return buildDatabaseFile(path, [&words](QSqlDatabase &db) -> std::optional<QString> {
        QSqlQuery query(db);
        // Short-circuits: if the table cannot be created, no transaction is begun.
        bool ok = query.exec(QStringLiteral("CREATE TABLE tblWordList (WordId INTEGER PRIMARY KEY, Word TEXT NOT NULL)"))
            && db.transaction();
        // Prepared once and rebound for each word, with WordId counting from 1.
        query.prepare(QStringLiteral("INSERT INTO tblWordList (WordId, Word) VALUES (?, ?)"));
        for (int i = 0; ok && i < words.size(); ++i) {
            query.bindValue(0, i + 1);
            query.bindValue(1, words.at(i));
            ok = query.exec();
        }
        if (ok && db.commit())
            return std::nullopt;
        // Any failure, including a failed commit, returns the query's last error text, and
        // buildDatabaseFile then removes the temporary file.
        return query.lastError().text();
    });
}

QByteArray clickWave()
{
    const int samples = ClickRate * ClickMilliseconds / 1000;
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / ClickRate;
        // The envelope falls to exp(-6), about 0.0025, by the end at t ≈ 0.03 s, and the 0.6
        // factor keeps the peak below full scale.
        const double envelope = std::exp(-t * 200.0);
        const double value = std::sin(2.0 * M_PI * ClickFrequency * t) * envelope * 0.6;
        // Scaled to the signed 16-bit range, rounded, and stored as two little-endian bytes.
        appendLe(data, quint16(qint16(std::nearbyint(value * 32767.0))), 2);
    }
    QByteArray file("RIFF");
    // The RIFF size counts the 36 header bytes after it plus the data: 36 + 1322 = 1358 for 661
    // samples.
    appendLe(file, quint32(36 + data.size()), 4);
    file.append("WAVEfmt ");
    // The fmt chunk holds 16 bytes: PCM format 1, one channel, the rate, a byte rate of rate × 2,
    // a block align of 2 and 16 bits per sample.
    appendLe(file, 16, 4);
    appendLe(file, 1, 2);
    appendLe(file, 1, 2);
    appendLe(file, ClickRate, 4);
    appendLe(file, ClickRate * 2, 4);
    appendLe(file, 2, 2);
    appendLe(file, 16, 2);
    file.append("data");
    appendLe(file, quint32(data.size()), 4);
    return file + data;
}

} // namespace qel::tools
