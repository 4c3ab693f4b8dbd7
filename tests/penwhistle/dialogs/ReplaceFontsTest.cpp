/*
 * Checks font replacement at two levels: the string functions replaceFontName and
 * isUsableFontName, which rewrite or vet one entry of an RTF font table, and the frmReplaceFonts
 * dialog opened on a fixture document. The dialog tests load a document with three fonts, set the
 * two combo boxes, and press Replace, Cancel or Escape. They then read back the box's RTF, its
 * plain text and the font of single characters. Each dialog is held in a QPointer, so TearDown can
 * delete it whether it is still open or already gone.
 */
#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/dialogs/frmReplaceFonts.h"
#include "tests/penwhistle/DocumentFixture.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPushButton>
#include <QTest>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

TEST(ReplaceFontNameTest, OnlyTheEntryOfThatNumberChanges)
{
    // The table holds traps for a loose match: \f1 is a prefix of \f12, "Sans Narrow;" ends the
    // \f0 name, and the same words follow \f1 in the body, so only the name inside the entry with
    // that number may change.
    const QString table = QStringLiteral(
        "{\\rtf1{\\fonttbl{\\f0\\fswiss Liberation Sans Narrow;}{\\f1\\fnil Sans Narrow;}{\\f12\\froman Serif;}}"
        "\\f1 Sans Narrow; as text\\par}");
    const struct
    {
        int number;
        const char *name;
        const char *expected;
    } cases[] = {
        {1, "Courier New",
            "{\\rtf1{\\fonttbl{\\f0\\fswiss Liberation Sans Narrow;}{\\f1\\fnil Courier New;}{\\f12\\froman Serif;}}"
            "\\f1 Sans Narrow; as text\\par}"},
        {12, "Mono",
            "{\\rtf1{\\fonttbl{\\f0\\fswiss Liberation Sans Narrow;}{\\f1\\fnil Sans Narrow;}{\\f12\\froman Mono;}}"
            "\\f1 Sans Narrow; as text\\par}"},
        {0, "Arial",
            "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil Sans Narrow;}{\\f12\\froman Serif;}}"
            "\\f1 Sans Narrow; as text\\par}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        // For number 1 only the name between the entry's control words and its semicolon becomes
        // Courier New, while "Liberation Sans Narrow" and the body text keep "Sans Narrow".
        EXPECT_EQ(replaceFontName(table, c.number, QString::fromLatin1(c.name)), QString::fromLatin1(c.expected));
    }
    // No entry is numbered 2, so nothing is rewritten and the answer is an empty optional.
    EXPECT_EQ(replaceFontName(table, 2, QStringLiteral("X")), std::nullopt);
    // Without a font table no entry of any number exists, so the answer is empty as well.
    EXPECT_EQ(replaceFontName(QStringLiteral("{\\rtf1 plain\\par}"), 0, QStringLiteral("X")), std::nullopt);
}

TEST(ReplaceFontNameTest, NamesThatWouldBreakTheTableAreRefused)
{
    // A name is refused when it is empty or only spaces, or when it holds a semicolon, a brace or
    // a backslash; spaces around an otherwise usable name do not refuse it.
    const std::pair<const char *, bool> cases[] = {{"Courier New", true}, {" Padded ", true}, {"", false},
        {"   ", false}, {"Semi;colon", false}, {"Brace}", false}, {"{Brace", false}, {"Back\\slash", false}};
    for (const auto &[name, usable] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(isUsableFontName(QString::fromLatin1(name)), usable);
    }
}

class ReplaceFontsTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // ASSERT in SetUp stops the test before any dialog opens when the fixture gives no
        // document window.
        ASSERT_NE(start(), nullptr);
        box = active()->rtfText;
        // The third font is one no system should have installed, so the dialog must list fonts
        // from the document's own table and not only from the font database.
        box->SetTextRTF(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
                                       "{\\f2\\fnil Zyxwv Imaginary;}}\\f0 sans \\f1 serif \\f2 odd\\par}"));
        // Clearing the changed flag after loading lets later checks of bChanged see only what the
        // dialog did.
        active()->markUnchanged();
    }

    void TearDown() override
    {
        // Deleting through the QPointer does nothing once the dialog is gone, and removes one left
        // open by a failed check.
        delete window.data();
        DocumentFixture::TearDown();
    }

    QStringList items(const QComboBox *combo) const
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }

    // Moves the box's selection to the one character at position, so after a call the selection is
    // that character.
    std::optional<QString> fontAt(int position)
    {
        box->SetSelStart(position);
        box->SetSelLength(1);
        return box->SelFontName();
    }

    qel::RichTextBox *box = nullptr;
    QPointer<frmReplaceFonts> window;
};

TEST_F(ReplaceFontsTest, ListsTheDocumentsFontsAndTheInstalledOnes)
{
    window = frmReplaceFonts::showFor(*core, *frame);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isModal());
    const QStringList documentFonts = items(window->cboCurrFonts);
    EXPECT_TRUE(documentFonts.contains(QStringLiteral("Arial")));
    EXPECT_TRUE(documentFonts.contains(QStringLiteral("Times New Roman")));
    EXPECT_TRUE(documentFonts.contains(QStringLiteral("Zyxwv Imaginary"))) << "a font that is not installed";
    // The first document font is preselected, as the first installed family is at the end of the
    // test.
    EXPECT_EQ(window->cboCurrFonts->currentIndex(), 0);

    const QStringList installed = items(window->cboFonts);
    // The installed list has one entry for each name plainFamilyNames keeps from the font
    // database, compared by count only.
    EXPECT_EQ(installed.size(), plainFamilyNames(QFontDatabase::families()).size());
    EXPECT_FALSE(installed.isEmpty());
    // each family once by its plain name, as documents name fonts
    for (const QString &family : installed)
        EXPECT_FALSE(family.endsWith(u']')) << family.toStdString();
    // Removing duplicates from a copy must remove none, and the order must be alphabetical
    // regardless of case.
    EXPECT_EQ(QStringList(installed).removeDuplicates(), 0);
    EXPECT_TRUE(std::is_sorted(installed.begin(), installed.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
    EXPECT_EQ(window->cboFonts->currentIndex(), 0);
}

TEST_F(ReplaceFontsTest, ReplacingTimesNewRomanChangesOnlyItsText)
{
    window = frmReplaceFonts::showFor(*core, *frame);
    // The font is chosen by its text, so the test does not depend on where it sits in the list.
    window->cboCurrFonts->setCurrentIndex(window->cboCurrFonts->findText(QStringLiteral("Times New Roman")));
    window->cboFonts->setEditText(QStringLiteral("Courier New"));
    // A real mouse click goes through the button's signal; the dialog is expected to hide itself
    // after replacing.
    QTest::mouseClick(window->cmdReplace, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    const QString rtf = box->TextRTF();
    // the writer keeps its default font in the table; no text uses it any more
    EXPECT_TRUE(rtf.contains(QLatin1String("Arial;")));
    EXPECT_TRUE(rtf.contains(QLatin1String("Courier New;")));
    EXPECT_EQ(box->Text(), QStringLiteral("sans serif odd"));
    // In "sans serif odd" position 0 lies in "sans", 5 in "serif" and 11 in "odd", so each of the
    // three font runs is read once and only the middle one has changed.
    EXPECT_EQ(fontAt(0), QStringLiteral("Arial"));
    EXPECT_EQ(fontAt(5), QStringLiteral("Courier New"));
    EXPECT_EQ(fontAt(11), QStringLiteral("Zyxwv Imaginary"));
}

TEST_F(ReplaceFontsTest, CancelAndEscLeaveTheDocument)
{
    const QString before = box->TextRTF();
    window = frmReplaceFonts::showFor(*core, *frame);
    window->cboFonts->setEditText(QStringLiteral("Courier New"));
    // Cancel by button, then a fresh window closed by Escape, each after a name was typed, must
    // leave both the RTF and the changed flag as they were.
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    window = frmReplaceFonts::showFor(*core, *frame);
    window->cboFonts->setEditText(QStringLiteral("Courier New"));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(box->TextRTF(), before);
    EXPECT_FALSE(active()->bChanged());
}

TEST_F(ReplaceFontsTest, ANameThatWouldBreakTheFontTableIsRefused)
{
    active()->markUnchanged();
    const QString before = box->TextRTF();
    window = frmReplaceFonts::showFor(*core, *frame);
    // The typed name holds a semicolon, braces and a backslash, each refused by isUsableFontName;
    // written into the table it would end the entry and open a new group.
    window->cboFonts->setEditText(QStringLiteral("Evil;}}{\\rtf1 injected"));
    // The slot is called directly; the refusal shows exactly one message through the fixture
    // presenter and leaves the dialog open for another try.
    window->cmdReplace_Click();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message, QStringLiteral("The font name you typed cannot be used."));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(box->TextRTF(), before);
    EXPECT_FALSE(active()->bChanged());
}

TEST_F(ReplaceFontsTest, WithoutDocumentsTheNoticeShows)
{
    fakes::FakeFrame noDocuments;
    noDocuments.statusVisible = false; // the notice then comes as a box
    noDocuments.reports.core = core.get();
    // With no document the command opens nothing and answers nullptr; because statusVisible is
    // false, the notice reaches the presenter as a message box.
    EXPECT_EQ(frmReplaceFonts::showFor(*core, noDocuments), nullptr);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message,
        QStringLiteral("Could not complete your request because there are no windows open."));
}
