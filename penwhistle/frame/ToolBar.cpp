#include "penwhistle/frame/ToolBar.h"

#include "penwhistle/core/FrameServices.h"
#include "penwhistle/frame/FrameMenus.h"

#include <QPainter>

namespace penwhistle {

namespace {

// What each button runs: a menu item's click, or a submenu popped up under it.
struct ToolCommand
{
    const char *item = nullptr;
    const char *popup = nullptr;
};

constexpr ToolCommand ToolCommands[] = {
    {}, // New: a new untitled window, without File > New's status texts
    {"mnuFileOpen"},
    {nullptr, "mnuFileOpenRecent"},
    {"mnuFileSave"},
    {"mnuFilePrint"},
    {"mnuEditFindReplace"},
    {"mnuEditCut"},
    {"mnuEditCopy"},
    {"mnuEditPaste"},
    {"mnuEditUndo"},
    {"mnuEditRedo"},
    {"mnuInsertImage"},
    {"mnuInsertDateTime(0)"},
    {nullptr, "mnuInsertDateandTime"},
    {"mnuInsertCharacter"},
};

// The strip behind the buttons: the bar's grey with a light edge above and a shadow below.
constexpr qel::OleColor StripLight = 0xDDDDDD;
constexpr qel::OleColor StripShadow = 0x999999;

} // namespace

ToolBar::ToolBar(FrameServices &frame, QWidget *parent)
    : ButtonBar(BarKind::Tool, parent)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("pctToolbar"));
}

void ToolBar::imgIcon_Click(int Index)
{
    if (Index < 0 || Index >= int(std::size(ToolCommands)))
        return;
    if (Index == ToolIndex::New) {
        m_frame.LoadNewDoc();
        return;
    }
    if (!m_menus)
        return;
    const ToolCommand &command = ToolCommands[Index];
    if (command.item) {
        m_menus->runItem(QString::fromLatin1(command.item));
        return;
    }
    // the date and time formats insert into a document; without one the arrow does nothing
    if (Index == ToolIndex::DateTimeArrow && !m_frame.ActiveForm())
        return;
    popupUnder(m_menus->menu(QString::fromLatin1(command.popup)), Index);
}

void ToolBar::paintGround(QPainter &painter)
{
    ButtonBar::paintGround(painter);
    painter.setPen(qel::toQColor(StripLight));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(qel::toQColor(StripShadow));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

} // namespace penwhistle
