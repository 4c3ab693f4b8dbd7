// The word processor used in a user's order on screen: typing at once, opening a file through the dialog, and the
// bars and the status line after every change, however it was made.
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/dialogs/frmCharacters.h"
#include "penwhistle/dialogs/frmFormat.h"
#include "penwhistle/dialogs/frmReplaceFonts.h"
#include "penwhistle/dialogs/frmWordCount.h"
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FormatBar.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/QuickFont.h"
#include "penwhistle/frame/StatusLine.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/richtext/RichTextBox.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/visible/FakeInput.h"
#include "tests/visible/Screen.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace penwhistle;
using namespace qel::test;

namespace {

constexpr int ScreenWaitMs = 5000;
// most of the one-pixel grey border round a checked 20 x 20 button (84 pixels)
constexpr int CheckedBorder = 60;
const QColor CheckedGrey(0x80, 0x80, 0x80);

// The desktop's file dialog as the program meets it: a window of the frame that takes the activation while the
// user chooses, and gives it back when it closes.
class DialogLikeFileDialogs final : public qel::FileDialogService
{
public:
    QStringList answer;
    int runs = 0;

    QStringList run(const qel::FileDialogRequest &request) override
    {
        ++runs;
        QDialog dialog(request.owner);
        dialog.setWindowTitle(request.title);
        dialog.resize(320, 200);
        dialog.show();
        dialog.activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&dialog, ScreenWaitMs));
        dialog.hide();
        return answer;
    }
};

class PenwhistleFollowsTheUser : public fakes::CoreFixture
{
protected:
    // Starts the program as its start routine does, with the fixture document (in double quotes) when one is named.
    frmMain *start(const QString &fixture = QString())
    {
        QStringList arguments {QStringLiteral("penwhistle.qelapp")};
        if (!fixture.isEmpty())
            arguments << u'"' + QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/penwhistle/") + fixture + u'"';
        const DocumentFactory makeDocument
            = [](modMain &owner, DocumentHost &host, QWidget *parent) -> DocumentWindow * {
            return new frmDocument(owner, host, parent);
        };
        StartableFrame *started = core->Main([&](modMain &owner) -> std::unique_ptr<StartableFrame> {
            return std::make_unique<frmMain>(owner, makeDocument, arguments);
        });
        auto *frame = dynamic_cast<frmMain *>(started);
        if (!frame || !frame->ActiveForm() || !showOnScreen(frame))
            return nullptr;
        return QTest::qWaitForWindowActive(frame, ScreenWaitMs) ? frame : nullptr;
    }

    static qel::RichTextBox *text(frmMain *frame) { return frame->ActiveForm()->rtfText; }

    // Whether the format bar draws button index checked: its grey frame one pixel round the picture.
    static bool drawnChecked(frmMain *frame, int index)
    {
        FormatBar &bar = frame->formatBar();
        const QImage drawn = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect ring = bar.buttonRect(index).toPixels().adjusted(-1, -1, 1, 1);
        return pixelsNear(drawn, ring, CheckedGrey, 10) >= CheckedBorder;
    }

    // Activates a window as the user's click on it does and waits until it has the keyboard (a tool window counts
    // as active already while its frame is).
    static bool holdsTheKeyboard(QWidget *window)
    {
        window->activateWindow();
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, ScreenWaitMs);
    }

    // Waits until a window that has just opened has the keyboard by itself, as the user's next key expects.
    static bool takesTheKeyboard(QWidget *window)
    {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, ScreenWaitMs);
    }

    // The events that a change leaves behind (the document tells what it shows once its change is complete).
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(PenwhistleFollowsTheUser, TextTypedRightAfterStartGoesIntoTheDocument)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), box);
    // keys go where the keyboard focus is, as the user's do
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hello world"));
    EXPECT_EQ(box->Text().left(11), QStringLiteral("Hello world"));
    const QColor paper = box->viewport()->palette().color(QPalette::Base);
    const QRect firstLine(0, 0, box->viewport()->width() / 2, box->cursorRect().bottom() + 1);
    EXPECT_GE(waitForInk(box->viewport(), firstLine, paper, 20), 20);
    // the font box was left alone
    EXPECT_FALSE(frame->formatBar().cboFontFace->currentText().contains(QStringLiteral("Hello")));
}

TEST_F(PenwhistleFollowsTheUser, AFileOpenedThroughTheDialogIsActiveInFrontAndCheckedInTheWindowList)
{
    DialogLikeFileDialogs dialogs;
    core->services().fileDialogs = &dialogs;
    frmMain *frame = start(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    DocumentWindow *first = frame->ActiveForm();
    // the user clicks into the text of the document they work in
    QTest::mouseClick(first->rtfText->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    ASSERT_EQ(QApplication::focusWidget(), first->rtfText);

    dialogs.answer = {QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/penwhistle/two-fonts.rtf")};
    QTest::keyClick(first->rtfText, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.runs, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame, ScreenWaitMs));
    settle();

    DocumentWindow *opened = frame->ActiveForm();
    ASSERT_NE(opened, first);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("two-fonts.rtf"));
    EXPECT_EQ(QApplication::focusWidget(), opened->rtfText);
    const QList<QMdiSubWindow *> stacked = frame->documents().subWindowList(QMdiArea::StackingOrder);
    ASSERT_FALSE(stacked.isEmpty());
    EXPECT_EQ(stacked.last()->widget(), opened) << "the window just opened is in front";
    EXPECT_TRUE(frame->windowTitle().contains(QStringLiteral("two-fonts.rtf")));

    // typing goes into it
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z"));
    EXPECT_TRUE(opened->rtfText->Text().startsWith(u'Z'));
    EXPECT_FALSE(first->rtfText->Text().contains(u'Z'));

    // the Window menu lists both and checks the one just opened
    QMenu *windowMenu = frame->menus().menu(QStringLiteral("mnuWindow"));
    ASSERT_NE(windowMenu, nullptr);
    emit windowMenu->aboutToShow();
    QStringList checked;
    for (const QAction *item : windowMenu->actions()) {
        if (item->isChecked())
            checked << item->text();
    }
    ASSERT_EQ(checked.size(), 1);
    EXPECT_TRUE(checked.first().contains(QStringLiteral("two-fonts.rtf"))) << checked.first().toStdString();
}

TEST_F(PenwhistleFollowsTheUser, BarsFontBoxesAndStatusFollowEveryChangeByKeyMenuBarDialogAndUndo)
{
    frmMain *frame = start(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    FormatBar &bar = frame->formatBar();
    box->setFocus();
    // "Plain" on the first line
    box->SetSelStart(0);
    box->SetSelLength(5);
    settle();

    struct Step
    {
        const char *name;
        std::function<void()> act;
        bool bold;
        int alignment; // the one alignment button checked
        const char *font;
    };
    const auto key = [box](Qt::Key k) { return [box, k] { QTest::keyClick(box, k, Qt::ControlModifier); }; };
    const auto menu
        = [frame](const char *item) { return [frame, item] { frame->menus().runItem(QString::fromLatin1(item)); }; };
    const auto replaceFont = [this, frame] {
        QPointer<frmReplaceFonts> dialog = frmReplaceFonts::showFor(*core, *frame);
        ASSERT_NE(dialog, nullptr);
        dialog->cboCurrFonts->setCurrentIndex(dialog->cboCurrFonts->findText(QStringLiteral("Times New Roman")));
        dialog->cboFonts->setEditText(QStringLiteral("Courier New"));
        QTest::mouseClick(dialog->cmdReplace, Qt::LeftButton);
        delete dialog.data();
    };
    const Step steps[] = {
        {"Ctrl+B", key(Qt::Key_B), true, FormatButton::AlignLeft, "Times New Roman"},
        {"Ctrl+Z", key(Qt::Key_Z), false, FormatButton::AlignLeft, "Times New Roman"},
        {"Ctrl+B again", key(Qt::Key_B), true, FormatButton::AlignLeft, "Times New Roman"},
        {"Ctrl+E", key(Qt::Key_E), true, FormatButton::Center, "Times New Roman"},
        {"Format > Alignment > Justify", menu("mnuFormatAlignJustify"), true, FormatButton::Justify, "Times New Roman"},
        {"Format > Bold", menu("mnuFormatBold"), false, FormatButton::Justify, "Times New Roman"},
        {"the bar's Right", [&bar] { bar.imgFormat_Click(FormatButton::AlignRight); }, false, FormatButton::AlignRight,
            "Times New Roman"},
        {"Format > Replace Fonts", replaceFont, false, FormatButton::AlignRight, "Courier New"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        settle();
        EXPECT_EQ(bar.formatChecked(FormatButton::Bold), step.bold);
        EXPECT_EQ(drawnChecked(frame, FormatButton::Bold), step.bold);
        for (const int alignment :
            {FormatButton::AlignLeft, FormatButton::Center, FormatButton::AlignRight, FormatButton::Justify}) {
            SCOPED_TRACE(alignment);
            EXPECT_EQ(bar.formatChecked(alignment), alignment == step.alignment);
            EXPECT_EQ(drawnChecked(frame, alignment), alignment == step.alignment);
        }
        EXPECT_EQ(bar.cboFontFace->currentText(), QString::fromLatin1(step.font));
        EXPECT_EQ(bar.txtPreview->text(), u' ' + QString::fromLatin1(step.font));
    }
}

TEST_F(PenwhistleFollowsTheUser, FontBoxesAndStatusFollowTheCaretTheWindowsAndTheLastClose)
{
    frmMain *frame = start(QStringLiteral("notes.rtf"));
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    FormatBar &bar = frame->formatBar();
    StatusLine &status = frame->statusLine();

    // into the 16-point Arial heading on the third line
    box->SetSelStart(int(box->Text().indexOf(QStringLiteral("heading"))));
    settle();
    EXPECT_EQ(bar.cboFontFace->currentText(), QStringLiteral("Arial"));
    EXPECT_EQ(bar.cboFontSize->currentText(), QStringLiteral("16"));
    EXPECT_TRUE(status.lblStatus(1).startsWith(QStringLiteral("Ln 3 ")));

    // a picked font shows in the name box and its preview at once
    bar.cboFontFace->setEditText(QStringLiteral("Courier New"));
    bar.quickFont().cboFontFace_KeyPress('\r');
    settle();
    EXPECT_EQ(bar.cboFontFace->currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(bar.txtPreview->text(), QStringLiteral(" Courier New"));

    // a second window shows its own caret; the first shows its own again when it is active again
    ASSERT_TRUE(frame->LoadNewDoc());
    settle();
    EXPECT_EQ(status.lblStatus(1), QStringLiteral("Ln 1    Pos 0 "));
    EXPECT_FALSE(bar.formatChecked(FormatButton::Bold));
    frame->documents().activate(frame->documentWindows().first());
    settle();
    EXPECT_TRUE(status.lblStatus(1).startsWith(QStringLiteral("Ln 3 ")));
    EXPECT_EQ(bar.cboFontFace->currentText(), QStringLiteral("Courier New"));

    // with the last window closed, nothing is left showing a caret or checks
    for (DocumentWindow *document : frame->documentWindows()) {
        document->markUnchanged();
        frame->documents().subWindowOf(document)->close();
    }
    settle();
    ASSERT_EQ(frame->ActiveForm(), nullptr);
    EXPECT_FALSE(status.lblStatus(1).contains(QStringLiteral("Ln 1")));
    EXPECT_FALSE(status.lblStatus(1).contains(QStringLiteral("Ln 3")));
    for (const int index : {FormatButton::Bold, FormatButton::AlignLeft, FormatButton::AlignRight}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(bar.formatChecked(index));
    }
}

TEST_F(PenwhistleFollowsTheUser, EnterInTheSizeBoxAppliesTheSizeAndWhatIsTypedNextGoesIntoTheDocument)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    QComboBox *sizes = frame->formatBar().cboFontSize;
    // the user clicks into the size box, types a size over its text and presses Enter
    QTest::mouseClick(sizes->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(sizes->hasFocus());
    sizes->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Big"));
    settle();
    EXPECT_EQ(sizes->currentText(), QStringLiteral("20"));
    EXPECT_EQ(box->Text().left(3), QStringLiteral("Big"));
    box->SetSelStart(0);
    box->SetSelLength(3);
    EXPECT_EQ(box->SelFontSize(), std::optional<double>(20));
}

TEST_F(PenwhistleFollowsTheUser, TheParagraphWindowFollowsTheCaretAndTheActiveDocumentWithoutApplyingAnything)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    qel::RichTextBox *box = text(frame);
    QTest::keyClicks(box, QStringLiteral("first"));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("second"));
    ASSERT_TRUE(frame->menus().runItem(QStringLiteral("mnuFormatParagraph")));
    QPointer<frmFormat> paragraph = ownedWindow<frmFormat>(frame);
    ASSERT_NE(paragraph, nullptr);
    ASSERT_TRUE(holdsTheKeyboard(paragraph));
    // the second paragraph gets a left indent of half an inch, typed into the window
    QLineEdit *left = paragraph->txtFormat[frmFormat::LeftIndent];
    QTest::mouseClick(left, Qt::LeftButton);
    left->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.5"));
    EXPECT_EQ(left->text(), QStringLiteral("0.5"));
    ASSERT_EQ(box->SelIndent(), std::optional<int>(720));

    // the user clicks into the first paragraph, then back into the second: the window shows each
    const QString before = box->TextRTF();
    const auto clickInto = [frame, box](int position) {
        QTextCursor at(box->document());
        at.setPosition(position);
        const QPoint point = box->cursorRect(at).center();
        // on a display server the click goes through the window manager, which activates the frame
        if (!clickAt(box->viewport()->mapToGlobal(point))) {
            ASSERT_TRUE(holdsTheKeyboard(frame));
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, point);
        }
        ASSERT_TRUE(QTest::qWaitFor([box, position] { return box->SelStart() == position; }, ScreenWaitMs));
        settle();
    };
    clickInto(2);
    EXPECT_EQ(left->text(), QStringLiteral("0"));
    clickInto(9);
    EXPECT_EQ(left->text(), QStringLiteral("0.5"));
    EXPECT_EQ(box->TextRTF(), before);

    // a new document is the active one: the window shows its selection, and the first document keeps its indent
    ASSERT_TRUE(frame->LoadNewDoc());
    settle();
    EXPECT_EQ(left->text(), QStringLiteral("0"));
    frame->documents().activate(frame->documentWindows().first());
    settle();
    EXPECT_EQ(left->text(), QStringLiteral("0.5"));
    EXPECT_EQ(box->TextRTF(), before);
}

TEST_F(PenwhistleFollowsTheUser, TheFloatingToolWindowsTakeTheKeyboardEscClosesThemAndInsertCharacterOpensByItsOwnerOnScreen)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    struct Case
    {
        const char *item;
        std::function<QWidget *()> window;
    };
    const Case cases[] = {
        {"mnuToolsDocStatistics", [frame] { return ownedWindow<frmWordCount>(frame); }},
        {"mnuFormatParagraph", [frame] { return ownedWindow<frmFormat>(frame); }},
        {"mnuInsertCharacter", [frame] { return ownedWindow<frmCharacters>(frame); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(frame->menus().runItem(QString::fromLatin1(c.item)));
        QPointer<QWidget> window = c.window();
        ASSERT_NE(window, nullptr);
        // opened from the keyboard, the window takes it: the next key (Esc here) goes to the window
        ASSERT_TRUE(takesTheKeyboard(window));
        if (QString::fromLatin1(c.item) == QLatin1String("mnuInsertCharacter")) {
            // inside the screen, title bar included, and over the frame
            const QRect screen = frame->screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->frameGeometry().x() << ","
                                                                  << window->frameGeometry().y();
            EXPECT_TRUE(frame->frameGeometry().contains(window->frameGeometry().center()));
        }
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.data(), Qt::Key_Escape);
        settle();
        EXPECT_TRUE(window.isNull() || !window->isVisible());
    }
}

} // namespace
