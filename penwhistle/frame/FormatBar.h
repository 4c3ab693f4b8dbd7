#pragma once

#include "penwhistle/frame/ButtonBar.h"
#include "penwhistle/frame/FrameRules.h"
#include "penwhistle/frame/PaneKeys.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace penwhistle {

// The format bar's buttons by index. The bar checks Bold to Bullets from the active document's selection summary;
// the arrows, separators and scripts are only clicked.
namespace FormatButton {
constexpr int Bold = 0;
constexpr int Italic = 1;
constexpr int Underline = 2;
constexpr int UnderlineArrow = 3;
constexpr int StrikeThru = 4;
constexpr int AlignLeft = 6;
constexpr int Center = 7;
constexpr int AlignRight = 8;
constexpr int Justify = 9;
constexpr int Bullets = 11;
constexpr int BulletArrow = 12;
constexpr int Superscript = 14;
constexpr int Subscript = 15;
} // namespace FormatButton

class DocumentArea;
class DocumentWindow;
class FrameMenus;
class QuickFont;
struct SelectionSummary;
class FrameServices;
class modMain;

// The frame's format bar: the QuickFont controls at its left end (the font and size boxes with the font
// preview, the four QuickFonts), then the character and paragraph format buttons with their checked frames.
class FormatBar final : public ButtonBar
{
    Q_OBJECT

public:
    FormatBar(modMain &core, FrameServices &frame, const DocumentArea &documents, QWidget *parent);

    // The menus whose items and submenus the buttons reach; before, those buttons do nothing.
    void attachMenus(const FrameMenus &menus) { m_menus = &menus; }

    // What the keyboard stops at, left to right: the QuickFont slots, the font boxes, the spinner, the swatch and
    // the format buttons.
    std::vector<PaneStop> keyStops();

    // The QuickFont controls at the bar's left end.
    QuickFont &quickFont() const { return *m_quickFont; }
    // Its font boxes and preview, by the names the document window fills them by.
    QComboBox *cboFontFace = nullptr;
    QComboBox *cboFontSize = nullptr;
    QLineEdit *txtPreview = nullptr;

    // Shows or hides the checked frame of button Index; the document window calls it on every selection change.
    void CheckBoxFormat(int Index, bool bCheck) { setChecked(Index, bCheck); }
    // The checks follow this document's selection from now on; with none, no button is checked.
    void follow(DocumentWindow *document);
    // The checks of the styles, the alignment and the bullets as the selection shows them; a mixed style keeps its
    // check, mixed bullets clear it.
    void showSummary(const SelectionSummary &summary);
    // Whether button index shows its checked frame.
    bool formatChecked(int index) const { return isChecked(index); }
    // The checks of Bold, Italic, Underline and Strikethru from the active document's selection; a mixed style
    // leaves its check as it is.
    void RefreshStyleButtons();
    // A click on format-bar button Index.
    void imgFormat_Click(int Index);
    // The four QuickFont slots, and the current one, whose style flags the style commands change.
    const std::array<QuickFontSlot, 4> &quickFonts() const;
    QuickFontSlot &currentQuickFont();

protected:
    void buttonClick(int index) override { imgFormat_Click(index); }
    void backgroundPress(Qt::MouseButton button, const QPoint &globalPosition) override;

private:
    void toggleStyle(int index);

    modMain &m_core;
    FrameServices &m_frame;
    const DocumentArea &m_documents;
    const FrameMenus *m_menus = nullptr;
    QuickFont *m_quickFont = nullptr;
    QMetaObject::Connection m_following;
};

} // namespace penwhistle
