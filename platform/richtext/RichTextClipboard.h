#pragma once

#include <QObject>

class QMimeData;
class QTextCursor;

namespace qel {

class RichDocument;

// What a rich document gives to the clipboard and to drags (plain text, RTF, HTML, a lone picture as an image), and
// what it takes from them, RTF first; a paste keeps protected text and the length limit.
class RichTextClipboard final : public QObject
{
public:
    explicit RichTextClipboard(RichDocument &document);

    // The selection as data; the caller owns it.
    QMimeData *selectionData(const QTextCursor &selection) const;
    // True for data that holds something to paste (an empty clipboard holds nothing).
    static bool canPaste(const QMimeData &source);
    // Puts the data in place of the selection, as one undo step named Paste; the cursor ends after it.
    void paste(const QMimeData &source, QTextCursor &selection);

private:
    RichDocument &m_document;
};

} // namespace qel
