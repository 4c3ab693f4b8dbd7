#pragma once

#include <QList>
#include <QString>
#include <QObject>

class QTextBlock;
class QTextDocument;
class QTimer;

namespace penwhistle {

// A link found in a paragraph's text: where it starts and how long it is.
struct LinkSpan
{
    int start = 0;
    int length = 0;

    bool operator==(const LinkSpan &) const = default;
};

// The links of one paragraph: web, mail, news and file addresses (http, https, ftp, file, mailto, news, nntp,
// telnet, gopher) and "www." addresses. A link runs to the next blank; closing punctuation at its end (. , ; : !
// ? ) ] ' ") is left out, so a link that ends a sentence is taken without the full stop.
QList<LinkSpan> findLinks(const QString &text);

// Shows the links of a document in blue and underlined. The look is an overlay on each paragraph's layout: it is not
// saved and is no change of the document. The paragraphs a change touches are looked at again; after a large change
// (a file read in) the rest are looked at in short steps from the event loop, so the window keeps answering.
class LinkDetector final : public QObject
{
    Q_OBJECT

public:
    explicit LinkDetector(QTextDocument *document);

private:
    void contentsChange(int from, int removed, int added);
    void lookAtPending();
    void showLinks(const QTextBlock &block);

    QTextDocument *m_document;
    QTimer *m_steps;
    int m_pendingFrom = -1; // the positions still to look at; -1 when none
    int m_pendingTo = -1;
    bool m_showing = false; // the overlay's own change of the layout
};

} // namespace penwhistle
