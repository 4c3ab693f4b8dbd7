/*
 * Tests two dialogs on the fake core: frmRTFCode and frmAbout. frmRTFCode shows the RTF of the
 * whole document or of its selection in an editable box and offers to write edits back on closing.
 * frmAbout builds its status line from the start-up settings. The RTF code tests put "hello world"
 * in the active document, open the window with range 0 or 1, edit the code by text replacement,
 * and answer the closing question through presenter.answers. The presenter records every message
 * box it is asked for, so an empty shown list proves that no question was asked.
 */
#include "penwhistle/dialogs/frmAbout.h"
#include "penwhistle/dialogs/frmRTFCode.h"
#include "tests/penwhistle/DocumentFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"
#include "tests/support/EmptyPaste.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace penwhistle;
using penwhistle::fakes::DocumentFixture;

class RtfCodeTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_NE(start(), nullptr);
        box = active()->rtfText;
        box->SetText(QStringLiteral("hello world"));
    }

    void TearDown() override
    {
        delete window.data();
        DocumentFixture::TearDown();
    }

    // edits the shown code as the user would: one replacement in the box
    void edit(const QString &from, const QString &to)
    {
        // Fails the test instead of silently leaving the code unchanged when the text to replace
        // is not shown; every occurrence is replaced.
        QString code = window->txtRTF->toPlainText();
        ASSERT_TRUE(code.contains(from));
        code.replace(from, to);
        window->txtRTF->setPlainText(code);
    }

    qel::RichTextBox *box = nullptr;
    QPointer<frmRTFCode> window;
};

TEST_F(RtfCodeTest, ClosingUnchangedCodeAsksNothing)
{
    const QString before = box->TextRTF();
    // Range 0 shows the whole document, as range() confirms below.
    window = frmRTFCode::showFor(*core, *frame, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->range(), RtfCodeRange::Whole);
    QString shown = before;
    // The code box holds the RTF with single newlines as line breaks, so the expected text drops
    // the carriage returns of the document's RTF.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_EQ(window->txtRTF->toPlainText(), shown);
    EXPECT_FALSE(window->changed());
    // Code that was not edited closes without a question and without touching the document.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(presenter.shown.empty());
    EXPECT_EQ(box->TextRTF(), before);
}

TEST_F(RtfCodeTest, PastingAnEmptyClipboardIntoTheDocumentOrTheCodeChangesNothing)
{
    // Each window is expected to name exactly its own text box to the helper: rtfText in the
    // document, txtRTF in the code window.
    EXPECT_EQ(qel::test::pasteEmptyClipboardIntoEveryBox(active()), QStringList {QStringLiteral("rtfText")});
    window = frmRTFCode::showFor(*core, *frame, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(qel::test::pasteEmptyClipboardIntoEveryBox(window), QStringList {QStringLiteral("txtRTF")});
}

TEST_F(RtfCodeTest, ApplyWritesTheWholeDocumentOrOnlyTheSelection)
{
    window = frmRTFCode::showFor(*core, *frame, 0);
    edit(QStringLiteral("hello"), QStringLiteral("hullo"));
    EXPECT_TRUE(window->changed());
    // Answers count from 1 in caption order, so 1 picks Apply; after it the document holds the
    // edited text.
    presenter.answers = {1};
    EXPECT_TRUE(window->close());
    ASSERT_EQ(presenter.shown.size(), 1u);
    const OwnBoxContent &box1 = presenter.shown[0];
    EXPECT_EQ(box1.message,
        QStringLiteral("You have made changes to the RTF code in this window. Do you want to apply the code in your "
                       "document?"));
    EXPECT_EQ(box1.captions[0], QStringLiteral("Apply"));
    EXPECT_EQ(box1.captions[1], QStringLiteral("&Cancel"));
    EXPECT_EQ(box1.captions[2], QStringLiteral("Don\u2019t Apply"));
    // Apply, caption index 0, is the default button of the question.
    EXPECT_EQ(box1.defaultIndex, 0);
    EXPECT_EQ(box->Text(), QStringLiteral("hullo world"));

    // Characters 6 to 10 are "world", which range 1 then shows on its own.
    box->SetSelStart(6);
    box->SetSelLength(5);
    window = frmRTFCode::showFor(*core, *frame, 1);
    EXPECT_EQ(window->range(), RtfCodeRange::Sel);
    // Only the selection's code is shown, so the first word is absent, and applying rewrites only
    // the selected text.
    EXPECT_FALSE(window->txtRTF->toPlainText().contains(QLatin1String("hullo")));
    edit(QStringLiteral("world"), QStringLiteral("there"));
    presenter.answers = {1};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(box->Text(), QStringLiteral("hullo there"));
}

TEST_F(RtfCodeTest, CancelKeepsTheEditedCodeAndDontApplyLeavesTheDocument)
{
    const QString before = box->TextRTF();
    window = frmRTFCode::showFor(*core, *frame, 0);
    window->show();
    edit(QStringLiteral("world"), QStringLiteral("moon"));
    // Answer 2 is &Cancel and 0 is a box closed without a choice; both refuse the close and keep
    // the edited code in the still visible window.
    for (const int closedWithout : {2, 0}) {
        SCOPED_TRACE(closedWithout);
        presenter.answers = {closedWithout};
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->txtRTF->toPlainText().contains(QLatin1String("moon")));
    }
    // Answer 3, Don't Apply, closes the window, and the document keeps its original RTF.
    presenter.answers = {3};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(box->TextRTF(), before);
}

TEST_F(RtfCodeTest, TheCaptionShowsCaretLengthAndSelection)
{
    window = frmRTFCode::showFor(*core, *frame, 0);
    const int length = static_cast<int>(window->txtRTF->toPlainText().size());
    // The code must be longer than 134 characters for the selection below to exist.
    ASSERT_GT(length, 134);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("RTF Code - Pos 0/") + QString::number(length));
    QTextCursor cursor = window->txtRTF->textCursor();
    // Anchor at 134 and caret moved back to 120: the caption reports the caret, 120, and a
    // selection of 134 - 120 = 14.
    cursor.setPosition(134);
    cursor.setPosition(120, QTextCursor::KeepAnchor);
    window->txtRTF->setTextCursor(cursor);
    window->UpdateCaption();
    EXPECT_EQ(window->windowTitle(),
        QStringLiteral("RTF Code - Pos 120/") + QString::number(length) + QStringLiteral("    Sel 14"));
    window->txtRTF->textCursor().insertText(QStringLiteral("x")); // replaces the selection
    // One typed character in place of 14 shortens the code by 13 and leaves the caret at 121; the
    // caption follows without a call to UpdateCaption, so it tracks edits by itself.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("RTF Code - Pos 121/") + QString::number(length - 13));
}

TEST_F(RtfCodeTest, WithoutDocumentsTheNoticeShows)
{
    fakes::FakeFrame noDocuments;
    noDocuments.statusVisible = false; // the notice then comes as a box
    noDocuments.reports.core = core.get();
    // The command answers nullptr and shows the no-windows notice as a box, because statusVisible
    // is false.
    EXPECT_EQ(frmRTFCode::showFor(*core, noDocuments, 0), nullptr);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message,
        QStringLiteral("Could not complete your request because there are no windows open."));
}

TEST(AboutTest, TheStatusLineNamesTheStartUpSettings)
{
    // Each case sets the three start-up flags and gives the line statusText must build: the
    // compatibility mode and the logging state in every case, and the printer bypass only when it
    // is set.
    const struct
    {
        bool richEdit20;
        bool logging;
        bool bypass;
        const char *status;
    } cases[] = {
        {false, true, false, "Status: Rich Edit 1.0 compatibility mode, logging enabled"},
        {true, false, false, "Status: Rich Edit 2.0+ compatibility mode, logging disabled"},
        {true, true, true, "Status: Rich Edit 2.0+ compatibility mode, logging enabled, network printer bypassed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        GlobalSettings settings;
        settings.bRichEdit20 = c.richEdit20;
        settings.bLoggingEnabled = c.logging;
        settings.bBypassNetworkPrinters = c.bypass;
        // statusText is called without a core or window, from the settings object alone.
        EXPECT_EQ(frmAbout::statusText(settings), QString::fromLatin1(c.status));
    }
}

class AboutBoxTest : public fakes::CoreFixture
{
};

TEST_F(AboutBoxTest, OpeningSaysReadyAndFillsTheBox)
{
    fakes::OneDocumentFrame frame;
    // A stale status text shows that opening the box resets the first status panel to Ready.
    frame.status[0] = QStringLiteral("Saving...");
    // Only logging is set here; the expected status reads Rich Edit 1.0, so bRichEdit20 is off in
    // the fixture's settings.
    core->g.bLoggingEnabled = true;
    QPointer<frmAbout> about = frmAbout::showFor(*core, frame);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(frame.status[0], QStringLiteral("Ready"));
    EXPECT_TRUE(about->isModal());
    EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Version 3.0.47"));
    EXPECT_EQ(about->lblStatus->text(), QStringLiteral("Status: Rich Edit 1.0 compatibility mode, logging enabled"));
    EXPECT_FALSE(about->lblCopyright->text().isEmpty());
    EXPECT_FALSE(about->imgLogo->pixmap().isNull());
    delete about.data();
}
