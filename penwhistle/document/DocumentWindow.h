#pragma once

#include "penwhistle/document/SelectionFeedback.h"
#include "platform/core/VbError.h"

#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace qel {
class RichTextBox;
class UndoMark;
} // namespace qel

namespace penwhistle {

class modMain;

// Document types of LoadFile and SaveFile.
namespace DocumentType {
constexpr int RichText = 0;
constexpr int PlainText = 1;
} // namespace DocumentType

// View modes of a document window.
namespace ViewMode {
constexpr std::uint8_t PrintView = 0;
constexpr std::uint8_t WordWrap = 1;
constexpr std::uint8_t Default = 2;
} // namespace ViewMode

// What the frame and the dialogs use of a document window: its rich text box, its state and its operations. The
// window owns its state (change mark, title, AutoSave count, margins, view mode, ruler, Replace All's undo copy, a
// bulk edit under way) and says when it changes; the frame and the dialogs read it and ask for changes through its
// operations, never by writing it. The frame makes its windows through a DocumentFactory, handing each the host it
// may ask things of.
class DocumentWindow : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // the document itself
    qel::RichTextBox *rtfText = nullptr;

    // The document changed since it was loaded or saved.
    bool bChanged() const { return m_changed; }
    // The document changed since the find panel last counted its matches.
    bool bChangedSinceFind() const { return m_changedSinceFind; }
    void matchesCounted() { m_changedSinceFind = false; }
    // The after-replace mark: the document changed since its last Replace All, so undoing that Replace All would
    // lose those changes.
    bool bChangedSinceReplace() const { return m_changedSinceReplace; }
    void forgetChangesSinceReplace() { m_changedSinceReplace = false; }
    // The title without the change mark: "untitled", "untitled 7" or the file's title.
    const QString &strFileName() const { return m_fileName; }
    // Gives the document its title; the caption shows it, with "*" while the document is changed.
    void SetStrFileName(const QString &title);
    // The document is as its file holds it (opened, saved): no change mark, and AutoSave counts from nothing.
    void markUnchanged();
    // An open has ended: the document is as its file holds it, under the file's title, and shows its selection.
    void openedAs(const QString &title);

    // AutoSave: on for this window, the number of changes between saves and the changes counted so far.
    bool bAutoSave() const { return m_autoSave; }
    std::int32_t lSaveStart() const { return m_saveStart; }
    std::int32_t CurrentStart() const { return m_currentStart; }
    void SetAutoSave(bool on) { m_autoSave = on; }
    // Saves after every changes changes from now on.
    void SetAutoSaveInterval(std::int32_t changes);

    // Replace All's undo copy: the document as it was before the last Replace All (Undo Last Replace), kept as the
    // place in its undo history that the Replace All started from, so that the run starts at once and takes no copy.
    void keepReplaceUndo();
    // The document can still be set back: its undo history still holds the Replace All (an undo past it and an edit
    // after that, or a new content, drop it).
    bool hasReplaceUndo() const;
    // Sets the document back as it was, undoing what was made since (which stays to be redone); it can be set back
    // again, and setting it is a change of its own.
    void undoLastReplace();

    // A bulk edit (Replace All, Keyboard Symbols) runs: the window passes its change and selection handling by until
    // it ends; then, when the text changed, the whole edit counts as one change.
    void beginBulkEdit() { m_bulkEdit = true; }
    void endBulkEdit(bool changed);
    bool bulkEditing() const { return m_bulkEdit; }

    // The page margins in twips, 1440 each when the window loads.
    std::int32_t lngLeftMargin() const { return m_leftMargin; }
    std::int32_t lngRightMargin() const { return m_rightMargin; }
    std::int32_t lngTopMargin() const { return m_topMargin; }
    std::int32_t lngBottomMargin() const { return m_bottomMargin; }
    // The margins and paper a file gave its document, where it gave them: the window starts with them after an
    // open, and lays its print view out again.
    void takeFileMargins();
    // The paper the document is printed on, in twips as it is turned: the file's, or the one Page Setup chose last;
    // empty where neither said, and the printer's paper is used.
    QSize paperTwips() const { return m_paper; }
    // Page Setup's paper: the print view and printing use it, and the document is saved with it.
    void setPaper(QSize paperTwips);
    // Page Setup's margins: the window lays its print view out with them and the document is saved with them.
    void setPageMargins(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);

    // The view mode (ViewMode), and a new one: the text is laid out for it and the selection shown again.
    std::uint8_t btViewMode() const { return m_viewMode; }
    virtual qel::Status setViewMode(std::uint8_t mode) = 0;
    // The ruler: shown or not, and the height it takes above the text (0 when hidden), in pixels.
    virtual bool rulerShown() const = 0;
    virtual void setRulerShown(bool shown) = 0;
    virtual int rulerHeight() const = 0;
    // Draws the ruler's numbers again for the display unit the preferences now name.
    virtual void refreshRulerUnits() = 0;

    // Ends a drag of the elastic table mode under way, drawing nothing.
    virtual void endElasticDrag() { }

    // The number of words of the whole text, as the live word count shows it.
    int wordCount() const;

    // What the caret and the selection show now; the window announces every change of it.
    SelectionSummary selectionSummary() const { return m_summary; }

    // Publishes the selection's state to whoever shows it and places the ruler's markers.
    virtual void rtfText_SelChange() = 0;
    // Re-applies the view mode and the layout after a change of view, ruler, margins or printer.
    virtual qel::Status UpdatePrint() = 0;
    // Loads a file as rich text or plain text; the change handler does not count the load.
    virtual qel::Status LoadFile(const QString &path, int type) = 0;
    // The path last loaded or saved; empty for a document never saved.
    virtual QString FileName() const = 0;
    // Runs a command once the document is whole and has taken the keys typed so far: at once when it is, else as soon
    // as its open or its long paste has ended, the status line naming what waits (`what`, "Saving...") meanwhile. A
    // command that waits already under the same name is replaced; the commands go with the window when it closes.
    void whenWhole(const QString &what, std::function<void()> command);
    // What waits for the whole document, for the status line; empty when nothing waits.
    QString waitingForWhole() const;
    // A close of the window waits for the save its prompt asked for: the window closes once the file holds the
    // document, and stays open with its changes when the save ends otherwise (closeWaitEnded).
    bool closeWaitsForSave() const { return m_closeWaitsForSave; }
    // The next letter typed into the document takes the accent (a combining mark).
    virtual void beginAccent(char16_t combiningMark) { Q_UNUSED(combiningMark); }

signals:
    // The caret, the selection, the text or the format changed what the selection shows, whatever changed it.
    void selectionSummaryChanged(const penwhistle::SelectionSummary &summary);
    // The change mark came or went.
    void changedStateChanged(bool changed);
    // The pointer moved over the text, or with overRuler over the ruler: the bars' hover frames go.
    void pointerMoved(bool overRuler);
    // A double-click ended the elastic table mode.
    void elasticTableEnded();
    // The save a close waited for has ended: the window has closed, or stays open.
    void closeWaitEnded(bool closed);

protected:
    // Sets the change marks, with "*" in the caption.
    void markChanged();
    // Counts a change for AutoSave; true when the count has reached the number of changes between saves.
    bool countAutoSaveChange();
    void restartAutoSaveCount() { m_currentStart = 0; }
    // Announces the summary when it differs from the one last announced, or always with force.
    void publishSummary(const SelectionSummary &summary, bool force);
    // A bulk edit changed the text: it counts as one change.
    virtual void bulkEditChanged() { }
    void setMargins(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
    void setViewModeValue(std::uint8_t mode) { m_viewMode = mode; }
    // Runs the commands that waited for the whole document, when it is whole.
    void runWaitingForWhole();
    // What waits for the whole document changed: the status line says so.
    virtual void showWaitingForWhole() { }
    void setCloseWaitsForSave(bool waits) { m_closeWaitsForSave = waits; }

private:
    void showCaption();

    bool m_changed = false;
    bool m_changedSinceFind = false;
    bool m_changedSinceReplace = false;
    QString m_fileName;
    bool m_autoSave = false;
    std::int32_t m_saveStart = 0;
    std::int32_t m_currentStart = 0;
    std::int32_t m_leftMargin = 0;
    std::int32_t m_rightMargin = 0;
    std::int32_t m_topMargin = 0;
    std::int32_t m_bottomMargin = 0;
    QSize m_paper;
    std::uint8_t m_viewMode = ViewMode::PrintView;
    bool m_bulkEdit = false;
    bool m_closeWaitsForSave = false;
    qel::UndoMark *m_replaceUndo = nullptr; // a child of the window
    SelectionSummary m_summary;
    bool m_summaryShown = false;
    std::vector<std::pair<QString, std::function<void()>>> m_waitingForWhole;
};

class DocumentHost;
using DocumentFactory = std::function<DocumentWindow *(modMain &core, DocumentHost &host, QWidget *parent)>;

} // namespace penwhistle
