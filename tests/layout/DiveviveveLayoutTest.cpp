// Diveviveve's windows, built as the program builds them, show all of their texts and controls.
#include "dictionary/Services.h"
#include "dictionary/Start.h"
#include "dictionary/frmAbout.h"
#include "dictionary/frmMain.h"
#include "tests/layout/LayoutCheckRun.h"
#include "tests/support/FakeMessageBox.h"

#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qel::test;

namespace {

TEST(DiveviveveLayout, TheWordListAndTheAboutBoxShowEverythingWhole)
{
    // The window gets its services from a fake message box, so the program's code path is used
    // without a real dialog.
    FakeMessageBox messageBox(QStringLiteral("Diveviveve"));
    diveviveve::Services services {messageBox};
    diveviveve::frmMain window(services, QStringLiteral(QEL_SUITE_DIR "/simpleQEL/Spanish/span.qel"));
    // The window is started as the program starts it; a nonzero result ends the test before any
    // layout check runs.
    ASSERT_EQ(diveviveve::startMainWindow(window, diveviveve::StartShow::Normal), 0);
    LayoutRun run;
    run.checkWindow(&window, QStringLiteral("frmMain"));
    auto *list = window.findChild<QTreeWidget *>(QStringLiteral("lstView"));
    ASSERT_NE(list, nullptr);
    // The click below aims at the first row, so an empty list must stop the test here.
    ASSERT_GT(list->topLevelItemCount(), 0);
    // picking a row must leave every column where it was
    run.checkAfter(&window, QStringLiteral("frmMain"), [&] {
        // visualItemRect is in viewport coordinates, which is why the click goes to the viewport
        // and not the tree itself.
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // A nonzero horizontal value after the click means the list scrolled sideways to bring the
        // picked cell into view.
        if (list->horizontalScrollBar()->value() != 0)
            ADD_FAILURE() << "picking a row scrolled the list sideways by " << list->horizontalScrollBar()->value();
    });
    diveviveve::frmAbout about;
    run.checkWindow(&about, QStringLiteral("frmAbout"));
    // Both windows and the click were checked on the one run, so this single call covers them all.
    expectNoFindings(run);
}

} // namespace
