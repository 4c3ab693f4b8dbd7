#pragma once

#include "penwhistle/frame/ButtonBar.h"

namespace penwhistle {

class FrameMenus;
class FrameServices;

// The frame's tool bar: file, edit and insert commands as buttons, and two drop-down arrows for the recent files
// and the date and time formats. A button runs the click of its menu item; a double click runs it twice.
class ToolBar final : public ButtonBar
{
    Q_OBJECT

public:
    ToolBar(FrameServices &frame, QWidget *parent);

    // The menus whose items the buttons run; the buttons do nothing before.
    void attachMenus(const FrameMenus &menus) { m_menus = &menus; }

    // The checked frame of a button: Edit > Find/Replace checks the Find button while the find panel shows.
    void SetToolIconChecked(int index, bool checked) { setChecked(index, checked); }
    bool IsToolIconChecked(int index) const { return isChecked(index); }

    void imgIcon_Click(int Index);

protected:
    void buttonClick(int index) override { imgIcon_Click(index); }
    void buttonDblClick(int index) override { imgIcon_Click(index); }
    void paintGround(QPainter &painter) override;

private:
    FrameServices &m_frame;
    const FrameMenus *m_menus = nullptr;
};

} // namespace penwhistle
