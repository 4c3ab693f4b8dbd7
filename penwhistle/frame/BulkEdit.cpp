/*
 * Ties a bulk edit to this object's lifetime. The constructor watches the rich document for
 * removed or added characters, starts the document's bulk edit and shows any notice. The
 * destructor drops the watch, clears the notice and ends the edit with whether anything changed.
 */
#include "penwhistle/frame/BulkEdit.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/richtext/RichTextBox.h"

namespace penwhistle {

BulkEdit::BulkEdit(modMain &core, FrameServices &frame, DocumentWindow &document, const QString &notice)
    : m_core(core)
    , m_frame(frame)
    , m_document(&document)
    , m_notice(!notice.isEmpty())
{
    m_watch = QObject::connect(&document.rtfText->richDocument(), &qel::RichDocument::contentChanged,
        [this](int, int removed, int added) { m_changed = m_changed || removed != 0 || added != 0; });
    document.beginBulkEdit();
    // ESC stops a bulk edit only when it is pressed while the edit runs
    m_core.forgetHeldKeys();
    if (m_notice)
        m_frame.setLblSimple(notice);
}

BulkEdit::~BulkEdit()
{
    QObject::disconnect(m_watch);
    if (m_notice)
        m_frame.setLblSimple(QString());
    // m_document is a QPointer, so a window deleted during the edit is not told that the edit
    // ended.
    if (m_document)
        m_document->endBulkEdit(m_changed);
}

} // namespace penwhistle
