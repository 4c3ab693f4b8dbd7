#pragma once

#include <QDeadlineTimer>
#include <QObject>

class QTextBlock;
class QTextDocument;
class QTimer;

namespace qel {

// Shows the addresses written in a document (findAddresses) in blue and underlined. The look is an overlay on each
// paragraph's layout: it is not saved and is no change of the document. The paragraphs a change touches are looked at
// again; after a large change (a file read in) the rest are looked at in short steps from the event loop, so the window
// keeps answering.
class AddressMarks final : public QObject
{
    Q_OBJECT

public:
    explicit AddressMarks(QTextDocument *document);

    // Looks on at the paragraphs still to look at until the deadline, one at least; true once all are looked at.
    bool lookFor(QDeadlineTimer deadline);

private:
    void contentsChange(int from, int removed, int added);
    // Looks at the paragraphs from..to at once, up to a number of them; returns where it stopped, or -1 once all are.
    int lookAtOnce(int from, int to);
    void lookAtPending();
    void showLinks(const QTextBlock &block);

    QTextDocument *m_document;
    QTimer *m_steps;
    int m_pendingFrom = -1; // the positions still to look at; -1 when none
    int m_pendingTo = -1;
    bool m_showing = false; // the overlay's own change of the layout
};

} // namespace qel
