// A page view as a screen reader reads it: the page's headings, text and links under the view while an assistive
// technology is active, and the page's document focused only while its view has the focus.
#include "tests/platform/web/WebTestSupport.h"
#include "tests/support/AccessibleTree.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>

using namespace qel;
using namespace qel::test;

namespace {

// A heading, one paragraph and one link, so each role appears exactly once under the view.
const QByteArray Lesson = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Lesson</title></head><body>"
                          "<h1>Simple Present Tense</h1><p>We use it for habits.</p>"
                          "<a href=\"#more\">more</a></body></html>";
// A second page with its own text, which lets the tests tell the two views apart.
const QByteArray Definitions = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                               "<h2>house</h2><p>a dwelling that serves as living quarters</p></body></html>";

class PageAccessibilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The archives are written into this folder, so nothing can run without it.
        ASSERT_TRUE(m_folder.isValid());
        auto *column = new QVBoxLayout(&m_window);
        m_lesson = new WebView(&m_window);
        m_definitions = new WebView(&m_window);
        m_search = new QLineEdit(&m_window);
        for (QWidget *part :
            {static_cast<QWidget *>(m_lesson), static_cast<QWidget *>(m_definitions), static_cast<QWidget *>(m_search)})
            column->addWidget(part);
        m_window.resize(640, 640);
        m_window.show();
        // The window must be active before focus can move between its widgets in the focus test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // Both pages load before accessibility is switched on, so the accessible tree is built for
        // pages that are already there.
        ASSERT_TRUE(navigateAndWait(*m_lesson, archive(Lesson)));
        ASSERT_TRUE(navigateAndWait(*m_definitions, archive(Definitions)));
        // a screen reader comes
        QAccessible::setActive(true);
    }

    // Accessibility is switched off again so that it does not stay active in later tests.
    void TearDown() override { QAccessible::setActive(false); }

    QUrl archive(const QByteArray &html)
    {
        // The counter gives each archive its own file name, so a second archive never overwrites
        // the first.
        const QString path = m_folder.filePath(QStringLiteral("page%1.mht").arg(++m_pages));
        writeFile(path, mhtml(html, "\r\n"));
        return QUrl::fromLocalFile(path);
    }

    // The objects of a role below a view, as a screen reader walks down from the window.
    static std::vector<QAccessibleInterface *> below(QWidget *view, QAccessible::Role role)
    {
        std::vector<QAccessibleInterface *> found;
        // accessibleTree walks the whole tree below the view, and only objects of the requested
        // role are kept.
        for (QAccessibleInterface *object : accessibleTree(view)) {
            if (object->role() == role)
                found.push_back(object);
        }
        return found;
    }

    // Waits until the engine has built the view's tree down to the text given; false when it did not in time.
    static bool readable(QWidget *view, const QString &text)
    {
        // The engine builds the accessible tree asynchronously, so the check is polled until the
        // text shows up or EngineTimeout runs out.
        return QTest::qWaitFor(
            [&] {
                for (QAccessibleInterface *object : accessibleTree(view)) {
                    if (object->text(QAccessible::Name) == text)
                        return true;
                }
                return false;
            },
            EngineTimeout);
    }

    static bool documentFocused(QWidget *view)
    {
        const auto documents = below(view, QAccessible::WebDocument);
        // Exactly one document is expected under a view; a missing document counts as not focused
        // instead of being read past the end of an empty list.
        EXPECT_EQ(documents.size(), 1u);
        return !documents.empty() && documents.front()->state().focused;
    }

    QTemporaryDir m_folder;
    int m_pages = 0;
    QWidget m_window;
    WebView *m_lesson = nullptr;
    WebView *m_definitions = nullptr;
    QLineEdit *m_search = nullptr;
};

} // namespace

TEST_F(PageAccessibilityTest, APagesHeadingsTextAndLinksAreReadUnderItsView)
{
    ASSERT_TRUE(readable(m_lesson, QStringLiteral("We use it for habits.")));
    ASSERT_TRUE(readable(m_definitions, QStringLiteral("house")));
    const auto headings = below(m_lesson, QAccessible::Heading);
    ASSERT_EQ(headings.size(), 1u);
    EXPECT_EQ(headings.front()->text(QAccessible::Name), QStringLiteral("Simple Present Tense"));
    const auto links = below(m_lesson, QAccessible::Link);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front()->text(QAccessible::Name), QStringLiteral("more"));
    // the document lies where its view shows it, as the first object under the view
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(m_lesson);
    ASSERT_GE(view->childCount(), 1);
    QAccessibleInterface *document = view->child(0);
    EXPECT_EQ(document->role(), QAccessible::WebDocument);
    EXPECT_EQ(document->parent(), view);
    EXPECT_EQ(view->indexOfChild(document), 0);
    const QRect shown(m_lesson->mapToGlobal(QPoint(0, 0)), m_lesson->size());
    EXPECT_FALSE(document->rect().isEmpty());
    // The document's rectangle is in global coordinates, so the view's area is mapped to global
    // coordinates before comparing.
    EXPECT_TRUE(shown.contains(document->rect())) << document->rect().x() << "," << document->rect().y();
}

TEST_F(PageAccessibilityTest, OnlyThePageWhoseViewHasTheFocusSaysItIsFocused)
{
    ASSERT_TRUE(readable(m_lesson, QStringLiteral("We use it for habits.")));
    ASSERT_TRUE(readable(m_definitions, QStringLiteral("house")));
    // With the focus in the line edit, neither page may claim it.
    m_search->setFocus();
    EXPECT_FALSE(documentFocused(m_lesson));
    EXPECT_FALSE(documentFocused(m_definitions));
    m_definitions->findChild<QWebEngineView *>()->setFocus();
    // Focus reaches the page asynchronously, so the check is polled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentFocused(m_definitions); }, EngineTimeout));
    EXPECT_FALSE(documentFocused(m_lesson));
    // The view passes its focus to the document object itself, the same object that below finds.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(m_definitions)->focusChild(),
        below(m_definitions, QAccessible::WebDocument).front());
}

TEST_F(PageAccessibilityTest, APageOnATabNotShownIsNotShowing)
{
    QTabWidget tabs;
    // The view sits on the first tab, the one shown; the second tab is an empty placeholder to
    // switch to.
    auto *shownPage = new QWidget;
    auto *phrases = new WebView(shownPage);
    phrases->resize(400, 300);
    tabs.addTab(shownPage, QStringLiteral("Translator"));
    tabs.addTab(new QWidget, QStringLiteral("Definition"));
    tabs.resize(480, 400);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    ASSERT_TRUE(navigateAndWait(*phrases, archive(Lesson)));
    ASSERT_TRUE(readable(phrases, QStringLiteral("We use it for habits.")));
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(phrases);
    const auto documents = below(phrases, QAccessible::WebDocument);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_FALSE(view->state().invisible);
    EXPECT_FALSE(documents.front()->state().invisible);

    tabs.setCurrentIndex(1);
    // Hiding the tab makes both the view and its document invisible, and the document also reports
    // itself offscreen.
    EXPECT_TRUE(view->state().invisible);
    EXPECT_TRUE(documents.front()->state().invisible);
    EXPECT_TRUE(documents.front()->state().offscreen);

    tabs.setCurrentIndex(0);
    // Going back to the first tab makes the document visible again.
    EXPECT_FALSE(documents.front()->state().invisible);
}
