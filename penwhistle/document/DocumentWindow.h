#pragma once

#include "penwhistle/document/SelectionFeedback.h"
#include "platform/core/VbError.h"

#include <QWidget>
#include <cstdint>
#include <functional>

namespace qel {
class RichTextBox;
}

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

// What the frame and the dialogs use of a document window: its rich text box and its public state. The window
// owns its change mark, its title and its AutoSave count and says when they change; the frame and the dialogs
// read them and ask for changes through its operations. The frame makes its windows through a DocumentFactory.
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
    // The after-replace mark: the document changed since its last Replace All (whose undo copy rtfText's Tag
    // keeps), so undoing that Replace All would lose those changes.
    bool bChangedSinceReplace() const { return m_changedSinceReplace; }
    void forgetChangesSinceReplace() { m_changedSinceReplace = false; }
    // The title without the change mark: "untitled", "untitled 7" or the file's title.
    const QString &strFileName() const { return m_fileName; }
    // Gives the document its title; the caption shows it, with "*" while the document is changed.
    void SetStrFileName(const QString &title);
    // The document is as its file holds it (opened, saved): no change mark, and AutoSave counts from nothing.
    void markUnchanged();

    // AutoSave: on for this window, the number of changes between saves and the changes counted so far.
    bool bAutoSave() const { return m_autoSave; }
    std::int32_t lSaveStart() const { return m_saveStart; }
    std::int32_t CurrentStart() const { return m_currentStart; }
    void SetAutoSave(bool on) { m_autoSave = on; }
    // Saves after every changes changes from now on.
    void SetAutoSaveInterval(std::int32_t changes);

    // The margins a file gave its document, where it gave them: the window starts with them after an open.
    void takeFileMargins();
    // Page Setup's margins: the window lays its print view out with them and the document is saved with them.
    void setPageMargins(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);

    bool bOnce = false;
    std::int32_t lngLeftMargin = 0;
    std::int32_t lngRightMargin = 0;
    std::int32_t lngTopMargin = 0;
    std::int32_t lngBottomMargin = 0;
    std::uint8_t btViewMode = 0;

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
    // A bulk edit (while bBulkEdit held the change handler back) changed the text: it counts as one change.
    virtual void bulkEditChanged() { }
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

protected:
    // Sets the change marks, with "*" in the caption.
    void markChanged();
    // Counts a change for AutoSave; true when the count has reached the number of changes between saves.
    bool countAutoSaveChange();
    void restartAutoSaveCount() { m_currentStart = 0; }
    // Announces the summary when it differs from the one last announced, or always with force.
    void publishSummary(const SelectionSummary &summary, bool force);

private:
    void showCaption();

    bool m_changed = false;
    bool m_changedSinceFind = false;
    bool m_changedSinceReplace = false;
    QString m_fileName;
    bool m_autoSave = false;
    std::int32_t m_saveStart = 0;
    std::int32_t m_currentStart = 0;
    SelectionSummary m_summary;
    bool m_summaryShown = false;
};

using DocumentFactory = std::function<DocumentWindow *(modMain &core, QWidget *parent)>;

} // namespace penwhistle
