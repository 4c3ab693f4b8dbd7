#pragma once

#include "platform/richtext/LayoutHold.h"

#include <QObject>
#include <QTextBlock>
#include <QTimer>
#include <optional>

class QTextDocument;

namespace qel {

// Lets a document's layout break lines anywhere while the document holds a run too long to search for a word boundary
// in (LongRunChars), and keeps what the layout works out for such a paragraph. The paragraphs a change touched are
// looked over a stretch at a time: a change of millions of paragraphs (a file's whole text as its load ends) is
// looked over from the event loop, the layout held meanwhile, so that no paragraph is laid out in a wrap mode the
// rest of the look may change.
class LongRunLook final : public QObject
{
public:
    LongRunLook(QTextDocument &document, QObject *parent);

    // Told of each change of the document before its layout is.
    void changed(int from, int removed, int added);
    bool isLooking() const { return m_from >= 0; }
    // Ends a look under way where it stands, and lets the layout go (the document is going).
    void stop();
    // The paragraphs looked over at a time (tests look over a few).
    void setStretch(int paragraphs) { m_stretch = paragraphs; }
    // The paragraphs looked over so far, each time one is (tests count them).
    int looked() const { return m_looked; }

private:
    // Looks on over a stretch of paragraphs; true once the look has ended.
    bool lookOn();
    // Looks over the paragraphs from `block` to `last` (to the end where it is not valid), a stretch of them at most:
    // gives the paragraph where it stopped for its stretch, or none once it has looked over all.
    QTextBlock lookOver(QTextBlock block, const QTextBlock &last);
    void lookStep();
    void setBreakAnywhere(bool anywhere);

    QTextDocument &m_document;
    int m_from = -1; // where the look goes on; -1: no look under way
    int m_to = -1; // the position of the last paragraph it looks over; -1: to the end
    bool m_again = false; // the whole text is looked over for a long run that is left
    bool m_found = false; // and one was found
    int m_stretch;
    int m_looked = 0;
    QTimer m_steps;
    std::optional<LayoutHold> m_hold;
};

} // namespace qel
