#pragma once

namespace penwhistle {

class DocumentArea;
class DocumentWindow;
class FrameMenus;
class FrameModes;
class FrameServices;
class StatusLine;
class modMain;

// What the frame's command families work with: the program's core, the frame as its dialogs see it (the active
// document, the status labels, the window that owns the dialogs), the document windows, the status line and the
// menus.
struct FrameContext
{
    modMain &core;
    FrameServices &frame;
    DocumentArea &documents;
    StatusLine &status;
    FrameMenus &menus;
    FrameModes &modes;

    // The active document window; with none open, the no-windows notice is shown and there is none.
    DocumentWindow *activeDocumentOrNotice() const;
};

} // namespace penwhistle
