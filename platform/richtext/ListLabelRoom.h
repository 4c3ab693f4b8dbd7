#pragma once

#include "platform/richtext/RtfFormatMap.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <map>

namespace qel {

class RichDocument;

// Keeps the text of numbered paragraphs clear of their labels, which are drawn beside the text
// (RichTextDecorations.h): where a label ends past the place its text would start (item 100 of a list whose hanging
// indent holds two digits), the text goes on to the next tab stop, as in other word processors, on screen and on
// paper. A label's width follows its number, and the number follows the paragraphs before it, so the paragraphs'
// formats follow the document's changes: once a change has been handled, from the event loop and in steps for a long
// document, the lists it touched are looked over, and the paragraphs whose label has come to need room, or no longer
// does, get their text's start anew, in the undo step of the change, so that an undo takes both back. Nothing is
// looked over while an edit in steps or a load runs (until it is whole), nor after an undo (the step undone is
// taken back with the room it made).
class ListLabelRoom final : public QObject
{
public:
    explicit ListLabelRoom(RichDocument &document);

    // Looks the changes so far over now, until the deadline; true once all are.
    bool fitFor(QDeadlineTimer deadline);
    // The paragraphs looked over so far, each time one is (tests count them).
    int looked() const { return m_looked; }

private:
    void changed(int from, int removed, int added);
    void fitStep();
    // Drops the numbering kept for what a change touched and moves what is kept after it.
    void moveKept(int from, int removed, int added);
    // Looks on over the changed range until the deadline; true once all of it is looked over.
    bool fitUntil(QDeadlineTimer deadline);

    RichDocument &m_document;
    QTimer m_step;
    int m_from = -1; // the changed range of document positions still to be looked over (none: -1)
    int m_to = -1;
    bool m_partway = false; // a look over the range stopped at m_from for its time, to go on there
    ListNumbering m_numbering; // the numbering such a look had come to
    bool m_numberingKnown = true; // and nothing before where it had come has changed since it started
    int m_looked = 0;
    // the numbering after paragraphs along the lists (by their positions) for which the paragraphs after them have
    // their room: kept once every so many paragraphs a look goes over, moved with the changes after them
    std::map<int, ListNumbering> m_kept;
    int m_sinceKept = 0;
    int m_againFrom = -1; // what changed before where such a look had come, to be looked over after it (none: -1)
    int m_againTo = -1;
    bool m_fitting = false; // its own changes are none to look over
    bool m_fromFile = false; // the range holds what a load read: the room given there is the file's, not an edit
};

} // namespace qel
