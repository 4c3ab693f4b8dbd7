#pragma once

#include "penwhistle/frame/FrameRules.h"

#include <QObject>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QWidget;

namespace penwhistle {

class DocumentArea;
class DocumentWindow;
class FormatBar;
struct SelectionSummary;
class FrameServices;
class modMain;

// The QuickFont controls at the left end of the format bar: four remembered character formats ("N", "2", "3",
// "R") of which one is current, a colour swatch, a spinner that drags the font size, the font name box with a
// preview of the font and the font size box. The controls apply to the active document's selection and to the
// current slot.
class QuickFont final : public QObject
{
    Q_OBJECT

public:
    QuickFont(modMain &core, FrameServices &frame, const DocumentArea &documents, FormatBar &bar);

    std::array<QLabel *, 4> lblFont {};
    QComboBox *cboFontFace = nullptr;
    QLineEdit *txtPreview = nullptr;
    QComboBox *cboFontSize = nullptr;
    QLabel *imgSpinner = nullptr;
    QFrame *shpColor = nullptr; // the white frame round the swatch
    QLabel *lblColor = nullptr;

    std::array<QuickFontSlot, 4> quickFontSlots {};
    int lngQuickFontIndex = 0;
    bool bSpinnerDrag = false;
    double sngSpinnerLastY = 0;

    // Makes slot lngFontIndex (0 to 3) current and applies it to the selection; another number is reported.
    void ChangeFont(int lngFontIndex);
    // Shows slot index as the current one on the labels and, with apply, applies it.
    void SelectQuickFont(int index, bool apply);

    void lblFont_Click(int Index);
    void lblFont_MouseDown(int Index);
    void lblFont_MouseUp();
    // A drop of the colour swatch on a slot label: the slot becomes current and is applied; the swatch carries
    // no text, so the selection keeps its own.
    void lblFont_DragDrop(int Index);
    void lblColor_Click();
    void lblColor_DblClick();
    // A press shows the inverse colour until the release; with Alt held the swatch is dragged instead.
    void lblColor_MouseDown(bool alt);
    void lblColor_MouseUp();
    // The spinner, y in twips from its top; ctrlOrShift moves the size in steps of 12.
    void imgSpinner_MouseDown(double y);
    void imgSpinner_MouseMove(double y, bool ctrlOrShift);
    void imgSpinner_MouseUp();
    void imgSpinner_DblClick();
    // Applies the size box's text to the selection and the current slot.
    void cboFontSize_Click();
    // Up and Down step the size by one point; both are taken from the box.
    void cboFontSize_KeyDown(int key);
    void cboFontFace_Click();
    // Every key without a document says so; Enter applies the name and gives the document the focus back.
    void cboFontFace_KeyPress(int keyAscii);
    void txtPreview_Change(const QString &text);
    // The name box takes the preview's caret and selection; the preview goes.
    void txtPreview_Click();
    void mnuFormatUseFontNumber_Click(int Index);
    void mnuFormatToggleFont_Click();

    // The font boxes and the preview follow this document's selection from now on; with none, they keep their text
    // and the preview goes.
    void follow(DocumentWindow *document);
    // The selection's font in the name box and the preview, its size in the size box; empty and "0" when mixed.
    void showSummary(const SelectionSummary &summary);
    // The font boxes and the preview as the selection feedback writes them.
    void setFontBoxes(const QString &face, const QString &size, const QString &preview);
    void setFontPreview(const QString &preview);
    // Fills the name box with font families, sorted without regard to case; the text shown stays.
    void fillFontList(QStringList families);
    // The size box's third entry applied, then the slots the frame's load gives them.
    void applyQuickFontDefaults();

    // The drag data of the colour swatch, which the slot labels accept.
    static QMimeData *swatchDragData();
    static bool isSwatchDrag(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls(QWidget *bar);
    void showSwatch(std::uint32_t colour);
    // The active document window; with none, the no-windows notice and nullptr.
    DocumentWindow *documentOrNotice() const;
    void focusDocument() const;
    int labelIndex(const QObject *watched) const;

    modMain &m_core;
    FrameServices &m_frame;
    const DocumentArea &m_documents;
    FormatBar &m_bar;
    bool m_swatchClickEnds = false;
    QMetaObject::Connection m_following;
};

} // namespace penwhistle
