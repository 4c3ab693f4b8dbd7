// The font table as it is saved: each font with the family it was read with (\froman, \fswiss, \fmodern, \fscript,
// \fdecor, \ftech, \fbidi, \fnil) and its alternative name (\falt), which other readers fall back by as ours does.
#include "RtfTestSupport.h"
#include "platform/richtext/LayoutFamilies.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

// A font table's entry for a name: its words before the one blank, or an empty text where the table has none.
QString entryWords(const QString &rtf, const QString &name)
{
    const QRegularExpression entry(QStringLiteral("\\{\\\\f\\d+((?:\\\\[a-z]+\\d*|\\{[^{}]*\\})*) ")
        + QRegularExpression::escape(name) + QStringLiteral(";\\}"));
    return entry.match(fontTableHead(rtf) + QLatin1String("}")).captured(1);
}

// What a saved font table gives a reader: the fonts are renamed to names read nowhere else, as what is known of a
// font is kept by its name for the run of the program.
void readRenamed(QString saved, const QStringList &names)
{
    for (const QString &name : names)
        saved.replace(
            QLatin1Char(' ') + name + QLatin1Char(';'), QStringLiteral(" Qel Read Back ") + name + QLatin1Char(';'));
    QTextDocument doc;
    RtfReader::read(saved, doc);
}

FontHints readBackHints(const char *name)
{
    return fontHints(QStringLiteral("Qel Read Back ") + QLatin1String(name));
}

} // namespace

TEST(RtfFontTable, EveryFontIsSavedWithItsFamily)
{
    QTextDocument doc;
    RtfReader::read(fixture(QStringLiteral("font-family-and-alternative.rtf")), doc);
    const QString saved = RtfWriter::write(doc);
    const struct
    {
        const char *name;
        const char *family;
        FontKind kind;
    } cases[] = {
        {"Times New Roman", "\\froman", FontKind::Serif},
        {"Calibri", "\\fswiss", FontKind::Sans},
        {"Consolas", "\\fmodern", FontKind::Monospace},
        {"Brush Script MT", "\\fscript", FontKind::Script},
        {"Curlz MT", "\\fdecor", FontKind::Decorative},
        {"Marlett", "\\ftech", FontKind::Technical},
        {"David", "\\fbidi", FontKind::Bidi},
        {"Qel Face Nobody Has", "\\fnil", FontKind::Unknown},
    };
    QStringList names;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString words = entryWords(saved, QString::fromLatin1(c.name));
        EXPECT_TRUE(words.startsWith(QLatin1String(c.family))) << words.toStdString() << " in " << saved.toStdString();
        names.append(QString::fromLatin1(c.name));
    }
    readRenamed(saved, names);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readBackHints(c.name).kind, c.kind);
    }
    // read back, the same table
    QTextDocument again;
    RtfReader::read(saved, again);
    EXPECT_EQ(RtfWriter::write(again), saved);
}

// The alternative stands among the entry's words, before its one blank: a command that takes a font's name from
// there to the ";" gets the name alone, and every reader the alternative.
TEST(RtfFontTable, AFontsAlternativeNameIsSavedAndReadBack)
{
    QTextDocument doc;
    RtfReader::read(fixture(QStringLiteral("font-family-and-alternative.rtf")), doc);
    const QString saved = RtfWriter::write(doc);
    const QString words = entryWords(saved, QStringLiteral("Consolas"));
    EXPECT_EQ(words, QLatin1String("\\fmodern\\fcharset0{\\*\\falt\\'43ourier\\'20New}")) << saved.toStdString();
    EXPECT_EQ(saved.count(QLatin1String("\\falt")), 1) << saved.toStdString();
    readRenamed(saved, {QStringLiteral("Consolas")});
    EXPECT_EQ(readBackHints("Consolas"), (FontHints {QStringLiteral("Courier New"), FontKind::Monospace}));

    // the name as the font commands take it: from the blank after the entry's number to the ";"
    RichTextBox box;
    box.SetTextRTF(saved);
    const QString head = fontTableHead(box.TextRTF());
    const qsizetype entry = head.indexOf(QLatin1String("\\fmodern"));
    ASSERT_GE(entry, 0);
    const qsizetype blank = head.indexOf(QLatin1Char(' '), entry);
    EXPECT_EQ(head.mid(blank + 1, head.indexOf(QLatin1Char(';'), blank) - blank - 1), QLatin1String("Consolas"));
}

// A well-known face that no file named (chosen from the program's list) is saved with its family too, so that a
// reader without it falls back to a face of its kind.
TEST(RtfFontTable, AWellKnownFaceChosenInTheProgramIsSavedWithItsFamily)
{
    const std::pair<const char *, const char *> cases[]
        = {{"Cambria", "\\froman"}, {"Segoe UI", "\\fswiss"}, {"Liberation Mono", "\\fmodern"}};
    for (const auto &[name, family] : cases) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        RtfCharState state;
        state.font = QString::fromLatin1(name);
        QTextCursor(&doc).insertText(QStringLiteral("text"), charFormatOf(state));
        const QString saved = RtfWriter::write(doc);
        EXPECT_TRUE(entryWords(saved, QString::fromLatin1(name)).startsWith(QLatin1String(family)))
            << saved.toStdString();
    }
}
