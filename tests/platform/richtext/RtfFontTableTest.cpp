// The font table as it is saved: each font with the family it was read with (\froman, \fswiss, \fmodern, \fscript,
// \fdecor, \ftech, \fbidi, \fnil) and its alternative name (\falt), which other readers fall back by as ours does.
#include "platform/richtext/RtfFontTable.h"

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

// What a document read from a saved copy knows of a font besides its name.
FontHints readBackHints(const QString &saved, const char *name)
{
    QTextDocument doc;
    RtfReader::read(saved, doc);
    return documentFontHints(doc).value(QLatin1String(name));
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
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString words = entryWords(saved, QString::fromLatin1(c.name));
        EXPECT_TRUE(words.startsWith(QLatin1String(c.family))) << words.toStdString() << " in " << saved.toStdString();
        EXPECT_EQ(readBackHints(saved, c.name).kind, c.kind);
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
    EXPECT_EQ(readBackHints(saved, "Consolas"), (FontHints {QStringLiteral("Courier New"), FontKind::Monospace}));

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

// Two documents give one font name another family and alternative: each is saved with what its own font table said,
// whichever was read or saved last, and a part of one pasted into the other takes nothing from it for a name the
// other has already.
TEST(RtfFontTable, EachDocumentKeepsTheFamilyAndAlternativeOfItsOwnFontTable)
{
    const QString name = QStringLiteral("Qel Shared Face");
    const FontHints serif {QStringLiteral("Georgia"), FontKind::Serif};
    const FontHints mono {QStringLiteral("Courier New"), FontKind::Monospace};
    QTextDocument first;
    RtfReader::read(fixture(QStringLiteral("one-font-name-two-families-serif.rtf")), first);
    QTextDocument second;
    RtfReader::read(fixture(QStringLiteral("one-font-name-two-families-mono.rtf")), second);
    const struct
    {
        const QTextDocument *doc;
        const char *words;
        FontHints hints;
    } cases[] = {
        {&first, "\\froman\\fcharset0{\\*\\falt\\'47eorgia}", serif},
        {&second, "\\fmodern\\fcharset0{\\*\\falt\\'43ourier\\'20New}", mono},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        const QString saved = RtfWriter::write(*c.doc);
        EXPECT_EQ(entryWords(saved, name), QLatin1String(c.words)) << saved.toStdString();
        EXPECT_EQ(readBackHints(saved, "Qel Shared Face"), c.hints);
    }

    // pasted: into a document that names the font, its own hints stay; into one that does not, the pasted ones come
    const QString pasted = RtfWriter::write(second);
    QTextCursor into(&first);
    into.movePosition(QTextCursor::End);
    RtfReader::insert(pasted, into);
    EXPECT_EQ(documentFontHints(first).value(name), serif);
    EXPECT_TRUE(entryWords(RtfWriter::write(first), name).startsWith(QLatin1String("\\froman")));
    QTextDocument fresh;
    QTextCursor(&fresh).insertText(QStringLiteral("new"));
    QTextCursor end(&fresh);
    end.movePosition(QTextCursor::End);
    RtfReader::insert(pasted, end);
    EXPECT_EQ(documentFontHints(fresh).value(name), mono);
    EXPECT_EQ(entryWords(RtfWriter::write(fresh), name), QLatin1String(cases[1].words));
}
