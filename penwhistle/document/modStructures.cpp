#include "penwhistle/document/modStructures.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/richtext/RichTextBox.h"

namespace penwhistle {

namespace {

qel::RichTextBox *activeBox(modMain &core)
{
    FrameServices *frame = core.objMainForm();
    DocumentWindow *document = frame ? frame->ActiveForm() : nullptr;
    return document ? document->rtfText : nullptr;
}

} // namespace

int GetTextLength(modMain &core, bool bytes)
{
    const qel::RichTextBox *box = activeBox(core);
    return box ? box->textLength(bytes) : 0;
}

qel::ParaFormat2 GetParaFormat(modMain &core, std::uint32_t mask)
{
    if (qel::RichTextBox *box = activeBox(core)) {
        qel::ParaFormat2 format = box->paraFormat(mask);
        format.dwMask = mask;
        return format;
    }
    core.HandleError(QStringLiteral("getting paragraph formatting"), UnspecifiedFile,
        qel::makeError(qel::ErrorNumber::ObjectVariableNotSet));
    return NewParaFormat(mask);
}

qel::ParaFormat2 NewParaFormat(std::uint32_t mask)
{
    qel::ParaFormat2 format;
    format.dwMask = mask;
    return format;
}

qel::CharFormat2 GetCharFormat(modMain &core, std::uint32_t mask)
{
    if (qel::RichTextBox *box = activeBox(core))
        return box->charFormat(mask);
    core.HandleError(QStringLiteral("getting character formatting"), UnspecifiedFile,
        qel::makeError(qel::ErrorNumber::ObjectVariableNotSet));
    qel::CharFormat2 zero;
    zero.cbSize = 0;
    return zero;
}

} // namespace penwhistle
