// Text cut or copied and pasted keeps the paragraph and character styles of its style sheet, in the same document
// and in another one.

#include "platform/richtext/RichTextBox.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

// A heading in a paragraph style of its own and a word in a character style.
const QString StyledDocument
    = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
                     "{\\colortbl;\\red0\\green0\\blue255;}"
                     "{\\stylesheet{\\s0\\f0\\fs24 Normal;}{\\s20\\sbasedon0\\snext0\\b\\f1\\fs32 Custom Heading;}"
                     "{\\*\\cs15\\additive\\ul\\cf1 Link Char;}}\r\n"
                     "\\pard\\plain\\s20\\b\\f1\\fs32 Heading text\\par\r\n"
                     "\\pard\\plain\\s0\\f0\\fs24 Body with a {\\cs15\\ul\\cf1 link} in it.\\par}");

// A document whose sheet has the heading's style under another number, and another character style under the
// link's number.
const QString OtherSheetDocument = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}"
    "{\\stylesheet{\\s0\\f0\\fs24 Normal;}{\\s3\\b\\f1\\fs32 Custom Heading;}{\\*\\cs15\\additive\\i Emphasis Char;}}"
    "\r\n\\pard\\plain\\s0 Other\\par}");

void press(RichTextBox &box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(&box, key, modifiers);
}

// The number of the style of the kind ("s" or "cs") and name that the written sheet has; -1 for none.
int styleNumber(const QString &rtf, const QString &word, const QString &name)
{
    const QRegularExpression entry(
        QStringLiteral("\\{(?:\\\\\\*)?\\\\%1(\\d+)[^{}]* %2;\\}").arg(word, QRegularExpression::escape(name)));
    const QRegularExpressionMatch match = entry.match(rtf);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The number of the last style word ("s" or "cs") before the last place of a text in the body (the pasted one), -1
// for none.
int styleBefore(const QString &rtf, const QString &word, const QString &text)
{
    const qsizetype body = rtf.indexOf(QLatin1String("\\pard"));
    const qsizetype at = rtf.lastIndexOf(text);
    int number = -1;
    const QRegularExpression style(QStringLiteral("\\\\%1(\\d+)").arg(word));
    for (auto it = style.globalMatch(rtf.mid(body, at - body)); it.hasNext();)
        number = it.next().captured(1).toInt();
    return number;
}

} // namespace

TEST(PastedStyles, TextCutOrCopiedAndPastedKeepsItsParagraphAndCharacterStyles)
{
    enum class Into { SameBox, NewBox, OtherSheet };
    struct Case
    {
        const char *name;
        Qt::Key take; // Ctrl+X or Ctrl+C after Ctrl+A
        Into into;
    };
    const Case cases[] = {
        {"cut and pasted back", Qt::Key_X, Into::SameBox},
        {"copied and pasted at the end", Qt::Key_C, Into::SameBox},
        {"copied into a new document", Qt::Key_C, Into::NewBox},
        {"copied into a document with another sheet", Qt::Key_C, Into::OtherSheet},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Box source;
        source.box.SetTextRTF(StyledDocument);
        Box other;
        if (c.into == Into::OtherSheet)
            other.box.SetTextRTF(OtherSheetDocument);
        RichTextBox &target = c.into == Into::SameBox ? source.box : other.box;

        press(source.box, Qt::Key_A);
        press(source.box, c.take);
        press(target, Qt::Key_End);
        if (!target.Text().isEmpty())
            press(target, Qt::Key_Return, Qt::NoModifier);
        press(target, Qt::Key_V);
        ASSERT_TRUE(target.Text().contains(QStringLiteral("Heading text\nBody with a link in it.")));

        const QString rtf = target.TextRTF();
        const int heading = styleNumber(rtf, QStringLiteral("s"), QStringLiteral("Custom Heading"));
        const int link = styleNumber(rtf, QStringLiteral("cs"), QStringLiteral("Link Char"));
        ASSERT_GE(heading, 0) << rtf.toStdString();
        ASSERT_GE(link, 0) << rtf.toStdString();
        EXPECT_EQ(heading, c.into == Into::OtherSheet ? 3 : 20);
        // the pasted heading is written in its style, and the linked word in the link's
        EXPECT_EQ(styleBefore(rtf, QStringLiteral("s"), QStringLiteral("Heading text")), heading);
        EXPECT_EQ(styleBefore(rtf, QStringLiteral("cs"), QStringLiteral("link")), link);
        // the pasted last paragraph, without its end, goes on in the paragraph pasted into and takes its style (what a
        // cut of everything leaves is the first paragraph's)
        if (c.into != Into::SameBox || c.take == Qt::Key_C) {
            EXPECT_EQ(styleBefore(rtf, QStringLiteral("s"), QStringLiteral("Body with")), 0);
        }
        if (c.into == Into::OtherSheet) {
            // the document's own style of the link's number stays its own; the link's comes in under a new one
            EXPECT_EQ(styleNumber(rtf, QStringLiteral("cs"), QStringLiteral("Emphasis Char")), 15);
            EXPECT_NE(link, 15);
        }
    }
}

TEST(PastedStyles, ACopiedWordCarriesTheEntriesOfTheStylesItNamesOnly)
{
    Box b;
    b.box.SetTextRTF(StyledDocument);
    const qsizetype link = b.box.Text().indexOf(QStringLiteral("link"));
    select(b.box, static_cast<int>(link), 4);
    press(b.box, Qt::Key_C);
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString rtf = QString::fromLatin1(data->data(QStringLiteral("text/rtf")));
    EXPECT_GE(styleNumber(rtf, QStringLiteral("cs"), QStringLiteral("Link Char")), 0) << rtf.toStdString();
    EXPECT_LT(styleNumber(rtf, QStringLiteral("s"), QStringLiteral("Custom Heading")), 0) << rtf.toStdString();
}
