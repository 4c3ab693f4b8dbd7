// The one hold of the layout: a file's load, the content built anew, an edit in steps shown at the end and the print
// copy each hold the document's layout the same way, leave its page and the view as they were, and the view shows no
// text half laid out meanwhile.
#include "platform/richtext/LayoutHold.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextLayout.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace qel;

using test::Box;

namespace {

RichTextLayout &layoutOfBox(RichTextBox &box)
{
    return *qobject_cast<RichTextLayout *>(box.document()->documentLayout());
}

// A file of one-line paragraphs, long enough to be read in several steps and to wrap in a narrow view; empty when it
// cannot be written.
QString linesToLoad(const QTemporaryDir &dir)
{
    return test::linesFile(dir, 30'000, " of a file opened in steps");
}

// The pixels of a picture darker than mid-grey: text drawn on the white page.
int textPixels(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

// What a box's document and view did while an action ran, turn by turn of the event loop and at each change of the
// text: whether the page was ever taken away, and whether the view would paint while the layout was held.
struct HoldWatch
{
    explicit HoldWatch(RichTextBox &box)
        : box(box)
        , layout(layoutOfBox(box))
        , spy(&layout, &RichTextLayout::heldChanged)
    {
        QObject::connect(box.document(), &QTextDocument::contentsChange, &box, [this] { look(); });
        QObject::connect(&layout, &RichTextLayout::heldChanged, &box, [this] { look(); });
    }

    void look()
    {
        pageTaken = pageTaken || box.document()->pageSize().isNull();
        paintingWhileHeld = paintingWhileHeld || (layout.isHeld() && box.viewport()->updatesEnabled());
    }

    // Runs the event loop, looking at every turn, until done says so.
    void runUntil(const std::function<bool()> &done)
    {
        while (!done()) {
            look();
            QCoreApplication::processEvents();
        }
        look();
    }

    RichTextBox &box;
    RichTextLayout &layout;
    QSignalSpy spy;
    bool pageTaken = false;
    bool paintingWhileHeld = false;
};

} // namespace

// Each way the model holds its layout (the file's load at once and in steps, content built anew, a long paste shown at
// the end, the print copy) holds it by the one hold: the document keeps the page the view gave it all along, the view
// takes no updates while the layout is held, and afterwards the layout is free and the view paints and takes edits
// again.
TEST(LayoutHold, EachWayOfHoldingTheLayoutLeavesThePageAndTheViewAsTheyWere)
{
    QTemporaryDir dir;
    const QString lines = linesToLoad(dir);
    ASSERT_FALSE(lines.isEmpty());
    QString pasted;
    while (pasted.size() < 300'000)
        pasted += QStringLiteral("a line of pasted text\n");
    const std::pair<const char *, std::function<void(RichTextBox &, HoldWatch &)>> holders[] = {
        {"a load at once", [&](RichTextBox &box, HoldWatch &) { EXPECT_FALSE(box.LoadFile(lines).has_value()); }},
        {"a load in steps",
            [&](RichTextBox &box, HoldWatch &watch) {
                ASSERT_FALSE(box.startLoadFile(lines).has_value());
                watch.runUntil([&box] { return !box.isLoading(); });
            }},
        {"new RTF content",
            [](RichTextBox &box, HoldWatch &) {
                box.SetTextRTF(test::fixture(QStringLiteral("nested-table-word.rtf")));
            }},
        {"a long paste",
            [&](RichTextBox &box, HoldWatch &watch) {
                auto *data = new QMimeData;
                data->setText(pasted);
                QApplication::clipboard()->setMimeData(data);
                box.paste();
                watch.runUntil([&box] { return !box.isEditingInSteps(); });
            }},
        {"the print copy",
            [](RichTextBox &box, HoldWatch &watch) {
                watch.runUntil([&box] { return box.prepareFormatRange(9000, QDeadlineTimer(0)); });
                box.endFormatRange();
            }},
    };
    for (const auto &[name, hold] : holders) {
        SCOPED_TRACE(name);
        Box b;
        // the page is the view's width less a scroll bar, whether the text is long enough to need one or not
        b.box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        b.box.show();
        b.box.SetText(test::longText(20'000, true));
        QCoreApplication::processEvents();
        const QSizeF page = b.box.document()->pageSize();
        ASSERT_FALSE(page.isNull());
        HoldWatch watch(b.box);
        hold(b.box, watch);
        EXPECT_FALSE(watch.pageTaken);
        EXPECT_FALSE(watch.paintingWhileHeld);
        // held once and released once
        ASSERT_GE(watch.spy.count(), 2);
        EXPECT_TRUE(watch.spy.first().at(0).toBool());
        EXPECT_FALSE(watch.spy.last().at(0).toBool());
        EXPECT_FALSE(watch.layout.isHeld());
        EXPECT_EQ(b.box.document()->pageSize(), page);
        EXPECT_TRUE(b.box.viewport()->updatesEnabled());
        EXPECT_FALSE(b.box.isReadOnly());
    }
}

// The print copy changes nothing of the text it copies: the view's layout, held while the copy is made, is as it
// was afterwards, laid out as far as before and not laid out again.
TEST(LayoutHold, ThePrintCopyLeavesTheViewsLayoutAsItWasLaidOut)
{
    Box b;
    b.box.show();
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("paragraph %1 of a text to print\n").arg(i);
    b.box.SetText(text);
    RichTextLayout &layout = layoutOfBox(b.box);
    layout.layOut(QDeadlineTimer(QDeadlineTimer::Forever));
    const int generation = layout.generation();
    const QtPosition laidOut = layout.laidOutUpTo();
    QSignalSpy laidOutAgain(&layout, &RichTextLayout::layoutNeeded);
    while (!b.box.prepareFormatRange(9000, QDeadlineTimer(0)))
        QCoreApplication::processEvents();
    EXPECT_EQ(layout.generation(), generation);
    EXPECT_EQ(layout.laidOutUpTo(), laidOut);
    EXPECT_EQ(laidOutAgain.count(), 0);
    b.box.endFormatRange();
}

// Holds nest: the text changed under them is laid out again once the last one ends, from the top and at the width
// the document has then; a hold under which nothing changed leaves the layout as it was.
TEST(LayoutHold, HoldsNestAndTheLastOneEndedLaysOutWhatChangedUnderThem)
{
    QTextDocument text;
    auto &layout = *new RichTextLayout(&text);
    text.setDocumentLayout(&layout);
    text.setPlainText(QStringLiteral("one\ntwo\nthree"));
    text.setTextWidth(300);
    layout.layOut(QDeadlineTimer(QDeadlineTimer::Forever));
    const int generation = layout.generation();
    QSignalSpy held(&layout, &RichTextLayout::heldChanged);
    {
        const LayoutHold unchanged(text);
        EXPECT_TRUE(layout.isHeld());
    }
    EXPECT_FALSE(layout.isHeld());
    EXPECT_EQ(layout.generation(), generation);
    EXPECT_EQ(layout.laidOutUpTo().value(), text.characterCount());
    EXPECT_EQ(held.count(), 2);
    held.clear();
    {
        const LayoutHold outer(text);
        {
            const LayoutHold inner(text);
            QTextCursor(&text).insertText(QStringLiteral("zero\n"));
            text.setTextWidth(200);
        }
        // the outer hold still stands: nothing is laid out, asked for or not
        EXPECT_TRUE(layout.isHeld());
        EXPECT_EQ(layout.generation(), generation);
        const QtPosition laidOut = layout.laidOutUpTo();
        EXPECT_FALSE(layout.layOut(QDeadlineTimer(QDeadlineTimer::Forever)));
        layout.blockBoundingRect(text.lastBlock());
        EXPECT_EQ(layout.laidOutUpTo(), laidOut);
    }
    EXPECT_EQ(held.count(), 2);
    EXPECT_FALSE(layout.isHeld());
    EXPECT_GT(layout.generation(), generation);
    // a text as short as this is laid out anew at once
    EXPECT_EQ(layout.laidOutUpTo().value(), text.characterCount());
    EXPECT_FALSE(layout.layOut(QDeadlineTimer(QDeadlineTimer::Forever)));
    EXPECT_EQ(layout.documentSize().width(), 200);
    EXPECT_EQ(text.toPlainText(), QStringLiteral("zero\none\ntwo\nthree"));
}

// A picture of the view taken while a load holds the layout (its text delivered, not laid out yet) shows the page
// without text, never the lines of the text before it or parts of the new one where they do not stand; once the
// layout is released the view shows the file's first line at the top.
TEST(LayoutHold, AViewPaintedWhileTheLayoutIsHeldShowsNoTextHalfLaidOut)
{
    QTemporaryDir dir;
    const QString lines = linesToLoad(dir);
    ASSERT_FALSE(lines.isEmpty());
    Box b;
    b.box.show();
    b.box.SetText(test::longText(5000, true));
    QCoreApplication::processEvents();
    ASSERT_GT(textPixels(b.box.viewport()->grab().toImage()), 0);
    RichTextLayout &layout = layoutOfBox(b.box);
    int heldPictures = 0;
    int textWhileHeld = 0;
    ASSERT_FALSE(b.box.startLoadFile(lines).has_value());
    while (b.box.isLoading()) {
        if (layout.isHeld()) {
            ++heldPictures;
            textWhileHeld += textPixels(b.box.viewport()->grab().toImage());
        }
        QCoreApplication::processEvents();
    }
    EXPECT_GT(heldPictures, 0);
    EXPECT_EQ(textWhileHeld, 0);
    // the view shows the file from its first line on
    EXPECT_GT(textPixels(b.box.viewport()->grab().toImage()), 0);
    EXPECT_EQ(b.box.characterUnder(QPoint(2, 2)), 0);
}

// A width the view takes while a load holds the layout (the window resized) is the width the text is laid out at
// once the load ends: its lines are those of the same file opened in a view of that width.
TEST(LayoutHold, AWidthTakenWhileTheLayoutIsHeldIsTheOneTheTextIsLaidOutAt)
{
    QTemporaryDir dir;
    const QString lines = linesToLoad(dir);
    ASSERT_FALSE(lines.isEmpty());
    Box narrow;
    narrow.box.resize(150, 400);
    narrow.box.show();
    ASSERT_FALSE(narrow.box.LoadFile(lines).has_value());
    Box b;
    b.box.show();
    RichTextLayout &layout = layoutOfBox(b.box);
    ASSERT_FALSE(b.box.startLoadFile(lines).has_value());
    const QSizeF page = b.box.document()->pageSize();
    bool resized = false;
    bool widthTakenWhileHeld = false;
    while (b.box.isLoading()) {
        if (layout.isHeld() && !resized) {
            b.box.resize(150, 400);
            resized = true;
        }
        widthTakenWhileHeld = widthTakenWhileHeld || (layout.isHeld() && b.box.document()->pageSize() != page);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(widthTakenWhileHeld);
    EXPECT_EQ(b.box.document()->pageSize(), narrow.box.document()->pageSize());
    EXPECT_EQ(layout.documentSize().width(), narrow.box.document()->documentLayout()->documentSize().width());
    for (const int position : {0, 100, 5000}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(b.box.GetLineFromChar(position), narrow.box.GetLineFromChar(position));
    }
}

// Content that replaces a text laid out tells its own size as soon as the hold it was built under ends, before the
// event loop runs on: a short text after a long one in a view never shown is as tall as its lines, and the view's
// scroll range is its own (the size told was the long text's until a step laid the new one out).
TEST(LayoutHold, ContentBuiltUnderAHoldTellsItsOwnSizeOnceReleased)
{
    const std::pair<const char *, std::function<void(RichTextBox &, const QString &)>> replacers[] = {
        {"new RTF content",
            [](RichTextBox &box, const QString &text) {
                box.SetTextRTF(QStringLiteral("{\\rtf1\\ansi %1}").arg(QString(text).replace('\n', "\\par ")));
            }},
        {"a load at once",
            [](RichTextBox &box, const QString &text) {
                QTemporaryDir dir;
                const QString path = dir.filePath(QStringLiteral("short.txt"));
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(text.toUtf8());
                file.close();
                EXPECT_FALSE(box.LoadFile(path, RichFileType::Text).has_value());
            }},
    };
    for (const auto &[name, replace] : replacers) {
        SCOPED_TRACE(name);
        Box b;
        RichTextLayout &layout = layoutOfBox(b.box);
        QString longText;
        for (int i = 0; i < 400; ++i)
            longText += QStringLiteral("paragraph %1 of a long text\n").arg(i);
        b.box.SetText(longText);
        layout.layOut(QDeadlineTimer(QDeadlineTimer::Forever));
        const qreal longHeight = layout.documentSize().height();
        replace(b.box, QStringLiteral("one\ntwo\nthree"));
        const qreal told = layout.documentSize().height();
        const int scrollRange = b.box.verticalScrollBar()->maximum();
        layout.layOut(QDeadlineTimer(QDeadlineTimer::Forever));
        EXPECT_LT(told, longHeight / 10);
        EXPECT_EQ(told, layout.documentSize().height());
        EXPECT_EQ(scrollRange, 0);
    }
}
