#pragma once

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

// What the frame and the dialogs use of a document window: its rich text box and its public state, read and
// written by name. The frame makes its windows through a DocumentFactory.
class DocumentWindow : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // the document itself
    qel::RichTextBox *rtfText = nullptr;

    bool bChanged = false;
    bool bChangedSinceFind = false;
    // The after-replace mark: the document changed since its last Replace All (whose undo copy rtfText's Tag
    // keeps), so undoing that Replace All would lose those changes.
    bool bChangedSinceReplace = false;
    bool bOnce = false;
    QString strFileName;
    std::int32_t CurrentStart = 0;
    std::int32_t lSaveStart = 0;
    bool bAutoSave = false;
    std::int32_t lngLeftMargin = 0;
    std::int32_t lngRightMargin = 0;
    std::int32_t lngTopMargin = 0;
    std::int32_t lngBottomMargin = 0;
    std::uint8_t btViewMode = 0;

    // Refreshes the frame's format bar and status line from the selection.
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
};

using DocumentFactory = std::function<DocumentWindow *(modMain &core, QWidget *parent)>;

} // namespace penwhistle
