#include "tests/translator/TranslatorFixture.h"

#include "controls/qelButton.h"
#include "platform/ui/ClickLabel.h"
#include "translator/tray/frmTray.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace translator;
using namespace translator::testing;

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
    EXPECT_EQ(m_window->size(), QSize(1004, 570));
    const std::pair<QTabWidget *, QStringList> pages[] = {
        {m_window->TabControl1,
         {"Translator", "Definition", "Irregular Verb", "Kata Baku", "Tools", "Text Reader", "Games"}},
        {m_window->TabControl2, {"Basic Translator", "More Translator"}},
        {m_window->TabControl3, {"English", "Indonesian ", "Abbreviations", "Singkatan", "Slang"}},
        {m_window->TabControl5, {"Offline Translator", "Online Translator"}},
    };
    for (const auto &[tabs, captions] : pages) {
        QStringList shown;
        for (int i = 0; i < tabs->count(); ++i)
            shown.append(tabs->tabText(i));
        EXPECT_EQ(shown, captions);
    }
    EXPECT_EQ(m_window->languageButtons.size(), 7u);
}

TEST_F(MainWindowShown, TheMenuBarHoldsTheMenusAndHidesTheFileMenu)
{
    QStringList visibleMenus;
    for (QAction *action : m_window->menuBar()->actions()) {
        if (action->isVisible())
            visibleMenus.append(action->text());
    }
    EXPECT_EQ(visibleMenus, (QStringList {"&View Diveviveve", "Methode", "&Settings", "Language Learning Section",
                                          "Switch to Simple Mode", "&Help"}));
    EXPECT_EQ(m_window->mnuEnglish->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    EXPECT_EQ(m_window->mnuIndonesia->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    EXPECT_EQ(m_window->mnuHelpAbout->shortcut(), QKeySequence(Qt::Key_F2));
    ASSERT_NE(m_window->trayMenus(), nullptr);
    EXPECT_EQ(m_window->trayMenus()->zoomItems.size(), 20);
    EXPECT_EQ(m_window->trayMenus()->zoomItems.last()->text(), QStringLiteral("200%"));
    EXPECT_EQ(m_window->trayMenus()->zoomItems.last()->objectName(), QStringLiteral("mnu200"));
}

TEST_F(MainWindowShown, ALeftPressOnTheWindowSurfaceOrTheMascotMovesTheWindow)
{
    QWidget *surface = m_window->centralWidget();
    const QPoint empty = m_window->GroupBox1->geometry().bottomLeft() + QPoint(4, 8);
    ASSERT_EQ(surface->childAt(empty), nullptr);

    QTest::mousePress(surface, Qt::RightButton, {}, empty);
    EXPECT_EQ(m_mover->moves, 0);
    QTest::mousePress(m_window->txtSearch, Qt::LeftButton);
    EXPECT_EQ(m_mover->moves, 0);
    QTest::mousePress(m_window->Label6, Qt::LeftButton);
    EXPECT_EQ(m_mover->moves, 0);
    QTest::mousePress(surface, Qt::LeftButton, {}, empty);
    EXPECT_EQ(m_mover->moves, 1);
    QTest::mousePress(m_window->Image1, Qt::LeftButton);
    EXPECT_EQ(m_mover->moves, 2);
}

TEST_F(MainWindowShown, WithoutASystemMoveTheWindowFollowsTheMouse)
{
    m_mover->accepted = false;
    QWidget *surface = m_window->centralWidget();
    const QPoint empty = m_window->GroupBox1->geometry().bottomLeft() + QPoint(4, 8);
    const QPoint before = m_window->pos();
    QTest::mousePress(surface, Qt::LeftButton, {}, empty);
    QMouseEvent move(QEvent::MouseMove, QPointF(empty + QPoint(30, 20)), surface->mapToGlobal(QPointF(empty + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &move);
    EXPECT_EQ(m_window->pos(), before + QPoint(30, 20));
}

TEST_F(MainWindowShown, InfoControlsWriteTheirTextIntoTheBubble)
{
    const std::pair<QObject *, QString> cases[] = {
        {m_window->Label7, "Varo was born in Desember, 17th 2012. He live in QelDictionary system. His job is to help "
                           "QelDictionary user to understand how to use it."},
        {m_window->vbButton5, "Basic transator is offline translator. Only translate Indonesia<>English, and the "
                              "oposite and only translate single word"},
        {m_window->vbButton11, "MP3toWAV converter will help you convert MP3 files to WAV so it can use for WAV2Text "
                               "Converter. The software is available inside this software"},
    };
    for (const auto &[trigger, text] : cases) {
        SCOPED_TRACE(trigger->objectName().toStdString());
        if (auto *label = qobject_cast<qel::ClickLabel *>(trigger))
            emit label->clicked();
        else
            emit static_cast<qelButton *>(trigger)->Click();
        EXPECT_EQ(m_window->Label5->text(), text);
    }
    emit m_window->vbButton8->Click();
    EXPECT_TRUE(m_window->Label5->text().startsWith(
        QStringLiteral("English definition allow user to know the meaning of the word in english. ")));
    emit m_window->vbButton9->Click();
    EXPECT_TRUE(m_window->Label5->text().endsWith(QStringLiteral("You must be understand what I mean !")));
}

TEST_F(MainWindowShown, ClosingEndsTheProgramAlsoWhenHidden)
{
    m_window->close();
    EXPECT_EQ(m_quits, 1);
    m_window->show();
    emit m_window->trayMenus()->swtc->triggered();
    m_window->hide();
    emit m_window->mend->triggered();
    EXPECT_EQ(m_quits, 2);
}

TEST_F(MainWindowShown, SpeakFlagsLabelEndsTheProgramAndClearEventsEmptiesTheLog)
{
    m_window->DebugTxtBox->setPlainText(QStringLiteral("Speak: hello"));
    emit m_window->Label18->clicked();
    EXPECT_TRUE(m_window->DebugTxtBox->toPlainText().isEmpty());
    EXPECT_EQ(m_quits, 0);
    emit m_window->Label1->clicked();
    EXPECT_EQ(m_quits, 1);
}
