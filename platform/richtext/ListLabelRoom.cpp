#include "platform/richtext/ListLabelRoom.h"

#include "platform/richtext/EditSteps.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/ListNumberMarks.h"
#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RichTextFile.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/UndoNames.h"

#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qel {

namespace {

// The time one look over the lists takes before the program goes on (a list is looked over whole, so a step may take
// longer).
constexpr int FitStepMs = BackgroundStepMs;
// A look keeps the numbering it has come to once every so many paragraphs.
constexpr int ParagraphsBetweenKept = 256;

// Where the first line of a paragraph starts now, in twips from the margin.
int firstLineOf(const QTextBlockFormat &format)
{
    return static_cast<int>(std::lround((format.leftMargin() + format.textIndent()) * TwipsPerLayoutPixel));
}

// Whether a paragraph format of the document numbers its paragraphs: the formats a document has ever used are few
// beside its paragraphs.
bool numbersParagraphs(const QTextDocument &document)
{
    const QList<QTextFormat> formats = document.allFormats();
    return std::any_of(formats.cbegin(), formats.cend(), [](const QTextFormat &format) {
        return format.isBlockFormat() && format.intProperty(RtfProp::Numbering) != 0;
    });
}

} // namespace

ListLabelRoom::ListLabelRoom(RichDocument &document)
    : QObject(&document)
    , m_document(document)
{
    m_step.setInterval(0);
    m_step.setSingleShot(true);
    connect(&m_step, &QTimer::timeout, this, &ListLabelRoom::fitStep);
    connect(&document.textDocument(), &QTextDocument::contentsChange, this, &ListLabelRoom::changed);
    // what waited for an edit in steps or a load is looked over once it is whole
    const auto whole = [this] {
        if (m_from >= 0)
            m_step.start();
    };
    connect(&document.editSteps(), &EditSteps::ended, this, whole);
    connect(&document.file(), &RichTextFile::loadFinished, this, whole);
    connect(&document.file(), &RichTextFile::loadStopped, this, whole);
}

void ListLabelRoom::changed(int from, int removed, int added)
{
    if (m_fitting)
        return;
    const int to = from + added;
    moveKept(from, removed, added);
    m_fromFile = m_fromFile || m_document.file().isReadingFile();
    if (m_partway && from + removed < m_from) {
        // the numbering the look had come to may count what changed: the look goes on with it, and what it gives is
        // set right as the change's lists are looked over after it
        m_numberingKnown = false;
        // A change before where a long look has come to: the look goes on where it was, moved on by the change, and
        // what the change touched is looked over after it, so that keys typed at the top do not start a look over a
        // long text again at every key.
        const int moved = added - removed;
        m_from += moved;
        m_to += moved;
        if (m_againFrom >= 0 && m_againTo > from)
            m_againTo += moved;
        m_againFrom = m_againFrom < 0 ? from : std::min(m_againFrom, from);
        m_againTo = std::max(m_againTo, to);
    } else {
        // a change over where a look has come: the look goes again from the start of the list it begins in, and on to
        // the end of the list, as the numbering kept after where the look had come was not counted on yet
        if (m_partway && from < m_from) {
            m_partway = false;
            m_kept.erase(m_kept.lower_bound(from), m_kept.end());
        }
        m_from = m_from < 0 ? from : std::min(m_from, from);
        m_to = std::max(m_to, to);
    }
    m_step.start();
}

void ListLabelRoom::moveKept(int from, int removed, int added)
{
    // what the change touched, from the start of the paragraph it begins in, may number otherwise; what follows it
    // moves with it
    const QTextBlock first = m_document.textDocument().findBlock(from);
    const auto touched = m_kept.lower_bound(first.isValid() ? std::min(first.position(), from) : from);
    auto after = m_kept.upper_bound(from + removed);
    m_kept.erase(touched, after);
    if (added == removed)
        return;
    std::map<int, ListNumbering> moved;
    while (after != m_kept.end()) {
        auto node = m_kept.extract(after++);
        node.key() += added - removed;
        moved.insert(std::move(node));
    }
    m_kept.merge(moved);
}

bool ListLabelRoom::fitFor(QDeadlineTimer deadline)
{
    m_step.stop();
    while (m_from >= 0 && !fitUntil(deadline)) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

void ListLabelRoom::fitStep()
{
    if (m_from < 0 || m_document.editSteps().isRunning() || m_document.file().isLoading())
        return;
    if (!fitUntil(QDeadlineTimer(FitStepMs)))
        m_step.start();
}

bool ListLabelRoom::fitUntil(QDeadlineTimer deadline)
{
    QTextDocument &document = m_document.textDocument();
    // an undo or a redo brings back formats that were made to fit with the step they belong to; a change of them
    // now would be a step of its own and take the steps to redo away
    if (document.isRedoAvailable()) {
        m_from = m_to = m_againFrom = m_againTo = -1;
        m_partway = false;
        m_kept.clear();
        return true;
    }
    // a paragraph without numbering never gets room: where no paragraph format numbers, there is nothing to look over
    // (a file of millions of paragraphs, looked over whole as its load ends, held the window seconds)
    if (!numbersParagraphs(document)) {
        m_from = m_to = m_againFrom = m_againTo = -1;
        m_partway = false;
        m_kept.clear();
        m_fromFile = false;
        return true;
    }
    // from the start of the list the change begins in (or from where a look stopped for its time, with the numbering
    // it had come to), to the end of the list it ends in
    std::vector<std::pair<QTextBlock, int>> moves; // paragraphs whose text starts elsewhere now, with the label's end
    QTextBlock start;
    ListNumbering before; // the numbering before `start`
    if (m_partway) {
        start = document.findBlock(m_from);
        before = m_numbering;
    } else {
        // on from the numbering kept last before the change, else from the start of its list
        const QTextBlock changed = document.findBlock(std::min(m_from, document.characterCount() - 1));
        if (const auto after = m_kept.lower_bound(changed.position()); after != m_kept.begin()) {
            const auto kept = std::prev(after);
            start = document.findBlock(kept->first).next();
            before = kept->second;
        } else {
            start = listStartOf(changed);
        }
    }
    QTextBlock stopped; // the last paragraph looked over where the deadline stopped the look
    // the walk keeps places along the lists for painting their labels, where it counts from a list's start or on
    // from where it stopped with nothing changed before
    ListNumberMarks &marks = ListNumberMarks::of(document);
    if (!m_partway)
        m_numberingKnown = true;
    ListNumbering counted;
    walkListLabels(
        start,
        [&](const QTextBlock &block, const RtfParaState &para, const QString &label) {
            ++m_looked;
            if (para.numbering == 0) {
                // a paragraph without numbering past the change ends the lists it touched
                if (block.position() > m_to)
                    return false;
            } else {
                const int labelEnd = label.isEmpty() && para.numbering != 1 ? 0 : listLabelEnd(block, para, label);
                if (firstLineOf(block.blockFormat()) != numberedTextStart(para, labelEnd))
                    moves.emplace_back(block, labelEnd);
            }
            // past the change, where the numbering is as it was when the rest of the list was given its room, that
            // room stands: a key in a long list looks over the paragraphs near it, not all of the list after it
            if (const auto kept = m_kept.find(block.position()); kept != m_kept.end()) {
                if (block.position() > m_to && kept->second == counted)
                    return false;
                kept->second = counted;
            } else if (++m_sinceKept >= ParagraphsBetweenKept) {
                m_sinceKept = 0;
                m_kept.emplace(block.position(), counted);
            }
            // a list of hundreds of thousands of paragraphs is looked over a stretch at a time
            if (deadline.hasExpired() && block.next().isValid()) {
                stopped = block;
                return false;
            }
            return true;
        },
        {}, before, m_numberingKnown || !m_partway ? &marks : nullptr, &counted);
    bool done = !stopped.isValid();
    if (!done) {
        m_from = stopped.next().position();
        m_numbering = counted;
        m_partway = true;
    }
    const bool fromFile = m_fromFile;
    if (done) {
        m_from = std::exchange(m_againFrom, -1);
        m_to = std::exchange(m_againTo, -1);
        m_partway = false;
        m_fromFile = m_fromFile && m_from >= 0;
        done = m_from < 0;
    }
    if (moves.empty())
        return done;
    const QScopedValueRollback fitting(m_fitting, true);
    // the room goes with the change that called for it, in its undo step; a document with no undo step yet (one just
    // opened) has nothing to join, and the room is no step of its own either
    const bool undoable = document.availableUndoSteps() > 0;
    const auto makeRoom = [&] {
        for (const auto &[paragraph, labelEnd] : moves) {
            QTextBlockFormat format = paragraph.blockFormat();
            applyParaState(format, paraStateOf(format), labelEnd);
            m_document.setParagraphFormat(paragraph, format);
        }
    };
    const JoinedStep joined(m_document.undoNames());
    // the room moves no paragraph and numbers none otherwise: the places kept along the lists stay
    marks.keepThrough([&] {
        if (undoable) {
            // keys typed while a file came in make an undo step before the room of the file's lists is looked over:
            // the room joins their step, and stays the file's (the change is told as the step ends)
            const auto joinStep = [&] {
                QTextCursor cursor(&document);
                cursor.joinPreviousEditBlock();
                makeRoom();
                cursor.endEditBlock();
            };
            if (fromFile)
                m_document.file().changeAsTheFiles(joinStep);
            else
                joinStep();
        } else {
            // nor is it an edit: the room is the file's, as it is shown
            document.setUndoRedoEnabled(false);
            m_document.file().changeAsTheFiles(makeRoom);
            document.setUndoRedoEnabled(true);
        }
    });
    return done;
}

} // namespace qel
