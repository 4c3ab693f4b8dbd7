// Documents that name thousands of fonts, almost none of them installed: the layout is given few families, while
// the document keeps every name it gave.
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace qel;

namespace {

constexpr int MissingFonts = 2000;

QString missingName(int i)
{
    return QStringLiteral("Missing Face %1").arg(i);
}

// A word in each of many fonts that are not installed, then words in an installed family and in one Qt substitutes.
QString manyMissingFontsRtf()
{
    QString table = QStringLiteral("{\\f0\\fswiss DejaVu Sans;}{\\f1\\fswiss Arial;}");
    QString body = QStringLiteral("\\f0 installed \\f1 substituted ");
    for (int i = 0; i < MissingFonts; ++i) {
        table += QStringLiteral("{\\f%1\\fswiss %2;}").arg(i + 2).arg(missingName(i));
        body += QStringLiteral("\\f%1 word%2 ").arg(i + 2).arg(i);
    }
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl%1}\\pard %2\\par}").arg(table, body);
}

// The families the layout is given, by the text of each run.
QHash<QString, QString> layoutFamilies(const QTextDocument &doc)
{
    QHash<QString, QString> families;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList list = it.fragment().charFormat().fontFamilies().toStringList();
            families.insert(it.fragment().text().trimmed(), list.value(0));
        }
    }
    return families;
}

} // namespace

TEST(RtfManyFonts, FontsThatAreNotInstalledAreLaidOutInFewFamilies)
{
    test::Box b;
    // one paragraph, held whole, so that no word is cut where two pieces meet
    b.box.richDocument().setPieceChars(1 << 20);
    b.box.SetTextRTF(manyMissingFontsRtf());
    const QHash<QString, QString> families = layoutFamilies(*b.box.document());
    ASSERT_EQ(families.size(), MissingFonts + 2);
    // each distinct family costs Qt a font match and an engine in a cache it searches whole on every addition
    const QList<QString> all = families.values();
    const QSet<QString> distinct(all.cbegin(), all.cend());
    EXPECT_LE(distinct.size(), 8);
    EXPECT_FALSE(distinct.contains(missingName(0)));
    // installed and substituted names are laid out under their own names, as in any other document
    EXPECT_EQ(families.value(QStringLiteral("installed")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(families.value(QStringLiteral("substituted")), QStringLiteral("Arial"));
}

TEST(RtfManyFonts, TheSelectionAndTheSavedFileNameEachFontAsTheDocumentGaveIt)
{
    test::Box b;
    b.box.SetTextRTF(manyMissingFontsRtf());
    const QString text = b.box.Text();
    for (const int i : {0, 7, MissingFonts - 1}) {
        SCOPED_TRACE(i);
        const QString word = QStringLiteral("word%1 ").arg(i);
        b.box.SetSelStart(static_cast<int>(text.indexOf(word)) + 2);
        EXPECT_EQ(b.box.SelFontName(), missingName(i));
        test::select(b.box, static_cast<int>(text.indexOf(word)), 4);
        EXPECT_EQ(b.box.SelFontName(), missingName(i));
    }
    const QString saved = b.box.TextRTF();
    const QString table = test::fontTableHead(saved);
    for (int i = 0; i < MissingFonts; ++i) {
        if (!table.contains(QLatin1Char(' ') + missingName(i) + QLatin1Char(';'))) {
            ADD_FAILURE() << "the saved font table lacks " << missingName(i).toStdString();
            break;
        }
    }
    // read again, the document is written the same
    test::Box again;
    again.box.SetTextRTF(saved);
    EXPECT_EQ(again.box.TextRTF().toStdString(), saved.toStdString());
}

TEST(RtfManyFonts, AFamilyGivenWithoutTheDocumentsNameIsTheFontsName)
{
    // text given a family by Qt alone, as pasted text is, names that family, whatever name it carried before
    test::Box b;
    b.box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Missing Face 1;}}\\f0 word\\par}"));
    QTextCursor cursor(b.box.document());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat family;
    family.setFontFamilies(QStringList {QStringLiteral("Liberation Mono")});
    cursor.mergeCharFormat(family);
    EXPECT_EQ(charStateOf(cursor.charFormat()).font, QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(test::fontTableHead(b.box.TextRTF()).contains(QLatin1String(" Liberation Mono;")));
}
