// The labels of a long list drawn deep in it are counted on from places kept along the list: they are those of a walk
// from the list's start, after changes above them too, and a paint walks only the paragraphs near what it shows.

#include "platform/richtext/ListNumberMarks.h"

#include "platform/richtext/RichTextDecorations.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

namespace {

constexpr int Items = 3000;
constexpr int Interruption = 1500; // a paragraph of text in the list's middle

// Numbered items, a plain paragraph among them, and a second level now and then.
QString longListRtf()
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}");
    for (int i = 0; i < Items; ++i) {
        if (i == Interruption) {
            rtf += QStringLiteral("\\pard plain words\\par");
            continue;
        }
        const bool inner = i % 7 == 3;
        rtf += QStringLiteral("\\pard\\li%1\\fi-360{\\*\\pn\\pnlvlbody\\pn%2\\pnstart1\\pnindent360{\\pntxta .}}"
                              "item %3\\par")
                   .arg(inner ? 1440 : 720)
                   .arg(inner ? QStringLiteral("lcltr") : QStringLiteral("dec"))
                   .arg(i);
    }
    return rtf + u'}';
}

// Every paragraph's label as a walk from the top gives it.
QStringList labelsFromTheTop(QTextDocument &document)
{
    QStringList labels;
    walkListLabels(document.begin(), [&labels](const QTextBlock &, const RtfParaState &, const QString &label) {
        labels.append(label);
        return true;
    });
    return labels;
}

// The labels of the paragraphs from `first` on, `count` of them, as a walk from the place kept for `first` gives them
// (the walk keeps places on its way).
QStringList labelsFromAMark(QTextDocument &document, int first, int count)
{
    ListNumberMarks &marks = ListNumberMarks::of(document);
    const auto [start, numbering] = marks.startFor(document.findBlockByNumber(first));
    QStringList labels;
    walkListLabels(
        start,
        [&](const QTextBlock &block, const RtfParaState &, const QString &label) {
            if (block.blockNumber() >= first)
                labels.append(label);
            return labels.size() < count;
        },
        {}, numbering, &marks);
    return labels;
}

} // namespace

TEST(ListNumberMarks, LabelsDeepInALongListAreThoseOfAWalkFromItsStart)
{
    Box b;
    b.box.SetTextRTF(longListRtf());
    QTextDocument &document = *b.box.document();
    ASSERT_EQ(document.blockCount(), Items);
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"as read", [] {}},
        {"the plain paragraph numbered as the list",
            [&document] {
                QTextCursor(document.findBlockByNumber(Interruption))
                    .setBlockFormat(document.findBlockByNumber(0).blockFormat());
            }},
        {"a numbered paragraph added near the top",
            [&document] {
                QTextCursor at(document.findBlockByNumber(10));
                at.insertBlock(document.findBlockByNumber(10).blockFormat());
                at.insertText(QStringLiteral("added"));
            }},
        {"a paragraph near the top no longer numbered",
            [&document] { QTextCursor(document.findBlockByNumber(20)).setBlockFormat(QTextBlockFormat()); }},
    };
    // a walk over all of it first keeps places all along
    labelsFromAMark(document, document.blockCount() - 1, 1);
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        const QStringList all = labelsFromTheTop(document);
        for (const int first : {5, 600, 1499, 1501, 2047, 2990}) {
            SCOPED_TRACE(first);
            EXPECT_EQ(labelsFromAMark(document, first, 8), all.mid(first, 8));
        }
    }
}

TEST(ListNumberMarks, APaintAtTheEndOfALongListWalksOnlyTheParagraphsNearWhatItShows)
{
    Box b;
    b.box.show();
    b.box.SetTextRTF(longListRtf());
    QTest::keyClick(&b.box, Qt::Key_End, Qt::ControlModifier);
    // the caret goes to the end once the layout has come that far
    ASSERT_TRUE(QTest::qWaitFor([&b] { return b.box.verticalScrollBar()->value() > 0; }));
    QTextDocument &document = *b.box.document();
    const QRectF shown(0, b.box.verticalScrollBar()->value(), b.box.viewport()->width(), b.box.viewport()->height());
    QImage picture(b.box.viewport()->size(), QImage::Format_RGB32);
    for (int paint = 0; paint < 2; ++paint) {
        SCOPED_TRACE(paint);
        QPainter painter(&picture);
        painter.translate(0, -shown.top());
        const int walked = paintListLabels(painter, document, shown);
        // what the view shows, and no more than the stretch between two kept places before it
        EXPECT_GT(walked, 10);
        if (paint > 0) {
            EXPECT_LT(walked, 600);
        }
    }
}
