// A dialog that refuses what was typed with a message has the keyboard again once the message is answered, so the
// next keys go into it and not into the document under it.
#include "penwhistle/core/frmDialog.h"
#include "penwhistle/dialogs/frmTables.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

class MessageKeyboardTest : public DocumentFixture
{
};

TEST_F(MessageKeyboardTest, AfterRefusingItsRowsInsertTableHasTheKeyboardAgain)
{
    ASSERT_NE(start(), nullptr);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    FrmDialogPresenter shownBoxes {{}};
    core->services().ownBox = &shownBoxes;
    QPointer<frmTables> dialog = frmTables::showFor(*core, *frame);
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->txtRows->setFocus();
    dialog->txtRows->selectAll();
    QTest::keyClicks(dialog->txtRows, QStringLiteral("0"));
    int answered = 0;
    // the message is answered with Enter, as the user answers it
    QTimer::singleShot(0, [&answered] {
        if (auto *box = qobject_cast<frmDialog *>(QApplication::activeModalWidget())) {
            ++answered;
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    QTest::keyClick(dialog->txtRows, Qt::Key_Return);
    ASSERT_EQ(answered, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog->txtRows);
    delete dialog.data();
}
