#pragma once

#include "platform/richtext/RichTextBox.h"
#include "platform/ui/ColorDialogService.h"
#include "tests/penwhistle/DocumentFixture.h"

namespace penwhistle::fakes {

// The started frame with its first document window, whose text box the formatting tests work on, and a colour
// dialog that answers from a script.
class FormattingFixture : public OpenDocumentFixture
{
protected:
    void SetUp() override
    {
        OpenDocumentFixture::SetUp();
        core->services().colorDialog = &colours;
    }

    // The document's whole text as RTF, with the selection given.
    void load(const QString &rtf, int start, int length = 0) const
    {
        box->SetTextRTF(rtf);
        select(start, length);
    }

    qel::ScriptedColorDialog colours;
};

} // namespace penwhistle::fakes
