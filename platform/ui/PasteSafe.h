#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>

class QMimeData;

namespace qel {

// Whether data offered for a paste or a drop holds anything at all: an empty clipboard, one that no program owns,
// comes as data without a single format.
bool hasPasteFormats(const QMimeData *source);

// A text box that takes a paste or a drop only of data with a format. Qt's text control reads the first format of
// the data without checking that there is one, and crashes on an empty clipboard (Ctrl+V, a middle click).
template <class Box> class PasteSafe : public Box
{
public:
    using Box::Box;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override
    {
        return hasPasteFormats(source) && Box::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData *source) override
    {
        if (hasPasteFormats(source))
            Box::insertFromMimeData(source);
    }
};

// The plain text box of the suite's windows.
using PlainTextBox = PasteSafe<QPlainTextEdit>;

} // namespace qel
