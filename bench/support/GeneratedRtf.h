#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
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

// Documents of shapes that strain a layout.

// The head of the documents below: one font.
inline QByteArray strangeRtfHead()
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n";
}

// Many short paragraphs of a few words, as a converted word list or log is.
inline QByteArray shortParagraphsRtf(int count)
{
    static const char *const words[] = {"kata", "benda", "rumah", "the", "quick", "fox", "makan", "pagi"};
    QByteArray rtf = strangeRtfHead();
    rtf.reserve(count * 24);
    for (int i = 0; i < count; ++i) {
        rtf += words[i % 8];
        rtf += ' ';
        rtf += words[(i / 8) % 8];
        rtf += ' ';
        rtf += QByteArray::number(i);
        rtf += "\\par\r\n";
    }
    return rtf + '}';
}

// Tables nested sixteen deep, as forms converted from the web are: each level one row of three cells with a few
// lines each, the next level in the middle cell; the whole nest a number of times over.
inline QByteArray nestedTablesRtf(int nests)
{
    constexpr int Depth = 16;
    QByteArray rows;
    for (int level = Depth; level >= 1; --level) {
        const QByteArray pard = "\\pard\\intbl\\itap" + QByteArray::number(level) + ' ';
        const QByteArray cellEnd = level == 1 ? "\\cell\r\n" : "\\nestcell\r\n";
        QByteArray row = "\\trowd";
        for (int c = 1; c <= 3; ++c)
            row += "\\cellx" + QByteArray::number(c * (9000 - 400 * level) / 3);
        QByteArray cells;
        for (int c = 0; c < 3; ++c) {
            for (int line = 0; line < 3; ++line)
                cells += pard + "kata benda rumah " + QByteArray::number(level) + '.' + QByteArray::number(c)
                    + "\\par\r\n";
            if (c == 1)
                cells += rows;
            cells += pard + "level " + QByteArray::number(level) + " cell " + QByteArray::number(c) + cellEnd;
        }
        rows = level == 1 ? row + cells + row + "\\row\r\n"
                          : cells + pard + "{\\*\\nesttableprops" + row + "\\nestrow}{\\nonesttables\\par}\r\n";
    }
    QByteArray rtf = strangeRtfHead();
    for (int i = 0; i < nests; ++i)
        rtf += "\\pard Nest " + QByteArray::number(i) + "\\par\r\n" + rows;
    return rtf + "\\pard The end.\\par\r\n}";
}

// Words each in a font of its own that is not installed, ten words a paragraph, as a converted catalogue of
// fonts or a document merged from many sources names them.
inline QByteArray distinctFontsRtf(int count)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < count; ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset0 Font Number " + QByteArray::number(i) + ";}";
    rtf += "}\r\n";
    for (int i = 0; i < count; ++i) {
        rtf += "\\f" + QByteArray::number(i) + " word" + QByteArray::number(i) + ' ';
        if (i % 10 == 9)
            rtf += "\\par\r\n";
    }
    return rtf + "\\par}";
}

// A catalogue of fonts, as a type foundry's or a font manager's export is: a font table of `count` distinct names
// made of real families, styles and a number, with family words, pitches, character sets of Western, Central
// European, Cyrillic and Greek text, and some with another name to fall back to; then a line for each font, its
// name and a sample in the font itself, in a size of its own.
inline QByteArray fontCatalogueRtf(int count)
{
    static const char *const families[]
        = {"Garamond", "Futura", "Helvetica Neue", "Bodoni", "Frutiger", "Caslon", "Gill Sans", "Baskerville",
            "Univers", "Rockwell", "Optima", "Palatino", "Avenir", "Didot", "Myriad", "Minion", "Franklin Gothic",
            "Century Schoolbook", "Akzidenz Grotesk", "Clarendon"};
    static const char *const styles[] = {"Light", "Regular", "Medium", "Bold", "Black", "Condensed", "Italic",
        "Extended", "Book", "Display", "Text", "Caption"};
    static const char *const kinds[] = {"\\froman", "\\fswiss", "\\fmodern", "\\fscript", "\\fdecor", "\\fnil"};
    static const int charsets[] = {0, 0, 0, 238, 204, 161};
    const auto name = [](int i) {
        return QByteArray(families[i % std::size(families)]) + ' ' + styles[(i / 20) % std::size(styles)] + ' '
            + QByteArray::number(1000 + i);
    };
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    rtf.reserve(qsizetype(count) * 160);
    for (int i = 0; i < count; ++i) {
        rtf += "{\\f" + QByteArray::number(i) + kinds[i % std::size(kinds)] + "\\fprq" + QByteArray::number(i % 3)
            + "\\fcharset" + QByteArray::number(charsets[(i / 7) % std::size(charsets)]);
        if (i % 5 == 0)
            rtf += "{\\*\\falt " + QByteArray(families[(i + 3) % std::size(families)]) + '}';
        rtf += ' ' + name(i) + ";}";
        if (i % 8 == 7)
            rtf += "\r\n";
    }
    rtf += "}\r\n{\\colortbl;\\red0\\green0\\blue0;\\red128\\green0\\blue0;}\r\n";
    for (int i = 0; i < count; ++i) {
        rtf += "\\pard\\plain\\f0\\fs20 " + QByteArray::number(i + 1) + ". " + name(i) + ": {\\f" + QByteArray::number(i)
            + "\\fs" + QByteArray::number(16 + 2 * (i % 10)) + (i % 4 == 1 ? "\\cf2" : "")
            + " The quick brown fox jumps over the lazy dog " + QByteArray::number(i) + "}\\par\r\n";
    }
    return rtf + '}';
}

// One paragraph of a single word of `length` letters, as a sequence or a dump without spaces is.
inline QByteArray oneWordRtf(int length)
{
    QByteArray word(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        word[i] = static_cast<char>('a' + i % 26);
    return strangeRtfHead() + word + "\\par\r\n}";
}

// A compact document as a word processor writes a form or a glossary: short paragraphs of a few runs (bold,
// italic and coloured words), and among them the given number of small tables of one row of three bordered cells,
// spread evenly. Every table has the same row definition; its cells hold a few words.
inline QByteArray compactTablesRtf(int paragraphs, int tables)
{
    static const char *const words[] = {"kata", "benda", "rumah", "the", "quick", "fox", "makan", "pagi"};
    const auto word = [](int i) { return QByteArray(words[i % 8]); };
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                     "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red128\\green0\\blue0;}\r\n";
    QByteArray row = "\\trowd\\trgaph108\\trleft-108";
    for (int cell = 1; cell <= 3; ++cell)
        row += "\\clbrdrt\\brdrw10\\brdrs\\clbrdrl\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs\\clbrdrr\\brdrw10\\brdrs"
               "\\cellx"
            + QByteArray::number(cell * 3000);
    int made = 0;
    for (int i = 0; i < paragraphs; ++i) {
        rtf += "\\pard\\plain\\f0\\fs24 " + word(i) + ' ' + QByteArray::number(i) + " {\\b " + word(i / 8) + "} "
            + word(i + 3) + " {\\i\\cf1 " + word(i + 5) + ' ' + word(i / 3) + "} {\\f1\\fs20 " + word(i + 1)
            + "}.\\par\r\n";
        // the tables stand after every paragraphs / tables paragraphs
        while (made < tables && qint64(made + 1) * paragraphs <= qint64(i + 1) * tables) {
            rtf += row + "\\pard\\plain\\intbl\\f0\\fs24 " + word(made) + "\\cell " + QByteArray::number(made)
                + "\\cell {\\b " + word(made / 8) + "}\\cell\\row\r\n";
            ++made;
        }
    }
    return rtf + "\\pard\\plain\\f0\\fs24 The end.\\par\r\n}";
}

// Many short paragraphs of a few words each, as a word list or a log converted to RTF: 100,000 paragraphs a
// multiple, made once per multiple; "" when it cannot be written.
inline QString shortParagraphsRtfFile(const QTemporaryDir &folder, int multiple)
{
    constexpr int ParagraphsPerMultiple = 100'000;
    return fileMadeOnce(folder, QStringLiteral("short-paragraphs-%1x.rtf").arg(multiple),
        [multiple] { return shortParagraphsRtf(multiple * ParagraphsPerMultiple); });
}

// Lines of real English and Indonesian text from the repository's data folder: the headings, paragraphs and table
// cells of the learning pages, the picture dictionary's words, the word list's meanings and WordNet's glosses.
inline QStringList realTextLines(const QString &dataFolder)
{
    const auto read = [&dataFolder](const QString &name) {
        QFile file(QDir(dataFolder).filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QStringList lines;
    const auto add = [&lines](const QString &line) {
        const QString simple = line.simplified();
        if (simple.size() > 1)
            lines.append(simple);
    };
    const QDir pages(QDir(dataFolder).filePath(QStringLiteral("learning/sources")));
    for (const QString &name : pages.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QString html = read(QStringLiteral("learning/sources/") + name);
        html.replace(QRegularExpression(QStringLiteral("<br>|</(p|h1|h2|td|th|tr|li)>")), QStringLiteral("\n"));
        html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        for (const QString &line : html.split(QLatin1Char('\n')))
            add(line);
    }
    for (const QString &line : read(QStringLiteral("learning/sources/pictures.txt")).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("- ")) || line.startsWith(QLatin1String("== ")))
            add(line.mid(line.indexOf(QLatin1Char(' ')) + 1).replace(QLatin1Char('|'), QLatin1Char(',')));
    }
    for (const QString &line : read(QStringLiteral("words/eng-ind-seed.tsv")).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('#')))
            add(line.split(QLatin1Char('\t')).join(QStringLiteral(", ")));
    }
    for (const char *const part : {"noun", "verb", "adj", "adv"}) {
        for (const QString &line :
            read(QStringLiteral("definitions/wordnet-seed/data.") + QLatin1String(part)).split('\n')) {
            if (!line.startsWith(QLatin1Char(' ')) && line.contains(QLatin1String("| ")))
                add(line.mid(line.indexOf(QLatin1String("| ")) + 2));
        }
    }
    return lines;
}

// Text as RTF writes it in a Windows-1252 document: "\", "{" and "}" escaped, the upper half of Latin-1 as
// "\'hh", the rest as "\uN?".
inline QByteArray rtfEscaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += '\\' + QByteArray(1, static_cast<char>(u));
        else if (u >= 0x20 && u < 0x80)
            out += static_cast<char>(u);
        else if (u >= 0xA0 && u < 0x100)
            out += "\\'" + QByteArray::number(u, 16);
        else if (u >= 0x100)
            out += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
    }
    return out;
}

// A long manual as a document converter writes it, made of real text: headings with bookmarks, many short
// paragraphs of runs that switch between bold, italic, other fonts and colours, bulleted and numbered lists (list
// tables with their labels, and the older paragraph numbering), links as HYPERLINK fields, and small tables. Every
// paragraph starts from "\pard\plain" with all its properties, and every run sets its font, size and colour again
// and names the fonts of each script, as office converters write them.
class ConvertedManual final
{
public:
    explicit ConvertedManual(QStringList lines)
        : m_lines(std::move(lines))
    {
        if (m_lines.isEmpty())
            m_lines.append(QStringLiteral("The manual has no text"));
    }

    QByteArray make(qsizetype bytes)
    {
        QByteArray rtf = head();
        for (int section = 0; rtf.size() < bytes; ++section)
            rtf += this->section(section);
        return rtf + "}\r\n";
    }

private:
    static constexpr const char *Body = "\\pard\\plain \\s20\\ql\\widctlpar\\hyphpar0\\sb0\\sa140\\ltrpar\\cf0\\f0"
                                        "\\fs22\\lang1033\\kerning1\\dbch\\af5\\langfe2052\\afs22\\alang1081\\loch"
                                        "\\f0\\hich\\af0\\sl276\\slmult1";
    static constexpr const char *Cell = "\\pard\\plain \\s22\\ql\\widctlpar\\intbl\\hyphpar0\\ltrpar\\cf0\\f0\\fs22"
                                        "\\lang1033\\kerning1\\dbch\\af5\\langfe2052\\afs22\\alang1081\\loch\\f0"
                                        "\\hich\\af0";

    static QByteArray head()
    {
        return "{\\rtf1\\ansi\\deff4\\adeflang1025\r\n"
               "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2\\fcharset2 Symbol;}"
               "{\\f2\\fswiss\\fprq2\\fcharset0 Arial;}{\\f3\\fmodern\\fprq1\\fcharset0 Courier New;}"
               "{\\f4\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}"
               "{\\f5\\fswiss\\fprq2\\fcharset0 Liberation Sans{\\*\\falt Arial};}"
               "{\\f6\\fnil\\fprq2\\fcharset0 Noto Sans CJK SC;}{\\f7\\fnil\\fprq2\\fcharset0 Lohit Devanagari;}"
               "{\\f8\\fnil\\fprq2\\fcharset2 OpenSymbol{\\*\\falt Arial Unicode MS};}}\r\n"
               "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red31\\green56\\blue100;"
               "\\red192\\green0\\blue0;\\red0\\green128\\blue0;\\red128\\green128\\blue128;}\r\n"
               "{\\stylesheet{\\s0\\snext0\\rtlch\\af7\\afs24\\alang1081 \\ltrch\\lang1033\\langfe2052\\hich\\af4"
               "\\loch\\widctlpar\\hyphpar0\\ltrpar\\cf0\\f4\\fs24\\lang1033\\kerning1\\dbch\\af6\\langfe2052 "
               "Normal;}{\\s1\\sbasedon21\\snext20\\rtlch\\af7\\afs36\\ab \\ltrch\\hich\\af5\\loch\\sb240\\sa120"
               "\\keepn\\f5\\fs36\\b\\dbch\\af6\\afs36\\ab\\outlinelevel0 heading 1;}"
               "{\\*\\cs15\\snext15\\cf2\\ul\\ulc0\\langfe255\\alang255\\lang255 Internet Link;}"
               "{\\s20\\sbasedon0\\snext20\\sl276\\slmult1\\sb0\\sa140 Text Body;}"
               "{\\s22\\sbasedon0\\snext22\\noline Table Contents;}}\r\n"
               "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0"
               "\\leveljcn0\\levelfollow0\\levelstartat1\\levelspace0\\levelindent0{\\leveltext \\'01\\u8226 ?;}"
               "{\\levelnumbers;}\\f8\\fi-360\\li720}{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0"
               "\\levelfollow0\\levelstartat1{\\leveltext \\'01\\u9702 ?;}{\\levelnumbers;}\\f8\\fi-360\\li1440}"
               "\\listid1}{\\list\\listtemplateid2{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0"
               "\\levelfollow0\\levelstartat1{\\leveltext \\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
               "{\\listlevel\\levelnfc4\\levelnfcn4\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext "
               "\\'02\\'01.;}{\\levelnumbers\\'01;}\\fi-360\\li1440}\\listid2}}\r\n"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}"
               "{\\listoverride\\listid2\\listoverridecount0\\ls2}}\r\n"
               "{\\*\\generator Document Converter/7.4.7.2$Linux_X86_64}{\\info{\\title A Manual}"
               "{\\creatim\\yr2024\\mo3\\dy14\\hr9\\min30}{\\revtim\\yr2024\\mo3\\dy14\\hr9\\min31}}"
               "\\deftab709\r\n\\hyphauto1\\viewscale100\\formshade\\paperh16838\\paperw11906\\margl1134"
               "\\margr1134\\margt1134\\margb1134\\sectd\\sbknone\\pgndec\\sftnnar\\saftnnrlc\\sectunlocked1"
               "\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134\\margtsxn1134\\margbsxn1134\\ftnbj\\ftnstart1"
               "\\ftnrstcont\\ftnnar\\aenddoc\\aftnrstcont\\aftnstart1\\aftnnrlc\r\n";
    }

    QString nextLine() { return m_lines[m_next++ % m_lines.size()]; }

    // A run that sets its look again in full, then its text on a line of its own.
    static QByteArray run(const QString &text, const QByteArray &look)
    {
        return "{" + look + "\\rtlch \\ltrch\\loch\r\n" + rtfEscaped(text) + '}';
    }

    // The words of a line in runs of a few words each, the look switching from run to run.
    static QByteArray runs(const QString &line, int paragraph)
    {
        static const char *const looks[] = {"\\cf0\\f0\\fs22", "\\cf0\\f0\\fs22\\b\\ab", "\\cf0\\f0\\fs22",
            "\\cf0\\f0\\fs22\\i\\ai", "\\cf4\\f0\\fs22", "\\cf0\\f3\\fs20", "\\cf0\\f0\\fs22",
            "\\cf3\\f2\\fs20\\b\\i\\ab\\ai", "\\cf0\\f5\\fs22", "\\cf5\\f0\\fs22"};
        const QStringList words = line.split(QLatin1Char(' '));
        QByteArray out;
        int look = paragraph;
        for (qsizetype i = 0; i < words.size();) {
            const qsizetype count = 3 + (i + paragraph) % 5;
            QString text = words.mid(i, count).join(QLatin1Char(' '));
            i += count;
            if (i < words.size())
                text += QLatin1Char(' ');
            out += run(text, looks[look++ % std::size(looks)]);
        }
        return out;
    }

    QByteArray link(const QString &text, int number)
    {
        return "{\\field{\\*\\fldinst HYPERLINK \"https://manual.example.org/chapter" + QByteArray::number(number % 40)
            + ".html\" }{\\fldrslt " + run(text, "\\cs15\\cf2\\ul\\ulc0\\f0\\fs22") + "}}";
    }

    QByteArray paragraph(int number)
    {
        // a paragraph of a manual holds a few sentences
        QStringList sentences;
        for (int i = 0; i < 4 + number % 5; ++i)
            sentences.append(nextLine());
        QByteArray out = Body + runs(sentences.join(QLatin1Char(' ')), number);
        if (number % 3 == 0)
            out += run(QStringLiteral(" (see "), "\\cf0\\f0\\fs22") + link(nextLine().section(' ', 0, 3), number)
                + run(QStringLiteral(")."), "\\cf0\\f0\\fs22");
        return out + "\r\n\\par ";
    }

    QByteArray heading(int number)
    {
        const QByteArray mark = "__RefHeading___Toc" + QByteArray::number(1000 + number);
        return "\\pard\\plain \\s1\\rtlch\\af7\\afs36\\ab \\ltrch\\hich\\af5\\loch\\sb240\\sa120\\keepn\\f5\\fs36\\b"
               "\\dbch\\af6\\afs36\\ab\\ql\\ltrpar{\\*\\bkmkstart "
            + mark + "}" + run(nextLine(), "\\cf3\\f5\\fs36\\b\\ab") + "{\\*\\bkmkend " + mark + "}\r\n\\par ";
    }

    // A list of four items: bulleted or numbered with a second level in a list table, or bulleted with the older
    // paragraph numbering.
    QByteArray list(int number)
    {
        QByteArray out;
        for (int item = 0; item < 4; ++item) {
            const bool inner = item == 2;
            if (number % 3 == 2) {
                out += "{\\pntext\\pard\\plain\\f1\\fs22 \\'b7\\tab}\\pard\\plain \\ltrpar\\fi-360\\li720\\sa120"
                       "{\\*\\pn \\pnlvlblt\\ilvl0\\pnf1\\pnindent360{\\pntxtb \\'b7}}\\f0\\fs22 ";
            } else {
                const bool numbered = number % 3 == 1;
                const QByteArray label = !numbered ? QByteArray(inner ? "\\u9702\\'95" : "\\u8226\\'95")
                    : inner                        ? QByteArray("a.")
                                                   : QByteArray::number(item + 1 - (item > 2)) + '.';
                out += "{\\listtext\\pard\\plain \\rtlch\\af7 \\ltrch\\loch\\f" + QByteArray(numbered ? "0" : "8") + ' '
                    + label + "\\tab}";
                out += "\\ilvl" + QByteArray(inner ? "1" : "0") + "\\ls" + (numbered ? "2" : "1") + " \\li"
                    + (inner ? "1440" : "720") + "\\ri0\\lin" + (inner ? "1440" : "720")
                    + "\\rin0\\fi-360\\sb0\\sa60\\cf0\\f0\\fs22\\ql\\widctlpar\\ltrpar";
            }
            out += runs(nextLine(), item) + "\r\n\\par ";
        }
        return out;
    }

    // Three rows of three cells, the first a bold header.
    QByteArray table()
    {
        QByteArray out;
        for (int row = 0; row < 3; ++row) {
            out += "\\trowd\\trql\\trleft0\\ltrrow\\trpaddft3\\trpaddt55\\trpaddfl3\\trpaddl55\\trpaddfb3\\trpaddb55"
                   "\\trpaddfr3\\trpaddr55";
            for (int cell = 0; cell < 3; ++cell)
                out += "\\clbrdrt\\brdrs\\brdrw1\\brdrcf1\\clbrdrl\\brdrs\\brdrw1\\brdrcf1\\clbrdrb\\brdrs\\brdrw1"
                       "\\brdrcf1\\clbrdrr\\brdrs\\brdrw1\\brdrcf1\\cellx"
                    + QByteArray::number(3212 * (cell + 1));
            for (int cell = 0; cell < 3; ++cell) {
                out += QByteArray(Cell)
                    + (row == 0 ? run(nextLine().section(' ', 0, 2), "\\cf0\\f0\\fs22\\b\\ab") : runs(nextLine(), cell))
                    + "\\cell";
            }
            out += "\\row\r\n";
        }
        return out + "\\pard";
    }

    // A heading, short paragraphs, a list, more paragraphs and, every other section, a table.
    QByteArray section(int number)
    {
        QByteArray out = heading(number);
        for (int i = 0; i < 5; ++i)
            out += paragraph(number * 10 + i);
        out += list(number);
        for (int i = 5; i < 9; ++i)
            out += paragraph(number * 10 + i);
        if (number % 2 == 1)
            out += table();
        return out;
    }

    QStringList m_lines;
    qsizetype m_next = 0;
};

// A converted manual of about the given size in KiB in the folder, made once per size from the real text of the
// data folder; "" when it cannot be written.
inline QString convertedManualRtfFile(const QTemporaryDir &folder, const QString &dataFolder, qsizetype kib)
{
    return fileMadeOnce(folder, QStringLiteral("converted-manual-%1k.rtf").arg(kib),
        [&dataFolder, kib] { return ConvertedManual(realTextLines(dataFolder)).make(kib * 1024); });
}

} // namespace qel::bench
