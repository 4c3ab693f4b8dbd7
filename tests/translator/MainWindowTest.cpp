/*
 * Tests the shown main window's fixed layout and wiring: the frameless caption and size, tab
 * captions, unique control names, visible menus and shortcuts, dragging the window, the info
 * bubble texts, quitting, pasting, and reaching every info-panel control on a small screen.
 * MainWindowShown loads the standard database and shows the window before each test. The fixture's
 * fake mover and quit counter record drags and program ends instead of carrying them out, so the
 * tests can count them.
 */
#include "tests/translator/TranslatorFixture.h"

#include "controls/qelButton/qelButton.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormLayout.h"
#include "tests/support/EmptyPaste.h"
#include "translator/tray/frmTray.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace translator;
using namespace translator::test;

class MainWindowShown : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeStandardDatabase(m_folder.path());
        ASSERT_EQ(loadWindow(), frmQuorvendal::LoadResult::Continue);
        m_window->show();
    }
};

TEST_F(MainWindowShown, IsBorderlessWithItsCaptionSizeAndPages)
{
    EXPECT_TRUE(m_window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("QelDictionary - [ English-Indonesian Diveviveve ]"));
    // the form's size is the area below the menu bar, which the pages and the panel fill
    EXPECT_EQ(m_window->centralWidget()->size(), QSize(1004, 570));
    EXPECT_EQ(m_window->height(), 570 + m_window->menuBar()->height());
    // The captions are listed in order, with the trailing blank of "Indonesian " kept exactly.
    const std::pair<QTabWidget *, QStringList> pages[] = {
        {control<QTabWidget>("TabControl1"),
            {"Translator", "Definition", "Irregular Verb", "Kata Baku", "Tools", "Text Reader", "Games"}},
        {control<QTabWidget>("TabControl2"), {"Basic Translator", "More Translator"}},
        {control<QTabWidget>("TabControl3"), {"English", "Indonesian ", "Abbreviations", "Singkatan", "Slang"}},
        {control<QTabWidget>("TabControl5"), {"Offline Translator", "Online Translator"}},
    };
    for (const auto &[tabs, captions] : pages) {
        QStringList shown;
        for (int i = 0; i < tabs->count(); ++i)
            shown.append(tabs->tabText(i));
        EXPECT_EQ(shown, captions);
    }
    // one "Open" button a language on the offline page
    const QWidget *offline = control<QTabWidget>("TabControl5")->widget(0);
    // The anchored pattern matches only qelButton30 through qelButton36, which is seven names.
    EXPECT_EQ(offline->findChildren<qelButton *>(QRegularExpression(QStringLiteral("^qelButton3[0-6]$"))).size(), 7);
}

TEST_F(MainWindowShown, TheKeyboardStartsOnTheFirstPagesTabWhereTheUserSeesIt)
{
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    // the scrolling surface under the controls shows no focus, so keys typed there went nowhere the user saw
    EXPECT_EQ(QApplication::focusWidget(), control<QTabWidget>("TabControl1")->tabBar());
    // Tab moves from the first tab bar straight to the second.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QTabWidget>("TabControl2")->tabBar());
}

TEST_F(MainWindowShown, EachControlHasANameOfItsOwn)
{
    // tests and the window's own wiring find controls by name, so no two may share one
    QStringList seen;
    // findChildren searches recursively, so nested controls on every page are checked too.
    for (const QWidget *widget : m_window->centralWidget()->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        // Qt's own parts: the tab bars' scroll buttons and the names Qt gives inner widgets
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || qobject_cast<QTabBar *>(widget->parentWidget()))
            continue;
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.append(name);
    }
    // More than a hundred names shows that the scan really walked the whole form.
    EXPECT_GT(seen.size(), 100);
}

TEST_F(MainWindowShown, TheMenuBarHoldsTheMenusAndHidesTheFileMenu)
{
    QStringList visibleMenus;
    // Hidden menu actions are skipped, which leaves the file menu out of the list.
    for (QAction *action : m_window->menuBar()->actions()) {
        if (action->isVisible())
            visibleMenus.append(action->text());
    }
    EXPECT_EQ(visibleMenus, (QStringList {"&View Diveviveve", "Methode", "&Settings", "Language Learning Section",
                                          "Switch to Simple Mode", "&Help"}));
    EXPECT_EQ(control<QAction>("mnuEnglish")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    EXPECT_EQ(control<QAction>("mnuIndonesia")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    EXPECT_EQ(control<QAction>("mnuHelpAbout")->shortcut(), QKeySequence(Qt::Key_F2));
    ASSERT_NE(control<frmTray>("frmTray"), nullptr);
    // The tray menu holds twenty zoom items; the last reads "200%" and is named mnu200.
    EXPECT_EQ(control<frmTray>("frmTray")->zoomItems.size(), 20);
    EXPECT_EQ(control<frmTray>("frmTray")->zoomItems.last()->text(), QStringLiteral("200%"));
    EXPECT_EQ(control<frmTray>("frmTray")->zoomItems.last()->objectName(), QStringLiteral("mnu200"));
}

TEST_F(MainWindowShown, ALeftPressOnTheWindowSurfaceOrTheMascotMovesTheWindow)
{
    QWidget *surface = control<QWidget>("client");
    // A point just past GroupBox1's bottom-left corner, asserted to hit no child, so the press
    // lands on the surface itself.
    const QPoint empty = control<QGroupBox>("GroupBox1")->geometry().bottomLeft() + QPoint(4, 8);
    ASSERT_EQ(surface->childAt(empty), nullptr);

    // A right press on the surface, a press in the text box and a press on a plain label must not
    // start a move.
    QTest::mousePress(surface, Qt::RightButton, {}, empty);
    EXPECT_EQ(m_mover->moves, 0);
    QTest::mousePress(control<QLineEdit>("txtSearch"), Qt::LeftButton);
    EXPECT_EQ(m_mover->moves, 0);
    QTest::mousePress(control<QLabel>("Label6"), Qt::LeftButton);
    EXPECT_EQ(m_mover->moves, 0);
    QTest::mousePress(surface, Qt::LeftButton, {}, empty);
    EXPECT_EQ(m_mover->moves, 1);
    // The mascot image starts a move just as the bare surface does.
    QTest::mousePress(control<qel::ClickLabel>("Image1"), Qt::LeftButton);
    EXPECT_EQ(m_mover->moves, 2);
}

TEST_F(MainWindowShown, WithoutASystemMoveTheWindowFollowsTheMouse)
{
    // With the system move refused, the window has to track the mouse itself: a drag of 30 by 20
    // must shift its position by exactly that.
    m_mover->accepted = false;
    QWidget *surface = control<QWidget>("client");
    const QPoint empty = control<QGroupBox>("GroupBox1")->geometry().bottomLeft() + QPoint(4, 8);
    const QPoint before = m_window->pos();
    QTest::mousePress(surface, Qt::LeftButton, {}, empty);
    // The global position comes from mapToGlobal, so the event's local and screen points describe
    // the same spot.
    QMouseEvent move(QEvent::MouseMove, QPointF(empty + QPoint(30, 20)), surface->mapToGlobal(QPointF(empty + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &move);
    EXPECT_EQ(m_window->pos(), before + QPoint(30, 20));
}

TEST_F(MainWindowShown, InfoControlsWriteTheirTextIntoTheBubble)
{
    const std::pair<QObject *, QString> cases[] = {
        {control<qel::ClickLabel>("Label7"),
            "Varo was born in Desember, 17th 2012. He live in QelDictionary system. His job is to help "
            "QelDictionary user to understand how to use it."},
        {control<qelButton>("vbButton5"),
            "Basic transator is offline translator. Only translate Indonesia<>English, and the "
            "oposite and only translate single word"},
        {control<qelButton>("vbButton11"),
            "MP3toWAV converter will help you convert MP3 files to WAV so it can use for WAV2Text "
            "Converter. The software is available inside this software"},
    };
    for (const auto &[trigger, text] : cases) {
        SCOPED_TRACE(trigger->objectName().toStdString());
        // Labels emit clicked and buttons emit Click, so each trigger is sent the signal its type
        // has.
        if (auto *label = qobject_cast<qel::ClickLabel *>(trigger))
            emit label->clicked();
        else
            emit static_cast<qelButton *>(trigger)->Click();
        EXPECT_EQ(control<QLabel>("Label5")->text(), text);
    }
    // These two texts are long, so only their start or their end is compared.
    emit control<qelButton>("vbButton8")->Click();
    EXPECT_TRUE(control<QLabel>("Label5")->text().startsWith(
        QStringLiteral("English definition allow user to know the meaning of the word in english. ")));
    emit control<qelButton>("vbButton9")->Click();
    EXPECT_TRUE(control<QLabel>("Label5")->text().endsWith(QStringLiteral("You must be understand what I mean !")));
}

TEST_F(MainWindowShown, ClosingEndsTheProgramAlsoWhenHidden)
{
    // Closing the shown window ends the program once.
    m_window->close();
    EXPECT_EQ(m_quits, 1);
    m_window->show();
    // The window is hidden after the tray action, and triggering mend must still end the program.
    emit control<frmTray>("frmTray")->swtc->triggered();
    m_window->hide();
    emit control<QAction>("mend")->triggered();
    EXPECT_EQ(m_quits, 2);
}

TEST_F(MainWindowShown, SpeakFlagsLabelEndsTheProgramAndClearEventsEmptiesTheLog)
{
    control<QPlainTextEdit>("DebugTxtBox")->setPlainText(QStringLiteral("Speak: hello"));
    // Label18 empties the log box without ending the program; Label1 ends it.
    emit control<qel::ClickLabel>("Label18")->clicked();
    EXPECT_TRUE(control<QPlainTextEdit>("DebugTxtBox")->toPlainText().isEmpty());
    EXPECT_EQ(m_quits, 0);
    emit control<qel::ClickLabel>("Label1")->clicked();
    EXPECT_EQ(m_quits, 1);
}

TEST_F(MainWindowShown, PastingAnEmptyClipboardIntoAnyBoxChangesNothing)
{
    // The helper's returned list of boxes must be exactly MainTxtBox.
    const QStringList boxes = qel::test::pasteEmptyClipboardIntoEveryBox(m_window.get());
    EXPECT_EQ(boxes, QStringList {QStringLiteral("MainTxtBox")});
}

TEST_F(MainWindowShown, OnAScreenSmallerThanTheWindowEveryControlOfTheInfoPanelCanBeReachedAndSeen)
{
    // a 1280 by 1024 screen at one and a half times scale has 853 by 682 pixels of the window's own
    const QRect screen(0, 0, 853, 682);
    m_window->move(0, 0);
    // Resizes to the size screenPlace gives for the window's frame on that screen, given the
    // window's minimum size; the assert then checks that the window is narrower than the
    // 1004-pixel form, so scrolling is needed.
    m_window->resize(qel::screenPlace(m_window->frameGeometry(), m_window->minimumSize(), screen).size());
    ASSERT_LT(m_window->width(), 1004);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    std::vector<QWidget *> controls;
    for (QWidget *widget : control<QGroupBox>("GroupBox1")->findChildren<QWidget *>())
        controls.push_back(widget);
    for (const char *name : {"Label2mn", "Label12ds", "Label3bg", "chkEnglish"})
        controls.push_back(control<QWidget>(name));
    int focusable = 0;
    for (QWidget *widget : controls) {
        // Controls that take no Tab focus, or are hidden, are skipped.
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible())
            continue;
        SCOPED_TRACE(widget->objectName().toStdString());
        ++focusable;
        // The control is focused as Tab would focus it, and must then lie fully in view.
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(widget->hasFocus());
        // inside the window and clear of any scroll bar
        const auto *surface = qobject_cast<QAbstractScrollArea *>(m_window->centralWidget());
        const QWidget *seen = surface ? surface->viewport() : m_window->centralWidget();
        // The visible area is the scroll area's viewport in window coordinates, clipped to the
        // window, so scroll bars and any part beyond the window edge are excluded.
        const QRect view = QRect(seen->mapTo(m_window.get(), QPoint(0, 0)), seen->size()) & m_window->rect();
        const QRect shown(widget->mapTo(m_window.get(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(view.contains(shown)) << shown.x() << "," << shown.y();
    }
    // At least six controls must have been checked, so the loop cannot pass without testing
    // anything.
    EXPECT_GE(focusable, 6);
}
