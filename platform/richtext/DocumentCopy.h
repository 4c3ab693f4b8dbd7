#pragma once

#include "platform/richtext/QtPosition.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QString>
#include <memory>

class QTextDocument;

namespace qel {

// A copy of a document made in steps, a run of whole paragraphs and tables at a time, so that the window answers
// while a long text is copied (a copy made at once holds it for seconds). The copy draws and writes as the document
// does: its paragraphs, formats, tables and pictures are the same. The document must not change until the
// copy is whole.
class DocumentCopy final
{
public:
    explicit DocumentCopy(const QTextDocument &source);
    // A copy of the document's start that reaches past a position: its positions up to there are those of the
    // document, and it writes that part as the document does (a clipboard's copy of a selection).
    DocumentCopy(const QTextDocument &source, QtPosition through);
    ~DocumentCopy();
    DocumentCopy(const DocumentCopy &) = delete;
    DocumentCopy &operator=(const DocumentCopy &) = delete;

    // Copies on until the deadline; true once the copy is whole.
    bool step(QDeadlineTimer deadline);
    bool isWhole() const { return m_copied >= m_end; }
    // How much is copied, from 0 to 1.
    double share() const;
    // The copy; whole once step has returned true.
    QTextDocument &copy() { return *m_copy; }
    std::unique_ptr<QTextDocument> take();
    // Tests copy runs of a given length, to cut the text at as many places as they like.
    void setRunChars(int chars)
    {
        m_runChars = chars;
        m_fixedRuns = true;
    }

private:
    // Where the run that starts at `from` ends: after as many items as the budget of characters allows, at the start
    // of a paragraph that follows a paragraph (never next to a table, whose edges are not paragraph ends).
    int runEnd(int from, int budget) const;
    // Copies the source's text from `from` to `to` onto the copy's end.
    void copyRun(int from, int to);

    const QTextDocument &m_source;
    std::unique_ptr<QTextDocument> m_copy;
    int m_copied = 0; // the source's text is copied up to here
    int m_end = 0;
    int m_runChars = 4096;
    bool m_fixedRuns = false;
    bool m_changeOpen = false; // the copy's runs so far are one change that is not ended yet
    QSet<QString> m_pictures;
};

} // namespace qel
