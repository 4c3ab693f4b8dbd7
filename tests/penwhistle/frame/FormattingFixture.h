#pragma once

#include "platform/richtext/RichTextBox.h"
#include "platform/ui/ColorDialogService.h"
#include "tests/penwhistle/DocumentFixture.h"

namespace penwhistle::fakes {

// The started frame with its first document window, whose text box the formatting tests work on, and a colour
// dialog that answers from a script.
class FormattingFixture : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        core->services().colorDialog = &colours;
        ASSERT_NE(start(), nullptr);
        ASSERT_NE(active(), nullptr);
        box = active()->rtfText;
    }

    // The document's whole text as RTF, with the selection given.
    void load(const QString &rtf, int start, int length = 0) const
    {
        box->SetTextRTF(rtf);
        box->SetSelStart(start);
        box->SetSelLength(length);
    }

    qel::ScriptedColorDialog colours;
    qel::RichTextBox *box = nullptr;
};

} // namespace penwhistle::fakes
