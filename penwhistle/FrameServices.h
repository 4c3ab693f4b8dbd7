#pragma once

#include <QString>

class QWidget;

namespace penwhistle {

class DocumentWindow;

// What the document core asks of the frame window: its active document, a new document window and the status
// bar's notice labels and timer. frmMain implements it; tests use a recording fake.
class FrameServices
{
public:
    virtual ~FrameServices() = default;

    // The active document window, or nullptr when none is open.
    virtual DocumentWindow *ActiveForm() const = 0;
    virtual void LoadNewDoc() = 0;

    virtual bool pctStatusVisible() const = 0;
    virtual void setLblSimple(const QString &caption) = 0;
    virtual QString lblSimple() const = 0;
    virtual void setLblStatus(int index, const QString &caption) = 0;
    virtual QString lblStatus(int index) const = 0;
    // Starts the 3-second notice timer.
    virtual void startTmrTimer() = 0;

    // The frame as a window, to own and centre boxes.
    virtual QWidget *frameWidget() = 0;
};

} // namespace penwhistle
