/*
 * Reads the length and the paragraph or character format of the active rich text box, which is
 * passed as a pointer that may be null. Without a box, the format readers report
 * ObjectVariableNotSet through the core and return a fallback record instead.
 */
#include "penwhistle/document/modStructures.h"

#include "penwhistle/core/modMain.h"
#include "platform/richtext/RichTextBox.h"

namespace penwhistle {

int GetTextLength(const qel::RichTextBox *active, bool bytes)
{
    return active ? active->textLength(bytes) : 0;
}

qel::ParaFormat2 GetParaFormat(modMain &core, const qel::RichTextBox *active, std::uint32_t mask)
{
    if (active) {
        qel::ParaFormat2 format = active->paraFormat(mask);
        // The record carries exactly the requested mask, whatever mask the box's reply held.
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

qel::CharFormat2 GetCharFormat(modMain &core, const qel::RichTextBox *active, std::uint32_t mask)
{
    if (active)
        return active->charFormat(mask);
    core.HandleError(QStringLiteral("getting character formatting"), UnspecifiedFile,
        qel::makeError(qel::ErrorNumber::ObjectVariableNotSet));
    qel::CharFormat2 zero;
    // The size is cleared explicitly, so the fallback record is zero throughout.
    zero.cbSize = 0;
    return zero;
}

} // namespace penwhistle
