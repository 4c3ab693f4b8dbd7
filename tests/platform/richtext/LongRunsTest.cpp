#include "platform/richtext/LongRuns.h"

#include "platform/richtext/LongRunLook.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichTextLayout.h"
#include "tests/platform/richtext/RtfTestSupport.h"

#include <QString>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace qel;
using namespace qel::test;

// Runs measured against a length of 8: only a stretch of 8 characters with no place to break a line counts.
TEST(LongRuns, OnlyAStretchWithNoLineBreakOpportunityCounts)
{
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("abcdefgh"), true},
        {QStringLiteral("abcdefg"), false},
        {QStringLiteral("abc defgh ijk"), false},
        {QStringLiteral("abcd efghijklm"), true},
        {QStringLiteral("abcd-efgh-ijkl"), false}, // a line may break after each hyphen
        {QStringLiteral("abcd\u00A0efgh"), true}, // a no-break space joins the letters into one run
        {QStringLiteral("\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D"), false}, // between ideographs
        {QStringLiteral("abcd\tefgh"), false},
        {QString(), false},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(holdsLongRun(text, 8), expected);
    }
}

namespace {

QTextOption::WrapMode wrapOf(const RichTextBox &box)
{
    return box.document()->defaultTextOption().wrapMode();
}

bool layoutHeld(const RichTextBox &box)
{
    const auto *layout = qobject_cast<const RichTextLayout *>(box.document()->documentLayout());
    return layout && layout->isHeld();
}

} // namespace

// A change of many paragraphs is looked over for runs too long to break at word boundaries a stretch of paragraphs at a
// time from the event loop, with the layout held meanwhile; it ends as a look over all of it at once would: lines
// broken anywhere where a long run is left anywhere in the text, at word boundaries where none is. A change of a few
// paragraphs is looked over at once.
TEST(LongRunLook, AChangeOfManyParagraphsIsLookedOverAStretchAtATimeWithTheLayoutHeld)
{
    const QString run = longText(12'000, false);
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("line %1 of short words\n").arg(i);
    struct Case
    {
        const char *name;
        QString before; // the text the box holds first
        std::function<void(RichTextBox &)> change;
        bool stepped; // looked over in steps
        QTextOption::WrapMode wrap; // once the look has ended
    };
    const Case cases[] = {
        {"a long run at the end", QString(), [&](RichTextBox &box) { box.SetText(lines + run); }, true,
            QTextOption::WrapAnywhere},
        {"a long run at the start", QString(), [&](RichTextBox &box) { box.SetText(run + u'\n' + lines); }, true,
            QTextOption::WrapAnywhere},
        {"no long run", QString(), [&](RichTextBox &box) { box.SetText(lines + lines); }, true,
            QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"the only long run deleted", lines + run + u'\n' + lines,
            [&](RichTextBox &box) {
                select(box, static_cast<int>(lines.size()), static_cast<int>(run.size()));
                QTest::keyClick(&box, Qt::Key_Delete);
            },
            true, QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"a letter typed beside a long run", run + u'\n' + lines,
            [](RichTextBox &box) { QTest::keyClick(&box, Qt::Key_A); }, false, QTextOption::WrapAnywhere},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Box b;
        b.box.show();
        if (!c.before.isEmpty()) {
            b.box.SetText(c.before);
            ASSERT_TRUE(QTest::qWaitFor([&b] { return !b.box.richDocument().isLookingForLongRuns(); }));
        }
        b.box.richDocument().setLongRunStretch(50);
        c.change(b.box);
        EXPECT_EQ(b.box.richDocument().isLookingForLongRuns(), c.stepped);
        EXPECT_EQ(layoutHeld(b.box), c.stepped);
        ASSERT_TRUE(QTest::qWaitFor([&b] { return !b.box.richDocument().isLookingForLongRuns(); }));
        EXPECT_FALSE(layoutHeld(b.box));
        EXPECT_EQ(wrapOf(b.box), c.wrap);
    }
}

// Changes that come one paragraph at a time before where a look under way has come (the room of list labels given
// along a long list) are each looked over alone: the look goes on where it was, and looks over each paragraph about
// once, not the rest of the text again at each change.
TEST(LongRunLook, ChangesBeforeALookUnderWayAreLookedOverAlone)
{
    constexpr int Paragraphs = 400;
    constexpr int Stretch = 20;
    QTextDocument document;
    QStringList lines;
    for (int i = 0; i < Paragraphs; ++i)
        lines.append(QStringLiteral("item %1").arg(i));
    document.setPlainText(lines.join(u'\n'));
    LongRunLook look(document, nullptr);
    look.setStretch(Stretch);
    look.changed(0, 0, document.characterCount());
    ASSERT_TRUE(look.isLooking());
    // the first half of the paragraphs, one at a time, a format change each as the room of a label is
    QTextBlockFormat indented;
    indented.setTextIndent(24);
    for (QTextBlock block = document.begin(); block.blockNumber() < Paragraphs / 2; block = block.next()) {
        QTextCursor(block).mergeBlockFormat(indented);
        look.changed(block.position(), block.length(), block.length());
    }
    ASSERT_TRUE(QTest::qWaitFor([&look] { return !look.isLooking(); }));
    EXPECT_LE(look.looked(), Paragraphs + Paragraphs / 2 + Stretch);
}
