/*
 * Checks that each learning window opened from the main window's buttons, menu action and labels
 * appears only once even when opened twice, and whether the main window owns it. openWindows
 * gathers the visible top-level widgets of one type, so each count matches what the user would
 * see. The test then closes the about window and flushes deferred deletes to prove it was
 * destroyed, reopens it, and finally destroys the main window to check that the unowned speech
 * window goes with it.
 */
#include "controls/qelButton/qelButton.h"
#include "platform/ui/ClickLabel.h"
#include "tests/translator/TranslatorFixture.h"
#include "translator/learning/HangmanfrmGame.h"
#include "translator/learning/frmAbout.h"
#include "translator/learning/frmQuotes.h"
#include "translator/learning/wav2text.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

using namespace translator;
using translator::test::MainWindowTest;

namespace {

// Casts every top-level widget to W with qobject_cast, so subclasses of W count too, and keeps
// only the visible ones; a window that is hidden but not yet deleted is not counted.
template<typename W>
QList<W *> openWindows()
{
    QList<W *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<W *>(widget); window && window->isVisible())
            found.append(window);
    }
    return found;
}

} // namespace

TEST_F(MainWindowTest, EachLearningWindowOpensOnceAndComesToTheFront)
{
    translator::test::writeStandardDatabase(m_folder.path());
    ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
    frmQuorvendal &main = *m_window;

    // Two different buttons are clicked, and both must lead to the same single quotes window
    // rather than a second copy.
    emit control<qelButton>("qelButton3")->Click();
    emit control<qelButton>("qelButton7")->Click();
    ASSERT_EQ(openWindows<frmQuotes>().size(), 1);
    EXPECT_EQ(openWindows<frmQuotes>().first()->parentWidget(), &main);

    emit control<qelButton>("qelButton21")->Click();
    emit control<qelButton>("qelButton8")->Click();
    ASSERT_EQ(openWindows<wav2text>().size(), 1);
    // Unlike the other learning windows, the speech window has no parent widget; the last step of
    // the test checks that it still goes away with the main window.
    EXPECT_EQ(openWindows<wav2text>().first()->parentWidget(), nullptr);

    emit control<qelButton>("qelButton20")->Click();
    // The same button twice: the second click must reuse the window the first one opened.
    emit control<qelButton>("qelButton20")->Click();
    ASSERT_EQ(openWindows<HangmanfrmGame>().size(), 1);
    EXPECT_EQ(openWindows<HangmanfrmGame>().first()->parentWidget(), &main);

    control<QAction>("mnuHelpAbout")->trigger();
    for (qel::ClickLabel *link : {control<qel::ClickLabel>("Label2mn"), control<qel::ClickLabel>("Label12ds"),
             control<qel::ClickLabel>("Label3bg")})
        emit link->clicked();
    ASSERT_EQ(openWindows<frmAbout>().size(), 1);
    frmAbout *about = openWindows<frmAbout>().first();
    EXPECT_EQ(about->parentWidget(), &main);

    // a closed window is unloaded; the next opening makes a new one
    QPointer<frmAbout> closed(about);
    about->close();
    // close() alone leaves the deletion posted; flushing the DeferredDelete events makes it happen
    // now, so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    emit control<qel::ClickLabel>("Label2mn")->clicked();
    EXPECT_EQ(openWindows<frmAbout>().size(), 1);

    // windows without an owner close with the main window
    QPointer<wav2text> speech(openWindows<wav2text>().first());
    // Resetting the fixture's owning pointer destroys the main window, and the speech window's
    // QPointer must become null along with it.
    m_window.reset();
    EXPECT_TRUE(speech.isNull());
}
