#pragma once

#include "platform/richtext/EditSteps.h"

#include <QObject>
#include <functional>
#include <memory>

class QMimeData;
class QTextCursor;

namespace qel {

class RichDocument;

// A long paste made in steps; it hands on where it ends.
class PasteInSteps : public SteppedEdit
{
public:
    void whenEnded(std::function<void(const QTextCursor &)> ended) { m_ended = std::move(ended); }
    void ended(bool stopped) override;
    // Its undo and redo go in steps: a long text taken back or put in again at once holds the window.
    bool keepsItsParts() const override { return true; }
    // After what is in so far.
    virtual const QTextCursor &cursor() const = 0;

private:
    std::function<void(const QTextCursor &)> m_ended;
};

// What a rich document gives to the clipboard and to drags (plain text, RTF, HTML, a lone picture as an image), and
// what it takes from them, RTF first; a paste keeps protected text and the length limit.
class RichTextClipboard final : public QObject
{
public:
    explicit RichTextClipboard(RichDocument &document);

    // The selection as data for the primary selection and drags; the caller owns it. A long selection's formats
    // are made when a program asks for them, from the text as it stands then (nothing once it has changed).
    QMimeData *selectionData(const QTextCursor &selection) const;
    // The selection as the clipboard's data, made at once; the caller owns it. A long selection is copied in steps
    // instead (SelectionCopy), which gives the same data.
    QMimeData *copiedData(const QTextCursor &selection) const;
    bool isLong(const QTextCursor &selection) const;
    // True for data that holds something to paste (an empty clipboard holds nothing).
    static bool canPaste(const QMimeData &source);
    // Puts the data in place of the selection, as one undo step named Paste; the cursor ends after it. Long text or
    // RTF goes in in steps from the event loop instead, as a load does (EditSteps): then the call returns true at
    // once, and endedInSteps is told where the paste ends once it is in.
    bool paste(const QMimeData &source, QTextCursor &selection,
        const std::function<void(const QTextCursor &)> &endedInSteps = {});

private:
    bool startInSteps(std::unique_ptr<PasteInSteps> paste, const std::function<void(const QTextCursor &)> &ended);

    RichDocument &m_document;
};

} // namespace qel
