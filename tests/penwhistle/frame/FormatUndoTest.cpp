// The format commands of the menus, the format bar, the keys and the format windows on the selected paragraph: each
// changes that paragraph alone, as one step that Edit > Undo takes back whole, the selection kept.
#include "penwhistle/dialogs/frmFormat.h"
#include "penwhistle/dialogs/frmTabStops.h"
#include "platform/richtext/ParagraphPieces.h"
#include "tests/penwhistle/frame/FormattingFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <functional>

using namespace penwhistle;
using penwhistle::fakes::FormattingFixture;

class FormatUndoTest : public FormattingFixture
{
protected:
    void trigger(const char *name) const
    {
        QAction *item = frame->menus().menuItem(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
        settle();
    }
};

TEST_F(FormatUndoTest, EachFormatCommandChangesTheSelectedParagraphAsOneUndoStep)
{
    struct Case
    {
        const char *name;
        std::function<void()> command;
        const char *word; // a pattern of what the command writes into the document's RTF
    };
    const Case cases[] = {
        {"Format > Switch Bullet Style", [this] { trigger("mnuFormatBullet"); }, "\\\\pnlvlblt"},
        {"the format bar's Bullets", [this] { frame->formatBar().imgFormat_Click(FormatButton::Bullets); },
            "\\\\pnlvlblt"},
        {"Format > Font Case > Toggle Caps", [this] { trigger("mnuFormatCaseToggleCaps"); }, "\\\\caps(?!0)"},
        {"Ctrl+Shift+A", [this] { QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier); },
            "\\\\caps(?!0)"},
        {"the Paragraph window's left indent",
            [this] {
                trigger("mnuFormatParagraph");
                auto *window = frame->findChild<frmFormat *>(QString(), Qt::FindDirectChildrenOnly);
                ASSERT_NE(window, nullptr);
                window->txtFormat[frmFormat::LeftIndent]->setText(QStringLiteral("1"));
                window->close();
            },
            "\\\\li1440(?!\\d)"},
        {"the Tab Stops window's OK",
            [this] {
                trigger("mnuFormatTabs");
                auto *window = frame->findChild<frmTabStops *>(QString(), Qt::FindDirectChildrenOnly);
                ASSERT_NE(window, nullptr);
                for (const char *position : {"0.5", "1.5"}) {
                    window->txtSet->setText(QString::fromLatin1(position));
                    window->cmdSet_Click();
                }
                window->cmdOK_Click();
            },
            "\\\\tx2160(?!\\d)"},
    };
    // a paragraph long enough to lie in pieces comes first, so that the user's positions after it are not Qt's
    QString longParagraph;
    for (int i = 0; i < 2 * qel::PieceChars + 100; ++i)
        longParagraph += i % 7 == 6 ? QChar(u' ') : QChar(u'a' + i % 26);
    const int second = static_cast<int>(longParagraph.size()) + 5;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        box->SetText(longParagraph + QStringLiteral("\none\ntwo\nthree"));
        select(second, 3);
        settle();
        const QString before = box->TextRTF();
        c.command();
        settle();
        const QString after = box->TextRTF();
        const QRegularExpression pattern(QString::fromLatin1(c.word));
        EXPECT_EQ(after.count(pattern), 1);
        // the word stands in the second short paragraph's properties, before its text and after the first's
        const qsizetype word = after.indexOf(pattern);
        EXPECT_LT(after.indexOf(QStringLiteral("one")), word);
        EXPECT_LT(word, after.indexOf(QStringLiteral("two")));
        trigger("mnuEditUndo");
        EXPECT_EQ(box->TextRTF(), before);
        EXPECT_EQ(box->SelStart(), second);
        EXPECT_EQ(box->SelLength(), 3);
    }
}
