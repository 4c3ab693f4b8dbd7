#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

namespace qel::bench {

// One paragraph of mixed formatting, with escaped and non-ASCII characters; every hundredth one is followed by a
// small table.
inline QByteArray generatedParagraph(int index)
{
    constexpr int ParagraphsPerTable = 100;
    QByteArray text = "\\pard\\f0\\fs24 Paragraph " + QByteArray::number(index)
        + ": The quick brown fox jumps over the lazy dog, caf\\'e9 cr\\'e8me \\u8364? \\{braces\\} and \\\\ back. "
          "{\\b bold words} then {\\i\\cf1 italic red words} and {\\f1\\fs20 a smaller Arial run} to close the line "
          "with enough text to wrap once or twice in Print View.\\par\r\n";
    if (index % ParagraphsPerTable == ParagraphsPerTable - 1) {
        for (int row = 0; row < 2; ++row) {
            text += "\\trowd\\trgaph108\\cellx2880\\cellx5760\\cellx8640\\pard\\intbl";
            for (int cell = 0; cell < 3; ++cell)
                text += " cell " + QByteArray::number(row * 3 + cell) + "\\cell";
            text += "\\row\r\n";
        }
    }
    return text;
}

// The file of that name in the folder, written by make the first time it is asked for; "" when it cannot be written.
template <typename Make> QString fileMadeOnce(const QTemporaryDir &folder, const QString &name, Make make)
{
    static QHash<QString, QString> made;
    if (made.contains(name))
        return made.value(name);
    const QByteArray bytes = make();
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    made.insert(name, path);
    return path;
}

// An RTF file of about the given size in the folder, made once per size; "" when it cannot be written.
inline QString generatedRtfFile(const QTemporaryDir &folder, int megabytes)
{
    return fileMadeOnce(folder, QStringLiteral("generated-%1mb.rtf").arg(megabytes), [megabytes] {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                         "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red128\\green0\\blue0;}\r\n\\uc1";
        const qsizetype target = qsizetype(megabytes) * 1024 * 1024;
        for (int i = 0; rtf.size() < target; ++i)
            rtf += generatedParagraph(i);
        return rtf + "}\r\n";
    });
}

// Many short paragraphs of a few words each, as a word list or a log converted to RTF: 100,000 paragraphs a
// multiple, made once per multiple; "" when it cannot be written.
inline QString shortParagraphsRtfFile(const QTemporaryDir &folder, int multiple)
{
    constexpr int ParagraphsPerMultiple = 100'000;
    return fileMadeOnce(folder, QStringLiteral("short-paragraphs-%1x.rtf").arg(multiple), [multiple] {
        static const char *const words[] = {"kata", "benda", "rumah", "the", "quick", "fox", "makan", "pagi"};
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\r\n";
        for (int i = 0; i < multiple * ParagraphsPerMultiple; ++i)
            rtf += QByteArray(words[i % 8]) + ' ' + words[(i / 8) % 8] + ' ' + QByteArray::number(i) + "\\par\r\n";
        return rtf + "}\r\n";
    });
}

} // namespace qel::bench
