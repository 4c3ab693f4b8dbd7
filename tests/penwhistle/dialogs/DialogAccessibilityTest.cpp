// What a screen reader finds on the editor's dialogs: windows named by their titles, fields named by their labels
// (or by what a picture beside them means), buttons that are buttons and captions that are captions, the
// orientation pictures of Page Setup as radio buttons the keyboard reaches, and characters named by their names.
#include "penwhistle/dialogs/frmAbout.h"
#include "penwhistle/dialogs/frmCharacters.h"
#include "penwhistle/dialogs/frmCitation.h"
#include "penwhistle/dialogs/frmFormat.h"
#include "penwhistle/dialogs/frmGetInfo.h"
#include "penwhistle/dialogs/frmPageSetup.h"
#include "penwhistle/dialogs/frmPrefs.h"
#include "penwhistle/dialogs/frmRTFCode.h"
#include "penwhistle/dialogs/frmReplaceFonts.h"
#include "penwhistle/dialogs/frmTabStops.h"
#include "penwhistle/dialogs/frmTables.h"
#include "penwhistle/dialogs/frmWordCount.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"
#include "tests/support/AccessibleTree.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>

using namespace penwhistle;

namespace {

// One fake frame and one folder opener are shared by every dialog a test opens.
class DialogAccessibilityTest : public fakes::CoreFixture
{
protected:
    // What a screen reader calls a field: its name on the bus (a box with a list too, not by the text it shows).
    static QString nameOf(QWidget *widget)
    {
        // Reads the accessible Name, which is what these tests compare against the label text.
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }

    fakes::OneDocumentFrame frame;
    fakes::FakeFolderOpener folders;
};

} // namespace

TEST_F(DialogAccessibilityTest, EachDialogIsAWindowNamedByItsTitleWithNamedFieldsAndButtons)
{
    // Each entry pairs the expected title with a factory. std::function lets the showFor overloads
    // differ: Info takes the folder opener, Preferences takes a callback and Show::Modeless, and
    // RTF Code takes an extra 0.
    const std::pair<const char *, std::function<QWidget *()>> dialogs[] = {
        {"Insert Citation", [this] { return frmCitation::showFor(*core, frame); }},
        {"Paragraph and Character", [this] { return frmFormat::showFor(*core, frame); }},
        {"Page Setup", [this] { return frmPageSetup::showFor(*core, frame); }},
        {"Tab Stops", [this] { return frmTabStops::showFor(*core, frame); }},
        {"Info", [this] { return frmGetInfo::showFor(*core, frame, folders); }},
        {"Document Info", [this] { return frmWordCount::showFor(*core, frame); }},
        {"Insert Character", [this] { return frmCharacters::showFor(*core, frame); }},
        {"About", [this] { return frmAbout::showFor(*core, frame); }},
        {"Preferences", [this] { return frmPrefs::showFor(*core, frame, [](bool) {}, frmPrefs::Show::Modeless); }},
        {"Insert Table", [this] { return frmTables::showFor(*core, frame); }},
        {"Replace Fonts", [this] { return frmReplaceFonts::showFor(*core, frame); }},
        {"RTF Code", [this] { return frmRTFCode::showFor(*core, frame, 0); }},
    };
    for (const auto &[what, show] : dialogs) {
        SCOPED_TRACE(what);
        QPointer<QWidget> window = show();
        ASSERT_NE(window, nullptr);
        // windowFault returns an empty string when the window has no fault.
        EXPECT_EQ(qel::test::windowFault(window), QString());
        // Field and button faults are gathered into one list and joined by newlines in the failure
        // message.
        const QStringList faults = qel::test::fieldFaults(window) + qel::test::buttonFaults(window);
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(u'\n'));
        // Each dialog is closed before the next one is opened.
        window->close();
    }
}

TEST_F(DialogAccessibilityTest, FieldsAreNamedByTheirLabelsAndPictures)
{
    frmCitation *citation = frmCitation::showFor(*core, frame);
    ASSERT_NE(citation, nullptr);
    const std::pair<const char *, const char *> citationFields[]
        = {{"txtAuthor", "Author"}, {"txtTitle", "Title"}, {"txtDate", "Date"}, {"txtPublisher", "Publisher"},
            {"txtWebsite", "Website"}, {"txtArticle", "Article"}, {"txtPlace", "Place"}};
    // Each field is found by its object name and must be named by its label.
    for (const auto &[box, name] : citationFields)
        EXPECT_EQ(nameOf(citation->findChild<QWidget *>(QLatin1String(box))), QLatin1String(name)) << box;

    frmFormat *format = frmFormat::showFor(*core, frame);
    ASSERT_NE(format, nullptr);
    // Indexed fields use object names with the index in parentheses; the line spacing combo box
    // sits between indices 2 and 3.
    const std::pair<const char *, const char *> formatFields[] = {{"txtFormat(0)", "Left Indent"},
        {"txtFormat(1)", "Right Indent"}, {"txtFormat(2)", "Hanging/First line Indent"},
        {"cboLineSpacing", "Line Spacing (lines)"}, {"txtFormat(3)", "Character offset adjustment"},
        {"txtFormat(4)", "Add space before paragraph"}, {"txtFormat(5)", "Add space after paragraph"}};
    for (const auto &[box, name] : formatFields)
        EXPECT_EQ(nameOf(format->findChild<QWidget *>(QLatin1String(box))), QLatin1String(name)) << box;

    frmPageSetup *setup = frmPageSetup::showFor(*core, frame);
    ASSERT_NE(setup, nullptr);
    const std::pair<const char *, const char *> margins[] = {{"txtMargins(0)", "Left"}, {"txtMargins(1)", "Right"},
        {"txtMargins(2)", "Top"}, {"txtMargins(3)", "Bottom"}, {"cboPaper", "Paper Size"}};
    for (const auto &[box, name] : margins)
        EXPECT_EQ(nameOf(setup->findChild<QWidget *>(QLatin1String(box))), QLatin1String(name)) << box;

    // Preferences is opened modeless with a callback that does nothing.
    frmPrefs *prefs = frmPrefs::showFor(*core, frame, [](bool) {}, frmPrefs::Show::Modeless);
    ASSERT_NE(prefs, nullptr);
    const std::pair<const char *, const char *> prefsFields[]
        = {{"cboUnits", "Units"}, {"cboIconDir", "Iconset"}, {"cboIconExt", "Format"}};
    for (const auto &[box, name] : prefsFields)
        EXPECT_EQ(nameOf(prefs->findChild<QWidget *>(QLatin1String(box))), QLatin1String(name)) << box;
}

TEST_F(DialogAccessibilityTest, TheOrientationPicturesAreRadioButtonsTheKeyboardReachesAndSelects)
{
    frmPageSetup *setup = frmPageSetup::showFor(*core, frame);
    ASSERT_NE(setup, nullptr);
    setup->activateWindow();
    // The window must be active before key clicks are sent, so that focus and arrow keys act on
    // the pictures.
    ASSERT_TRUE(QTest::qWaitForWindowActive(setup));
    // Index 0 is portrait and index 1 is landscape, while orientation() reports them as 1 and 2.
    QWidget *portrait = setup->imgOrientation[0];
    QWidget *landscape = setup->imgOrientation[1];
    QAccessibleInterface *portraitObject = QAccessible::queryAccessibleInterface(portrait);
    QAccessibleInterface *landscapeObject = QAccessible::queryAccessibleInterface(landscape);
    EXPECT_EQ(portraitObject->role(), QAccessible::RadioButton);
    EXPECT_EQ(portraitObject->text(QAccessible::Name), QStringLiteral("Portrait"));
    EXPECT_EQ(landscapeObject->text(QAccessible::Name), QStringLiteral("Landscape"));
    EXPECT_TRUE(portrait->focusPolicy() & Qt::TabFocus);

    // Space on the focused picture selects it, an arrow selects its neighbour, the press action too
    landscape->setFocus(Qt::TabFocusReason);
    QTest::keyClick(landscape, Qt::Key_Space);
    EXPECT_EQ(setup->orientation(), 2);
    EXPECT_TRUE(landscapeObject->state().checked);
    EXPECT_FALSE(portraitObject->state().checked);
    QTest::keyClick(landscape, Qt::Key_Left);
    EXPECT_TRUE(portrait->hasFocus());
    EXPECT_EQ(setup->orientation(), 1);
    EXPECT_TRUE(portraitObject->state().checked);
    // pressAccessible runs the press action through the accessibility interface and returns true
    // when it worked; this selects landscape again (2).
    ASSERT_TRUE(qel::test::pressAccessible(landscapeObject));
    EXPECT_EQ(setup->orientation(), 2);
}

TEST_F(DialogAccessibilityTest, InsertCharactersListNamesEachCharacter)
{
    frmCharacters *characters = frmCharacters::showFor(*core, frame);
    ASSERT_NE(characters, nullptr);
    auto *list = characters->findChild<QListWidget *>(QStringLiteral("lstList"));
    ASSERT_NE(list, nullptr);
    QAccessibleInterface *object = QAccessible::queryAccessibleInterface(list);
    // The list must have more than 65 entries, and every one must have a non-empty name with no
    // control character in it.
    ASSERT_GT(object->childCount(), 65);
    for (int i = 0; i < object->childCount(); ++i) {
        const QString name = object->child(i)->text(QAccessible::Name);
        const bool control
            = std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
        ASSERT_FALSE(name.isEmpty() || control) << i;
    }
}

TEST_F(DialogAccessibilityTest, GetInfosCaptionsAndValuesAreLabels)
{
    frmGetInfo *info = frmGetInfo::showFor(*core, frame, folders);
    ASSERT_NE(info, nullptr);
    // These labels hold both the captions and the values; each must read as static text and not as
    // something clickable.
    for (const char *label : {"lblKind", "lblKind1", "lblFileSize", "lblSize", "lblWhere"}) {
        QAccessibleInterface *object
            = QAccessible::queryAccessibleInterface(info->findChild<QWidget *>(QLatin1String(label)));
        EXPECT_EQ(object->role(), QAccessible::StaticText) << label;
        EXPECT_FALSE(qel::test::isButtonLike(object)) << label;
    }
}
