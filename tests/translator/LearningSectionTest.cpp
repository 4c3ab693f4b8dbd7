/*
 * Tests the frmtense window, built on Services whose web view factory makes FakeWebPane, so
 * navigations are recorded without a browser engine. The fixture points the program folder at a
 * temporary directory before building the window, and the expected page URLs are formed under that
 * folder. It finds the lesson view brtsH, the picture view webPictDict and the category box
 * GroupBox1 by object name. The tests cover the start page, which view each menu item or category
 * label sends to which page, which label is marked, the menu bar and menu buttons, resizing, and
 * opening menus from the keyboard and a screen reader. Two tests without the fixture check the
 * page files in the suite folder.
 */
#include "controls/qelButton/qelButton.h"
#include "platform/core/AppPaths.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/ClickLabel.h"
#include "tests/translator/FakePages.h"
#include "translator/learning/frmtense.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace translator::test {

namespace {

class LearningSectionTest : public ::testing::Test
{
protected:
    // The order matters: the program folder and the web view factory must both be in place before
    // frmtense is built, because the window makes its views and first navigation in its
    // constructor.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        qel::AppPaths::setProgramFolderForTesting(m_folder.path());
        m_services.webView = [](QWidget *parent) { return new FakeWebPane(parent); };
        m_window = std::make_unique<frmtense>(m_services);
        brtsH = m_window->findChild<FakeWebPane *>(QStringLiteral("brtsH"));
        webPictDict = m_window->findChild<FakeWebPane *>(QStringLiteral("webPictDict"));
        GroupBox1 = m_window->findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
        // A failed ASSERT in SetUp stops the test before its body uses the null pointers.
        ASSERT_TRUE(brtsH && webPictDict && GroupBox1);
    }
    void TearDown() override
    {
        // The window is destroyed before the program folder is cleared, so nothing it does on
        // teardown sees the cleared folder.
        m_window.reset();
        qel::AppPaths::setProgramFolderForTesting({});
    }

    // The URL the window is expected to navigate to for a page name: the temporary folder plus
    // "/docv/" plus the name.
    QUrl page(const char *name) const
    {
        return QUrl::fromLocalFile(m_folder.path() + QStringLiteral("/docv/") + QString::fromLatin1(name));
    }
    qel::ClickLabel *label(const QString &name) const { return m_window->findChild<qel::ClickLabel *>(name); }
    // The category label drawn in dark red; empty when none or several are.
    QString markedLabel() const
    {
        QString marked;
        for (const CategoryLabel &category : CategoryLabels) {
            const QColor colour = label(QString::fromLatin1(category.label))->palette().color(QPalette::WindowText);
            // Only the exact colour (192, 0, 0) counts as marked; every other label is expected in
            // the application palette's ButtonText colour, and a second red label makes the result
            // empty so the caller's comparison fails.
            if (colour == QColor(192, 0, 0)) {
                if (!marked.isEmpty())
                    return {};
                marked = QString::fromLatin1(category.label);
            } else {
                EXPECT_EQ(colour, QApplication::palette().color(QPalette::ButtonText)) << category.label;
            }
        }
        return marked;
    }

    QTemporaryDir m_folder;
    Services m_services;
    std::unique_ptr<frmtense> m_window;
    FakeWebPane *brtsH = nullptr;
    FakeWebPane *webPictDict = nullptr;
    QGroupBox *GroupBox1 = nullptr;
};

enum class View { Lesson, Picture };

// One row of the navigation table; marked is the category label expected in dark red after the
// trigger, or the empty string when no label is.
struct Step
{
    const char *trigger; // a menu item or a label
    View view;
    const char *page; // the page the view of that kind was sent to
    const char *marked;
};

} // namespace

TEST_F(LearningSectionTest, StartsWithTheBritishAndAmericanLessonAndAnimalMarked)
{
    // Building the window navigates the lesson view exactly once and leaves the picture view
    // untouched and hidden.
    ASSERT_EQ(brtsH->navigations.size(), 1u);
    EXPECT_EQ(brtsH->navigations.back(), page("avsbr.mht"));
    EXPECT_TRUE(webPictDict->navigations.empty());
    EXPECT_FALSE(brtsH->isHidden());
    EXPECT_TRUE(webPictDict->isHidden());
    EXPECT_TRUE(GroupBox1->isHidden());
    EXPECT_EQ(markedLabel(), QStringLiteral("Label2"));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Language Learning Section"));
}

TEST_F(LearningSectionTest, MenuItemsAndCategoryLabelsShowTheirPages)
{
    // applied in order: the view state and the marked label carry over from row to row
    const Step steps[] = {
        {"tense", View::Lesson, "tense16.mht", "Label2"},
        {"pict", View::Picture, "animal.mht", "Label2"},
        {"Label12", View::Picture, "food.mht", "Label12"},
        // "Picture Diveviveve" shows the animal page and leaves Food marked
        {"pict", View::Picture, "animal.mht", "Label12"},
        // the heading shows the vehicle page and marks nothing new
        {"Label3", View::Picture, "vehicle.mht", "Label12"},
        {"comm", View::Lesson, "most_common_ind.mht", "Label12"},
        {"brit", View::Lesson, "avsbr.mht", "Label12"},
        {"voc1", View::Lesson, "most_common_ind.mht", "Label12"},
        {"pedd", View::Lesson, "doc_pen.ind.htm", "Label12"},
        {"voc2", View::Lesson, "classi_ind.mht", "Label12"},
        {"numm", View::Lesson, "numeric.mht", "Label12"},
        {"pict", View::Picture, "animal.mht", "Label12"},
        {"Label2", View::Picture, "animal.mht", "Label2"},
        {"Label8", View::Picture, "building.mht", "Label8"},
        {"Label7", View::Picture, "anatomy.mht", "Label7"},
        {"Label6", View::Picture, "art.mht", "Label6"},
        {"Label5", View::Picture, "plant.mht", "Label5"},
        {"Label4", View::Picture, "vehicle.mht", "Label4"},
        {"Label9", View::Picture, "vegetable.mht", "Label9"},
        {"Label11", View::Picture, "sport.mht", "Label11"},
        {"Label10", View::Picture, "business.mht", "Label10"},
        {"Label13", View::Picture, "bird.mht", "Label13"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.trigger);
        const QString trigger = QString::fromLatin1(step.trigger);
        // The view of the step's kind must navigate exactly once and the other view not at all.
        FakeWebPane *shown = step.view == View::Lesson ? brtsH : webPictDict;
        FakeWebPane *other = step.view == View::Lesson ? webPictDict : brtsH;
        const std::size_t shownBefore = shown->navigations.size();
        const std::size_t otherBefore = other->navigations.size();
        // The trigger name is looked up as a QAction first and then as a ClickLabel; FAIL ends the
        // whole test when neither exists.
        if (QAction *item = m_window->findChild<QAction *>(trigger))
            item->trigger();
        else if (qel::ClickLabel *clicked = label(trigger))
            emit clicked->clicked();
        else
            FAIL() << "no control " << step.trigger;
        // A trigger navigates even when its page is already showing: "pict" twice in a row still
        // adds one animal.mht navigation each time.
        ASSERT_EQ(shown->navigations.size(), shownBefore + 1);
        EXPECT_EQ(other->navigations.size(), otherBefore);
        EXPECT_EQ(shown->navigations.back(), page(step.page));
        EXPECT_EQ(brtsH->isHidden(), step.view == View::Picture);
        EXPECT_EQ(webPictDict->isHidden(), step.view == View::Lesson);
        // The category box is shown and hidden together with the picture view.
        EXPECT_EQ(GroupBox1->isHidden(), step.view == View::Lesson);
        EXPECT_EQ(markedLabel(), QString::fromLatin1(step.marked));
    }
}

TEST_F(LearningSectionTest, MenuBarAndButtonsOpenTheSameMenus)
{
    // Expected captions per menu, in order; empty strings are separators, and "&&" is how a single
    // ampersand is written in a caption.
    const std::tuple<const char *, const char *, QStringList> menus[] = {
        {"qelButton1", "Eng",
            {"16 Tense Grammar", "", "British && American", "", "Picture Diveviveve", "Most Common Word - English"}},
        {"qelButton2", "Ind",
            {"Pedoman Umum EYD", "", "Vocab berdasarkan kategori", "Vocab kata paling sering digunakan"}},
        {"qelButton3", "gene", {"Numeric Tables"}},
    };
    const QList<QAction *> bar = m_window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("English "));
    EXPECT_EQ(bar[1]->text(), QStringLiteral("Indonesia"));
    EXPECT_EQ(bar[2]->text(), QStringLiteral("General"));
    m_window->show();
    for (std::size_t i = 0; i < std::size(menus); ++i) {
        const auto &[buttonName, menuName, captions] = menus[i];
        SCOPED_TRACE(menuName);
        auto *menu = m_window->findChild<QMenu *>(QString::fromLatin1(menuName));
        ASSERT_NE(menu, nullptr);
        // Bar entry i must own the same menu object the button opens, so the bar and the button
        // cannot drift apart.
        EXPECT_EQ(bar[static_cast<qsizetype>(i)]->menu(), menu);
        QStringList shown;
        for (QAction *item : menu->actions())
            shown.append(item->text());
        EXPECT_EQ(shown, captions);
        auto *button = m_window->findChild<qelButton *>(QString::fromLatin1(buttonName));
        EXPECT_EQ(button->Style(), 6);
        EXPECT_FALSE(menu->isVisible());
        // Emitting Click opens the menu without any mouse input.
        emit button->Click();
        EXPECT_TRUE(menu->isVisible());
        menu->hide();
    }
}

TEST_F(LearningSectionTest, ResizingKeepsTheViewsMarginsAndLeavesTheRestInPlace)
{
    m_window->show();
    const QRect lesson = brtsH->geometry();
    const QRect pictures = webPictDict->geometry();
    const QRect group = GroupBox1->geometry();
    const QRect button = m_window->findChild<qelButton *>(QStringLiteral("qelButton3"))->geometry();
    // Both views share top, height and right edge; the picture view starts further right, leaving
    // room for the category box.
    EXPECT_EQ(lesson, QRect(8, 48, 857, 529));
    EXPECT_EQ(pictures, QRect(232, 48, 633, 529));

    const QSize grown = m_window->size() + QSize(100, 80);
    m_window->resize(grown);
    // Growing the window by 100 by 80 grows both views by the same amounts, keeping their right
    // and bottom margins, while the box and the button keep their places.
    EXPECT_EQ(brtsH->geometry(), lesson.adjusted(0, 0, 100, 80));
    EXPECT_EQ(webPictDict->geometry(), pictures.adjusted(0, 0, 100, 80));
    EXPECT_EQ(GroupBox1->geometry(), group);
    EXPECT_EQ(m_window->findChild<qelButton *>(QStringLiteral("qelButton3"))->geometry(), button);

    // narrower than the picture view's left edge plus its margin: its width stays, the lesson view's follows
    m_window->resize(200, grown.height());
    ASSERT_EQ(m_window->width(), 200);
    EXPECT_EQ(webPictDict->width(), pictures.width() + 100);
    // With the window 200 wide the middle term is 0, so the lesson view must be 200 - 8 - 0 - 10 =
    // 182 wide, while the picture view keeps its grown width, pictures.width() + 100.
    EXPECT_EQ(brtsH->width(), 200 - 8 - (m_window->width() - 200) - 10);
}

// Every page the section shows is in the assembled suite folder, under its exact name.
TEST(LearningPages, EveryPageOfTheSectionShipsInTheSuiteFolder)
{
    // Collects every page the section names: lesson items, category labels, and the start and
    // heading pages.
    QStringList pages;
    for (const LessonItem &lesson : LessonItems)
        pages.append(QString::fromLatin1(lesson.page));
    for (const CategoryLabel &category : CategoryLabels)
        pages.append(QString::fromLatin1(category.page));
    pages << QString::fromLatin1(LearningStartPage) << QString::fromLatin1(PictureStartPage)
          << QString::fromLatin1(HeadingPage);
    const QString suite = QStringLiteral(QEL_SUITE_DIR);
    for (const QString &page : pages) {
        SCOPED_TRACE(page.toStdString());
        // exact spelling: a case error would be found on a case-insensitive look-up only
        const QString relative = QString(page).replace(u'\\', u'/');
        const QFileInfo file(suite + relative);
        // Stops the row at the first missing file, before its name is compared with the directory
        // listing.
        ASSERT_TRUE(file.isFile());
        EXPECT_TRUE(QDir(file.absolutePath()).entryList(QDir::Files).contains(file.fileName()));
        // Any file of 1000 bytes or less fails, which catches empty or placeholder files.
        EXPECT_GT(file.size(), 1000);
    }
}

TEST(LearningPages, PictureArchivesHoldAPictureForEveryWord)
{
    for (const CategoryLabel &category : CategoryLabels) {
        SCOPED_TRACE(category.page);
        QFile file(QStringLiteral(QEL_SUITE_DIR) + QString::fromLatin1(category.page).replace(u'\\', u'/'));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // MHTML with CR LF line ends throughout
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
        EXPECT_TRUE(bytes.contains("Content-Type: multipart/related;"));
        // Each SVG part is counted by its Content-Type header; every archive must hold at least
        // six.
        const qsizetype pictures = bytes.count("Content-Type: image/svg+xml");
        EXPECT_GE(pictures, 6);
    }
}

// Wherever the mouse is, a menu button's menu opens under the button, by a click, by Space or Enter on the focused
// button and by a screen reader's press; it stays open, and the button is not left drawn pressed.
TEST_F(LearningSectionTest, AMenuButtonsMenuOpensUnderItsButtonAndStays)
{
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    const std::pair<const char *, const char *> buttons[] = {{"qelButton1", "Eng"}, {"qelButton3", "gene"}};
    // Four ways to press a button: a mouse click, Space, Enter and the accessibility press action;
    // each is tried on each button in turn.
    const std::pair<const char *, std::function<void(qelButton *)>> presses[] = {
        {"click", [](qelButton *button) { QTest::mouseClick(button, Qt::LeftButton); }},
        {"Space",
            [](qelButton *button) {
                button->setFocus();
                QTest::keyPress(button, Qt::Key_Space);
                // the release goes where the keyboard is now, the open menu
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
            }},
        {"Enter",
            [](qelButton *button) {
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Return);
            }},
        {"press action",
            [](qelButton *button) {
                QAccessibleInterface *object = QAccessible::queryAccessibleInterface(button);
                object->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            }},
    };
    for (const auto &[buttonName, menuName] : buttons) {
        auto *button = m_window->findChild<qelButton *>(QString::fromLatin1(buttonName));
        auto *menu = m_window->findChild<QMenu *>(QString::fromLatin1(menuName));
        for (const auto &[how, press] : presses) {
            SCOPED_TRACE(std::string(menuName) + " by " + how);
            // the mouse far below the window
            QCursor::setPos(m_window->geometry().bottomRight() + QPoint(200, 300));
            press(button);
            ASSERT_TRUE(menu->isVisible());
            // The expected spot is the button's bottom-left corner in screen coordinates.
            const QPoint under = button->mapToGlobal(QPoint(0, button->height()));
            EXPECT_EQ(menu->geometry().topLeft(), under);
            // Pending events run here, and the menu must still be open after them, not closed by a
            // late release or click.
            QCoreApplication::processEvents();
            EXPECT_TRUE(menu->isVisible());
            // The button must not stay drawn as pressed while its menu is open.
            EXPECT_NE(button->state(), qelButton::StatePressed);
            menu->hide();
            // from the keyboard, the button that opened the menu shows again that it has the focus
            if (std::string(how) == "Space" || std::string(how) == "Enter") {
                EXPECT_TRUE(button->hasFocus());
                EXPECT_EQ(button->state(), qelButton::StateNormal);
            }
        }
    }
}

TEST_F(LearningSectionTest, AMenuOpenedFromTheKeyboardStartsOnItsFirstItem)
{
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    const std::pair<const char *, const char *> buttons[]
        = {{"qelButton1", "Eng"}, {"qelButton2", "Ind"}, {"qelButton3", "gene"}};
    for (const auto &[buttonName, menuName] : buttons) {
        SCOPED_TRACE(menuName);
        auto *button = m_window->findChild<qelButton *>(QString::fromLatin1(buttonName));
        auto *menu = m_window->findChild<QMenu *>(QString::fromLatin1(menuName));
        // Focus is given as if by Tab, so the button acts as when reached from the keyboard.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        ASSERT_TRUE(menu->isVisible());
        ASSERT_FALSE(menu->actions().isEmpty());
        // Opening with Enter makes the menu's first action the active one.
        EXPECT_EQ(menu->activeAction(), menu->actions().front());
        // a screen reader finds the focus on the first item
        QAccessibleInterface *first = QAccessible::queryAccessibleInterface(menu)->child(0);
        ASSERT_NE(first, nullptr);
        // The accessible name of the first item must equal accessibleCaption applied to the first
        // action's text.
        EXPECT_EQ(first->text(QAccessible::Name), qel::accessibleCaption(menu->actions().front()->text()));
        EXPECT_TRUE(first->state().focused);
        menu->hide();
    }
}

} // namespace translator::test
