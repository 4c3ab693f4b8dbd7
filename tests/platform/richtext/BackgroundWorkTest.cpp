#include "platform/richtext/AddressMarks.h"
#include "platform/richtext/RichTextLayout.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace qel;

namespace {

bool markedAsAddress(const QTextBlock &block)
{
    return block.layout() && !block.layout()->formats().isEmpty();
}

} // namespace

// The addresses of a long text are looked for in steps after it comes in. Keys typed at the top meanwhile are looked
// at as they come, and the look goes on where it was: started over from each key, it never came to the end of the
// text while the typing went on (a step of one paragraph here, a key before each).
TEST(AddressMarks, KeysTypedAtTheTopDoNotStartALongLookOver)
{
    constexpr int Paragraphs = 300;
    QStringList lines(Paragraphs - 1, QStringLiteral("A paragraph of the text."));
    lines.append(QStringLiteral("See www.example.com for more."));
    QTextDocument document;
    document.setDocumentLayout(new RichTextLayout(&document));
    document.setPlainText(lines.join(QLatin1Char('\n')));
    AddressMarks marks(&document);
    ASSERT_FALSE(markedAsAddress(document.lastBlock()));
    QTextCursor top(&document);
    for (int key = 0; key < Paragraphs && !markedAsAddress(document.lastBlock()); ++key) {
        top.insertText(QStringLiteral("a"));
        marks.lookFor(QDeadlineTimer(0));
    }
    EXPECT_TRUE(markedAsAddress(document.lastBlock()));
    // an address typed at the top shows at once
    top.insertText(QStringLiteral(" www.example.org "));
    EXPECT_TRUE(markedAsAddress(document.firstBlock()));
}
