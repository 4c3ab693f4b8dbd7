// Every window of the word processor, built as the program builds it, shows all of its texts and controls.
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/frmDialog.h"
#include "penwhistle/core/frmSplash.h"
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
#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/frmMain.h"
#include "tests/layout/LayoutCheckRun.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/penwhistle/dialogs/DialogFakes.h"

#include <QPointer>
#include <functional>

using namespace penwhistle;
using namespace qel::test;

namespace {

// A core with fake services from CoreFixture, plus a way to start the real frame over it.
class PenwhistleLayout : public fakes::CoreFixture
{
protected:
    // Starts the program as its command line would, with a small document open.
    frmMain *start()
    {
        // The path is quoted at the next line so that it reaches the frame as one command-line
        // argument.
        const QString document = QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/penwhistle/notes.rtf");
        const QStringList arguments {QStringLiteral("penwhistle.qelapp"), u'"' + document + u'"'};
        // The frame calls this for each document window it opens, so the windows checked are real
        // frmDocument ones.
        const DocumentFactory makeDocument
            = [](modMain &owner, DocumentHost &host, QWidget *parent) -> DocumentWindow * {
            return new frmDocument(owner, host, parent);
        };
        // The core runs its start-up with the frame that this builder makes and returns that
        // frame.
        StartableFrame *started = core->Main([&](modMain &owner) -> std::unique_ptr<StartableFrame> {
            return std::make_unique<frmMain>(owner, makeDocument, arguments);
        });
        auto *frame = dynamic_cast<frmMain *>(started);
        // Null when the started frame is not an frmMain or has no active document, that is, when
        // the fixture did not open.
        return frame && frame->ActiveForm() ? frame : nullptr;
    }
};

TEST_F(PenwhistleLayout, TheFrameEveryDialogAndTheMessageBoxShowEverythingWhole)
{
    frmMain *frame = start();
    ASSERT_NE(frame, nullptr);
    LayoutRun run;
    // the frame as on a 1024 x 768 desktop, whatever screen the test platform offers
    frame->showNormal();
    // Shown normal first, so the size set here applies to a window that is not maximized.
    frame->resize(1024, 768);
    // the status bar's background picture spans the screen's width; the font preview lies over the font box
    const LayoutExemptions frameExemptions {{QStringLiteral("imgStatus")}, {QStringLiteral("txtPreview")}};
    run.checkWindow(frame, QStringLiteral("frmMain"), frameExemptions);

    fakes::FakeFolderOpener folders;
    // Each dialog is opened as the program opens it, over the started core and frame; the splash
    // is built on its own, with no parent.
    const std::pair<const char *, std::function<QWidget *()>> dialogs[] = {
        {"frmAbout", [&] { return frmAbout::showFor(*core, *frame); }},
        {"frmCharacters", [&] { return frmCharacters::showFor(*core, *frame); }},
        {"frmCitation", [&] { return frmCitation::showFor(*core, *frame); }},
        {"frmFormat", [&] { return frmFormat::showFor(*core, *frame); }},
        {"frmGetInfo", [&] { return frmGetInfo::showFor(*core, *frame, folders); }},
        {"frmPageSetup", [&] { return frmPageSetup::showFor(*core, *frame); }},
        {"frmPrefs",
            [&] {
                return frmPrefs::showFor(
                    *core, *frame, [](bool) {}, frmPrefs::Show::Modeless);
            }},
        {"frmRTFCode", [&] { return frmRTFCode::showFor(*core, *frame, 0); }},
        {"frmReplaceFonts", [&] { return frmReplaceFonts::showFor(*core, *frame); }},
        {"frmTabStops", [&] { return frmTabStops::showFor(*core, *frame); }},
        {"frmTables", [&] { return frmTables::showFor(*core, *frame); }},
        {"frmWordCount", [&] { return frmWordCount::showFor(*core, *frame); }},
        {"frmSplash", [] { return new frmSplash; }},
    };
    for (const auto &[name, show] : dialogs) {
        SCOPED_TRACE(name);
        // A QPointer turns null if the window deletes itself while it is checked, and deleting a
        // null pointer at the end of the loop does nothing.
        QPointer<QWidget> window = show();
        ASSERT_NE(window, nullptr);
        // Dialogs are checked with no exemptions, so any control beyond an edge or under a sibling
        // is a finding.
        run.checkWindow(window, QString::fromLatin1(name));
        delete window.data();
    }

    // Two boxes: a question with three buttons and a notice with one, whose other two captions are
    // empty.
    OwnBoxContent question;
    question.message = core->str(StringId::SaveChangesTo) + QStringLiteral(" \"notes.rtf\"");
    question.info = core->str(StringId::ChangesWillBeLost);
    question.captions = {core->str(StringId::Save), core->str(StringId::DontSave), core->str(StringId::Cancel)};
    OwnBoxContent notice;
    notice.message = core->str(StringId::NoWindowsOpen);
    notice.captions = {core->str(StringId::Ok), QString(), QString()};
    for (const OwnBoxContent &content : {question, notice}) {
        // The box lives on the stack for one pass and is destroyed before the next content is
        // shown; its callback ignores the answer.
        frmDialog box(content, [](const QString &) {});
        run.checkWindow(&box, QStringLiteral("frmDialog"));
    }
    // Findings from every window and page come back as one failure listing them all.
    expectNoFindings(run);
}

} // namespace
