#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace penwhistle {

class DocumentWindow;
class FrameServices;
class modMain;

// Which code the window shows and writes back: the whole document or its selection.
enum class RtfCodeRange { Whole, Sel };

// The RTF code of the active document or of its selection as editable text; closing after a change offers to
// write the code back into the document.
class frmRTFCode final : public QWidget
{
    Q_OBJECT

public:
    frmRTFCode(modMain &core, DocumentWindow &document, RtfCodeRange range, QWidget *owner = nullptr);

    // View > RTF Code, item index 0 (whole document) or 1 (selection): the no-windows notice without a document,
    // else the window, modal over the frame. Returns the window shown, or nullptr.
    static frmRTFCode *showFor(modMain &core, FrameServices &frame, int index);

    // "RTF Code - Pos 120/532    Sel 14"
    static QString captionFor(modMain &core, int position, int length, int selected);

    RtfCodeRange range() const { return m_range; }
    bool changed() const { return m_changed; }

    QPlainTextEdit *txtRTF = nullptr;

    void UpdateCaption();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void applyCode();

    modMain &m_core;
    QPointer<DocumentWindow> m_document;
    RtfCodeRange m_range;
    bool m_changed = false;
};

} // namespace penwhistle
