#pragma once

#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FormatBar.h"
#include "penwhistle/frame/FrameCommands.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/FrameModes.h"
#include "penwhistle/frame/QuickFont.h"
#include "penwhistle/frame/StatusLine.h"
#include "penwhistle/frame/SymbolBar.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/PrinterService.h"
#include "platform/ui/InputBoxService.h"
#include "tests/penwhistle/CoreFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTest>
#include <functional>

namespace penwhistle::fakes {

// The notice of a command given with no document open.
inline const QString NoWindows
    = QStringLiteral("Could not complete your request because there are no windows open.");

// Accepts or cancels the print dialog; an accepted dialog prints to a PDF file, with what choose sets as the
// user's other choices.
class FakePrintDialog final : public qel::PrintDialogService
{
public:
    bool accept = true;
    QString outputFile;
    std::function<void(QPrinter &)> choose;
    int runs = 0;

    bool run(QPrinter &printer, QWidget *) override
    {
        ++runs;
        if (accept) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(outputFile);
            if (choose)
                choose(printer);
        }
        return accept;
    }
};

// Records the input box's prompts and gives the scripted answer; nothing stands for Cancel.
class FakeInputBox final : public qel::InputBoxService
{
public:
    QStringList prompts;
    QStringList titles;
    std::optional<QString> answer = QString();

    std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &) override
    {
        prompts << prompt;
        titles << title;
        return answer;
    }
};

// A started frame with real document windows and fake desktop services; the stand-in printer has A4 paper.
class DocumentFixture : public CoreFixture
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CoreFixture::SetUp();
        core->services().printDialog = &printDialog;
        core->services().inputBox = &inputBox;
    }

    void TearDown() override
    {
        frame = nullptr; // the core owns the frame
        CoreFixture::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    frmMain *start(const QStringList &arguments = {QStringLiteral("penwhistle.qelapp")})
    {
        const DocumentFactory makeDocument
            = [](modMain &owner, DocumentHost &host, QWidget *parent) -> DocumentWindow * {
            return new frmDocument(owner, host, parent);
        };
        StartableFrame *made = core->Main([&](modMain &owner) -> std::unique_ptr<StartableFrame> {
            return std::make_unique<frmMain>(owner, makeDocument, arguments);
        });
        frame = dynamic_cast<frmMain *>(made);
        return frame;
    }

    // A copy of a file of tests/fixtures/penwhistle in the temporary folder, so that saving it leaves the
    // repository's file alone.
    QString fixture(const QString &name) const
    {
        const QString copy = path(name);
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/penwhistle/") + name, copy))
            << qPrintable(name);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }

    frmDocument *active() const { return frame ? qobject_cast<frmDocument *>(frame->ActiveForm()) : nullptr; }

    // The active document with a copy of a fixture loaded as rich text, the frame started first when it is not;
    // nullptr when either fails.
    frmDocument *openFixture(const QString &name)
    {
        if (!frame && !start())
            return nullptr;
        frmDocument *document = active();
        if (!document || document->LoadFile(fixture(name), DocumentType::RichText))
            return nullptr;
        return document;
    }

    // types text at the caret as a user would, one change per character
    static void type(qel::RichTextBox *box, const QString &text)
    {
        for (const QChar c : text)
            box->textCursor().insertText(QString(c));
    }

    static void settle() { QCoreApplication::processEvents(); }

    FakePrintDialog printDialog;
    FakeInputBox inputBox;
    frmMain *frame = nullptr;
};

// A started frame with its first document open: box is that document's text box, and no box has been shown yet.
class OpenDocumentFixture : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        ASSERT_NE(start(), nullptr);
        box = active()->rtfText;
        presenter.shown.clear();
    }

    void select(int from, int length) const
    {
        box->SetSelStart(from);
        box->SetSelLength(length);
    }

    // Closes the one document; the no-windows notice then comes as a box.
    void closeTheDocument()
    {
        core->prefs().set(QStringLiteral("StatusBarFind"), QStringLiteral("0"));
        ASSERT_TRUE(frame->documents().subWindowList().first()->close());
        ASSERT_EQ(frame->ActiveForm(), nullptr);
        presenter.shown.clear();
    }

    // Shows the frame as the active window with the keyboard in the document, as the user finds it.
    void showWithTheDocumentFocused()
    {
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        frame->documents().activate(active());
        box->setFocus();
        settle();
        ASSERT_TRUE(box->hasFocus());
    }

    qel::RichTextBox *box = nullptr;
};

} // namespace penwhistle::fakes
