/*
 * Opens dialogs through fake frames. With the frame's document deleted, Insert Table, Citation and
 * Special Character each return null and send exactly one notice, whose text is the number of
 * StringId::NoWindowsOpen. Page Setup returns null without any notice, and the fixture's presenter
 * records nothing shown. The character picker is a single modeless window that is reused while it
 * lives and starts fresh once it is destroyed.
 */
#include "penwhistle/core/StringIds.h"
#include "penwhistle/dialogs/frmCharacters.h"
#include "penwhistle/dialogs/frmCitation.h"
#include "penwhistle/dialogs/frmPageSetup.h"
#include "penwhistle/dialogs/frmTables.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QLineEdit>
#include <functional>

using namespace penwhistle;

class DialogOpeningTest : public fakes::CoreFixture
{
};

TEST_F(DialogOpeningTest, WithoutADocumentTheCommandsShowTheNoticeAndPageSetupNothing)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *(modMain &, FrameServices &)> show;
        bool notice;
    };
    const Case cases[] = {
        {"Insert Table", [](modMain &c, FrameServices &f) { return frmTables::showFor(c, f); }, true},
        {"Citation", [](modMain &c, FrameServices &f) { return frmCitation::showFor(c, f); }, true},
        {"Special Character", [](modMain &c, FrameServices &f) { return frmCharacters::showFor(c, f); }, true},
        {"Page Setup", [](modMain &c, FrameServices &f) { return frmPageSetup::showFor(c, f); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fakes::OneDocumentFrame frame;
        // Deleting the document nulls the QPointer, so ActiveForm returns null.
        delete frame.document.data();
        // Cleared for each case, so the emptiness check covers only this case's call.
        presenter.shown.clear();
        EXPECT_EQ(c.show(*core, frame), nullptr);
        // the frame is told to show the no-windows notice
        EXPECT_EQ(frame.reports.notices.size(), c.notice ? 1 : 0);
        if (c.notice) {
            EXPECT_EQ(frame.reports.notices[0], QString::number(StringId::NoWindowsOpen));
        }
        EXPECT_TRUE(presenter.shown.empty());
    }
}

TEST_F(DialogOpeningTest, TheCharacterPickerIsOneWindowBroughtForward)
{
    fakes::OneDocumentFrame frame;
    QPointer<frmCharacters> first = frmCharacters::showFor(*core, frame);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->parentWidget(), frame.frameWidget());
    first->txtSearch->setText(QStringLiteral("kept"));
    // A second showFor brings back the same window, with the typed search text kept.
    EXPECT_EQ(frmCharacters::showFor(*core, frame), first.data());
    EXPECT_EQ(first->txtSearch->text(), QStringLiteral("kept"));
    first->close();
    // The closed picker is gone only after posted deferred deletions have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    QPointer<frmCharacters> second = frmCharacters::showFor(*core, frame);
    ASSERT_NE(second, nullptr);
    // A new picker starts with an empty search field.
    EXPECT_TRUE(second->txtSearch->text().isEmpty());
}
