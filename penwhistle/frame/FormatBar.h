#pragma once

#include "penwhistle/frame/ButtonBar.h"
#include "penwhistle/frame/FrameRules.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace penwhistle {

class DocumentArea;
class FrameMenus;
class modMain;

// The frame's format bar: the QuickFont controls at its left end (the font and size boxes with the font
// preview, the four QuickFonts), then the character and paragraph format buttons with their checked frames.
class FormatBar final : public ButtonBar
{
    Q_OBJECT

public:
    FormatBar(modMain &core, const DocumentArea &documents, QWidget *parent);

    // The menus whose items and submenus the buttons reach; before, those buttons do nothing.
    void attachMenus(const FrameMenus &menus) { m_menus = &menus; }

    QComboBox *cboFontFace = nullptr;
    QComboBox *cboFontSize = nullptr;
    QLineEdit *txtPreview = nullptr;
    int lngQuickFontIndex = 0;

    // Shows or hides the checked frame of button Index; the document window calls it on every selection change.
    void CheckBoxFormat(int Index, bool bCheck) { setChecked(Index, bCheck); }
    // Whether button index shows its checked frame.
    bool formatChecked(int index) const { return isChecked(index); }
    // The checks of Bold, Italic, Underline and Strikethru from the active document's selection; a mixed style
    // leaves its check as it is.
    void RefreshStyleButtons();
    // A click on format-bar button Index.
    void imgFormat_Click(int Index);
    // Makes QuickFont slot lngFontIndex (0 to 3) current and applies it to the active document's selection.
    void ChangeFont(int lngFontIndex);
    // The font boxes and the preview box as the selection feedback writes them.
    void setFontBoxes(const QString &face, const QString &size, const QString &preview);
    void setFontPreview(const QString &preview);
    // Fills the font box with the installed font families in alphabetical order; the text shown stays.
    void fillFontList();
    // The QuickFonts and the size box as the frame's load sets them.
    void applyQuickFontDefaults();
    const std::array<QuickFontSlot, 4> &quickFonts() const { return m_quickFonts; }
    // The QuickFont slot the style commands change.
    QuickFontSlot &currentQuickFont() { return m_quickFonts[lngQuickFontIndex]; }

protected:
    void buttonClick(int index) override { imgFormat_Click(index); }
    void backgroundPress(Qt::MouseButton button, const QPoint &globalPosition) override;

private:
    void txtPreview_Change(const QString &text);
    void toggleStyle(int index);
    void refreshAlignmentChecks();

    modMain &m_core;
    const DocumentArea &m_documents;
    const FrameMenus *m_menus = nullptr;
    std::array<QuickFontSlot, 4> m_quickFonts {};
};

} // namespace penwhistle
