#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QString>

namespace penwhistle {

class DocumentWindow;
class FrameServices;
class modMain;

// A bulk edit of a document (Replace All, Keyboard Symbols): while it lasts the document knows it runs and passes
// its change and selection handling by, and the notice label says what runs when there is a notice. When it ends,
// on every path, both go back and, when the text changed, the document's change handling runs once for the whole
// edit.
class BulkEdit final
{
public:
    BulkEdit(modMain &core, FrameServices &frame, DocumentWindow &document, const QString &notice);
    ~BulkEdit();
    BulkEdit(const BulkEdit &) = delete;
    BulkEdit &operator=(const BulkEdit &) = delete;

private:
    modMain &m_core;
    FrameServices &m_frame;
    QPointer<DocumentWindow> m_document;
    QMetaObject::Connection m_watch;
    bool m_notice = false;
    bool m_changed = false;
};

} // namespace penwhistle
