#pragma once

#include <QWidget>

namespace penwhistle {

class DocumentWindow;
class FrameServices;
class modMain;

// The active document that a dialog works on; without one the user is told that no window is open, and the
// answer is nullptr.
DocumentWindow *documentForDialog(modMain &core, FrameServices &frame);

// The window of type W that the frame already owns, or nullptr.
template <class W>
W *ownedWindow(QWidget *owner)
{
    return owner ? owner->findChild<W *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Gives a dialog the editor's look: white background, Tahoma 8.25.
void dressDialog(QWidget &window);

// Shows a window modal to the whole program; it deletes itself when it closes.
void showModal(QWidget *window);

// Moves a window so that its centre lies on its owner's centre, inside the owner's screen; the screen's centre
// without an owner.
void centreOnOwner(QWidget *window, const QWidget *owner);

// Moves a window's top-left corner to a screen position given in twips.
void moveToScreenTwips(QWidget *window, int leftTwips, int topTwips);

} // namespace penwhistle
