#pragma once

#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/document/RulerWidget.h"
#include "platform/core/Twips.h"
#include "platform/core/VbError.h"
#include "platform/hook/WindowSubclass.h"

#include <QDateTime>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace qel {
class LinkOpener;
struct SaveOutcome;
}

namespace penwhistle {

class DocumentHost;
class TypingAids;
class clsSubClass;

// Where the text box and the ruler lie in a document window, in twips.
struct DocumentLayout
{
    qel::TwipsRect text;
    qel::TwipsRect ruler;

    bool operator==(const DocumentLayout &) const = default;
};

struct DocumentLayoutInput
{
    std::uint8_t viewMode = ViewMode::PrintView;
    int leftMargin = 0;
    int topMargin = 0;
    int textWidth = 0; // lTextWidth
    bool rulerVisible = true;
    int rulerHeight = 0;
    int innerWidth = 0;
    int innerHeight = 0;
    int screenWidth = 0;
    int boxChrome = 0; // what the text box takes beside its text: its frame and a vertical scroll bar
    int scrolled = 0; // how far the box's text is scrolled sideways
};

// Print View puts the text at the page margins and the ruler as wide as the printed line; the other views put
// the text 180 twips in and the ruler as wide as the screen. The text lies below a visible ruler, and the ruler
// scrolls sideways with it. In a window too narrow for the page, the left margin gives way (down to the other
// views' 180 twips) before the text has to scroll, so that no white margin stands beside text scrolled away.
DocumentLayout layoutDocument(const DocumentLayoutInput &in);

// The window of one open document: the ruler above the rich text box, change tracking with the "*" mark,
// AutoSave, the close prompts and the three view modes. It asks what it needs of the frame through the host it is
// made with.
class frmDocument final : public DocumentWindow, private RulerHost
{
    Q_OBJECT

public:
    frmDocument(modMain &core, DocumentHost &host, QWidget *parent = nullptr);

    RulerWidget *pctRuler = nullptr;
    QLabel *lblNumber0 = nullptr;
    QLabel *imgTab0 = nullptr;
    std::array<QLabel *, 3> imgLRindent {};
    QLineEdit *txtdrag = nullptr;
    // Says, for as long as it is so, that the document's last paragraphs are not shown.
    QLabel *lblNotShown = nullptr;

    void rtfText_SelChange() override;
    void pctRuler_Paint() { pctRuler->pctRuler_Paint(); }
    // Lets the text show its links and open them with a click.
    void EnableURLDetection();
    // Every message of the text's window: the link under the pointer goes to the status bar, a left click
    // opens it.
    void FormSubClass_WMArrival(qel::WindowHandle &hwnd, std::uint32_t &uMsg, std::intptr_t &wParam,
        std::intptr_t &lParam, std::intptr_t &lRetVal);
    // The link at a point of the text's viewport: its text and first position, or nothing.
    std::optional<std::pair<QString, int>> linkAtPoint(const QPoint &viewportPoint) const;
    // Links open through this service (the desktop's by default).
    void setLinkOpener(qel::LinkOpener &opener) { m_links = &opener; }
    clsSubClass *FormSubClass = nullptr;
    TypingAids *typingAids() const { return m_typing; }
    bool elasticDragging() const { return bElasticDrag; }
    qel::Status UpdatePrint() override;
    qel::Status LoadFile(const QString &path, int type) override;
    QString FileName() const override;
    void beginAccent(char16_t combiningMark) override;
    qel::Status setViewMode(std::uint8_t mode) override;
    bool rulerShown() const override;
    void setRulerShown(bool shown) override;
    int rulerHeight() const override;
    void refreshRulerUnits() override;
    void endElasticDrag() override;
    QSize sizeHint() const override;

    int textWidthTwips() const { return lTextWidth; }
    // The layout last applied.
    const DocumentLayout &currentLayout() const { return m_layout; }

protected:
    void bulkEditChanged() override;
    void showWaitingForWhole() override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    void Form_Load();
    void rtfText_Change();
    void autoSave();
    // Tells the selection's state once the events of the change at hand have run.
    void summaryMayHaveChanged();
    void publishNow();
    // The close prompts; false keeps the window open (for now, when the close waits for the save it asked for).
    bool Form_Unload();
    // The save the close asked for has ended: saved, the window closes (asking again about changes made since).
    void closeAfterSave(bool saved);
    void Form_Resize();
    void applyViewWrapping();
    void activate();
    // The notice of paragraphs not shown, for as long as there are such.
    void showHiddenParagraphs(int hidden);
    void rtfText_MouseDown(int Button, int Shift, double x, double y);
    void rtfText_MouseMove(int Button, int Shift, double x, double y);
    void rtfText_MouseUp(int Button, int Shift, double x, double y);
    void rtfText_DblClick();
    void rtfText_LoadProgress(int percent);
    void rtfText_LoadEnded();
    // Keys wait for the file still coming in: the status line says how far it has come.
    void rtfText_KeysHeld();
    // A long paste goes in in steps: the status bar shows how far it has come, then Ready.
    void rtfText_PasteProgress(int percent);
    // The progress of an open or a paste, with what waits for its end.
    QString progressText(int caption, int percent) const;
    void rtfText_PasteEnded();
    // A long copy in steps: the status line shows how far it has come, and Esc ends it.
    // Whether Esc asks a long copy, save or undo to stop: not an Esc held when its progress is first shown (shown
    // turns true then), one pressed since.
    bool escStopsJob(bool &shown);
    void rtfText_CopyProgress(int percent);
    void rtfText_CopyEnded(bool done);
    // A long save in steps: the status line shows how far it has come, and Esc ends it, the status line saying so;
    // the frame says how else it ended.
    void rtfText_SaveProgress(int percent);
    void rtfText_SaveEnded(const qel::SaveOutcome &outcome);
    // An undo or a redo in steps: the status line shows how far it has come, and Esc turns it back.
    void rtfText_UndoProgress(bool undo, int percent);
    void rtfText_UndoEnded(bool done);
    void showLoadProgress();

    // RulerHost
    qel::RichTextBox &rulerTextBox() override { return *rtfText; }
    int rightIndentBasis() const override;
    int rulerScaleMode() const override;
    int screenWidthTwips() const override;
    bool &rulerNumbersMade() override { return bOnce; }
    void rulerPointerMoved() override;

    modMain &m_core;
    DocumentHost &m_host;
    bool bOnce = false; // the ruler's unit numbers are made
    bool bElasticDrag = false;
    std::int32_t lDragStartX = 0;
    std::int32_t lTextWidth = 0;
    QDateTime m_loadStart; // when the file now read in steps began to load
    bool m_loadShown = false; // the status bar shows the load's progress
    int m_loadPercent = 0;
    bool m_fileMarginsPending = false; // the file read in steps has not yet given the page its margins
    bool m_pasteShown = false; // the status bar shows a long paste's progress
    int m_pastePercent = 0;
    bool m_copyShown = false; // and a long copy's
    bool m_saveShown = false; // and a long save's
    bool m_undoShown = false; // and a long undo's or redo's
    bool m_savePending = false;
    bool m_summaryPending = false;
    DocumentLayout m_layout;
    QSize m_normalSize;
    TypingAids *m_typing = nullptr;
    qel::LinkOpener *m_links = nullptr;
};

} // namespace penwhistle
