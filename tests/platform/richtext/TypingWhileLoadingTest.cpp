// What a key typed while a file still comes in costs the view: the part of the text it changed is drawn again, as for
// a key in a whole text, not the window below it.
#include "platform/richtext/RichTextBox.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <gtest/gtest.h>

using namespace qel;

// A letter or a Backspace inside a line draws that line again; Enter moves the lines below it, which are drawn again
// too (every letter typed during an open drew the whole window below the caret again).
TEST(TypingWhileLoading, AKeyDrawsAgainWhatItChangedAndNoMore)
{
    QTemporaryDir dir;
    const QString path = test::linesFile(dir, 20'000);
    ASSERT_FALSE(path.isEmpty());
    const struct
    {
        const char *name;
        Qt::Key key;
        bool movesWhatFollows;
    } cases[] = {
        {"a letter", Qt::Key_X, false},
        {"Backspace", Qt::Key_Backspace, false},
        {"Enter", Qt::Key_Return, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::Box b;
        b.box.show();
        b.box.setFocus();
        ASSERT_FALSE(b.box.startLoadFile(path).has_value());
        while (b.box.isLoading() && b.box.document()->blockCount() < 5)
            QCoreApplication::processEvents();
        if (!b.box.isLoading())
            GTEST_SKIP() << "the file was read in one step";
        // inside "line 1", after its "li"
        QTest::keyClick(&b.box, Qt::Key_Down);
        QTest::keyClick(&b.box, Qt::Key_Right);
        QTest::keyClick(&b.box, Qt::Key_Right);
        const QAbstractTextDocumentLayout &layout = *b.box.document()->documentLayout();
        const QRectF line = layout.blockBoundingRect(b.box.document()->findBlockByNumber(1));
        QList<QRectF> drawn;
        QObject::connect(&layout, &QAbstractTextDocumentLayout::update, &b.box,
            [&drawn](const QRectF &rect) { drawn.append(rect); });
        QTest::keyClick(&b.box, c.key);
        ASSERT_TRUE(b.box.isLoading());
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&line](const QRectF &rect) {
            return rect.top() <= line.top() + 1 && rect.bottom() >= line.bottom() - 1;
        }));
        const qreal lowest = std::max_element(drawn.begin(), drawn.end(), [](const QRectF &one, const QRectF &other) {
            return one.bottom() < other.bottom();
        })->bottom();
        if (c.movesWhatFollows)
            EXPECT_GT(lowest, b.box.viewport()->height());
        else
            EXPECT_LE(lowest, line.bottom() + 1);
    }
}
