/*
 * Finds the active document window for a command, telling the user when none is open.
 */
#include "penwhistle/frame/FrameContext.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/frame/DocumentArea.h"

namespace penwhistle {

DocumentWindow *FrameContext::activeDocumentOrNotice() const
{
    DocumentWindow *document = documents.ActiveForm();
    if (!document)
        frame.showNoWindowsNotice();
    return document;
}

} // namespace penwhistle
