#pragma once

#include <QObject>

class QMimeData;

namespace qel {

class RichTextBox;
class RichTextEdits;
class UndoNames;

// What a rich text box gives to the clipboard and to drags (plain text, RTF, HTML, a lone picture as an image),
// and what it takes from them, RTF first; a paste keeps protected text and the length limit.
class RichTextClipboard final : public QObject
{
public:
    RichTextClipboard(RichTextBox &box, RichTextEdits &edits, UndoNames &undoNames);

    // The selection as data; the caller owns it.
    QMimeData *selectionData() const;
    static bool canPaste(const QMimeData &source);
    // Puts the data in place of the selection, as one undo step named Paste.
    void paste(const QMimeData &source);

private:
    RichTextBox &m_box;
    RichTextEdits &m_edits;
    UndoNames &m_undoNames;
};

} // namespace qel
