/*
 * Starts penwhistle through the core's Main with a factory that builds an frmMain from a command
 * line naming a fixture file in double quotes, whose document windows are frmDocument objects,
 * then shows the frame on screen. openOnScreen fills frame, document and box in that order; a
 * failed assertion returns from it early and leaves the later fields null.
 */
#pragma once

#include "penwhistle/document/frmDocument.h"
#include "penwhistle/frame/frmMain.h"
#include "platform/richtext/RichTextBox.h"
#include "tests/penwhistle/CoreFixture.h"
#include "tests/visible/Screen.h"

namespace penwhistle::fakes {

// penwhistle started on a file of tests/fixtures/penwhistle, as its command line opens one, and shown on screen.
class PenwhistleOnScreen : public CoreFixture
{
protected:
    void openOnScreen(const QString &fixtureName)
    {
        const QString file = QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/penwhistle/") + fixtureName;
        const QStringList arguments {QStringLiteral("penwhistle.qelapp"), u'"' + file + u'"'};
        const DocumentFactory makeDocument
            = [](modMain &owner, DocumentHost &host, QWidget *parent) -> DocumentWindow * {
            return new frmDocument(owner, host, parent);
        };
        StartableFrame *started = core->Main([&](modMain &owner) -> std::unique_ptr<StartableFrame> {
            return std::make_unique<frmMain>(owner, makeDocument, arguments);
        });
        frame = dynamic_cast<frmMain *>(started);
        ASSERT_NE(frame, nullptr);
        document = qobject_cast<frmDocument *>(frame->ActiveForm());
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(qel::test::showOnScreen(frame));
        // The text area of the document the command line opened, which the tests measure and
        // drive.
        box = document->rtfText;
    }

    frmMain *frame = nullptr;
    frmDocument *document = nullptr;
    qel::RichTextBox *box = nullptr;
};

} // namespace penwhistle::fakes
