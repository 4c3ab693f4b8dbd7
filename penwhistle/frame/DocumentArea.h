#pragma once

#include <QList>
#include <QMdiArea>

class QMdiSubWindow;

namespace penwhistle {

class DocumentWindow;

// The frame's MDI area and the document windows in it.
class DocumentArea final : public QMdiArea
{
    Q_OBJECT

public:
    explicit DocumentArea(QWidget *parent = nullptr);

    // The active document window, or the one shown last when none is active; nullptr when none is open.
    DocumentWindow *ActiveForm() const;
    // The document windows still open, oldest first.
    QList<DocumentWindow *> documentWindows() const;
    // The MDI window that holds a document, or nullptr.
    QMdiSubWindow *subWindowOf(const DocumentWindow *document) const;
    // Makes the window of a document the active one.
    void activate(const DocumentWindow *document);
};

} // namespace penwhistle
