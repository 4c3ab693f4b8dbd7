#pragma once

#include "penwhistle/frame/FrameRules.h"

#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QLineEdit;

namespace penwhistle {

class DocumentArea;
class modMain;

// The frame's format bar: the font and size boxes with the font preview, the checked frames of its style
// buttons, and the four QuickFonts.
class FormatBar final : public QWidget
{
    Q_OBJECT

public:
    FormatBar(modMain &core, const DocumentArea &documents, QWidget *parent);

    QComboBox *cboFontFace = nullptr;
    QComboBox *cboFontSize = nullptr;
    QLineEdit *txtPreview = nullptr;
    QFrame *shpDownFormat = nullptr;
    std::array<QFrame *, 16> shpCheckFormat {}; // made the first time a button is marked
    int lngQuickFontIndex = 0;

    // Shows or hides the checked frame of button index.
    void CheckBoxFormat(int index, bool check);
    // Whether button index shows its checked frame.
    bool formatChecked(int index) const;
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

private:
    void txtPreview_Change(const QString &text);

    modMain &m_core;
    const DocumentArea &m_documents;
    std::array<QuickFontSlot, 4> m_quickFonts {};
};

} // namespace penwhistle
