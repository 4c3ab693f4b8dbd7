#include "platform/richtext/DocumentCopy.h"

#include "platform/richtext/LayoutHold.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <algorithm>
#include <utility>

namespace qel {

namespace {

// The character that ends a frame (a table) in a QTextDocument's text.
constexpr char16_t TableEndChar = 0xfdd1;

} // namespace

DocumentCopy::DocumentCopy(const QTextDocument &source)
    : m_source(source)
    , m_copy(std::make_unique<QTextDocument>())
    , m_end(source.characterCount() - 1)
{
    m_copy->setUndoRedoEnabled(false);
    m_copy->setDefaultFont(source.defaultFont());
    m_copy->setDefaultTextOption(source.defaultTextOption());
    m_copy->setDefaultStyleSheet(source.defaultStyleSheet());
    m_copy->setDocumentMargin(source.documentMargin());
    m_copy->setIndentWidth(source.indentWidth());
    m_copy->setUseDesignMetrics(source.useDesignMetrics());
    m_copy->setPageSize(source.pageSize());
    m_copy->rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
    if (m_end == 0) {
        // an empty document: its one paragraph's formats
        const QTextBlock only = source.begin();
        QTextCursor(m_copy.get()).setBlockFormat(only.blockFormat());
        QTextCursor(m_copy.get()).setBlockCharFormat(only.charFormat());
    }
}

DocumentCopy::DocumentCopy(const QTextDocument &source, QtPosition through)
    : DocumentCopy(source)
{
    // up to a place a run may end at, past the paragraph after the position (a range is written with the paragraph
    // that follows it when a table starts there)
    if (through.value() >= 0)
        m_end = runEnd(0, through.value() + 2);
}

// a copy dropped half-made goes with its change open: ending it would cost a walk over all of it
DocumentCopy::~DocumentCopy() = default;

std::unique_ptr<QTextDocument> DocumentCopy::take()
{
    // the copy is handed on with its change ended
    if (std::exchange(m_changeOpen, false))
        QTextCursor(m_copy.get()).endEditBlock();
    return std::move(m_copy);
}

double DocumentCopy::share() const
{
    return m_end > 0 ? std::min(1.0, double(m_copied) / m_end) : 1.0;
}

bool DocumentCopy::step(QDeadlineTimer deadline)
{
    // a cursor placed on a run asks for the line it stands on: the source is not laid out as far as that for it
    const LayoutHold held(m_source);
    // The runs are one change of the copy, ended with the last: Qt goes over every part of a document at the end of
    // each change that added a table, so a change per run would cost the square of the length.
    if (!isWhole() && !m_changeOpen) {
        QTextCursor(m_copy.get()).beginEditBlock();
        m_changeOpen = true;
    }
    while (!isWhole()) {
        QElapsedTimer timer;
        timer.start();
        const int to = runEnd(m_copied, m_runChars);
        copyRun(m_copied, to);
        m_copied = to;
        // runs of about a millisecond: the deadline is kept, and the cost of a run's fragment is shared by enough text
        if (!m_fixedRuns) {
            const qint64 spent = std::max<qint64>(timer.nsecsElapsed(), 1);
            m_runChars = int(std::clamp<qint64>(qint64(m_runChars) * 1'000'000 / spent, 256, 1 << 20));
        }
        if (deadline.hasExpired())
            break;
    }
    if (isWhole() && std::exchange(m_changeOpen, false))
        QTextCursor(m_copy.get()).endEditBlock();
    return isWhole();
}

int DocumentCopy::runEnd(int from, int budget) const
{
    if (m_end - from <= budget)
        return m_end;
    // the first paragraph after the budget that is the document's own (not of a table) and follows another of its
    // paragraphs or a whole table of its own: tables that follow one another with a paragraph between them are
    // copied one at a time
    const QTextFrame *root = m_source.rootFrame();
    for (QTextBlock block = m_source.findBlock(from + budget).next(); block.isValid(); block = block.next()) {
        const int start = block.position();
        if (start >= m_end)
            return m_end;
        if (m_source.frameAt(start) != root)
            continue;
        const QChar before = m_source.characterAt(start - 1);
        const QTextFrame *beforeFrame = m_source.frameAt(start - 1);
        if ((before == QChar::ParagraphSeparator && beforeFrame == root)
            || (before == QChar(TableEndChar) && beforeFrame != root && beforeFrame->parentFrame() == root))
            return start;
    }
    return m_end;
}

void DocumentCopy::copyRun(int from, int to)
{
    QTextCursor part(const_cast<QTextDocument *>(&m_source));
    part.setPosition(from);
    part.setPosition(to, QTextCursor::KeepAnchor);
    const QTextDocumentFragment fragment(part);
    QTextCursor end(m_copy.get());
    end.movePosition(QTextCursor::End);
    end.insertFragment(fragment);
    if (from == 0) {
        // a first paragraph ended by a table is not given its own character format by the fragment
        const QTextCharFormat first = m_source.begin().charFormat();
        if (m_copy->begin().charFormat() != first)
            QTextCursor(m_copy.get()).setBlockCharFormat(first);
    }

    for (QTextBlock original = m_source.findBlock(from); original.isValid() && original.position() <= to;
        original = original.next()) {
        // pictures are kept in the document's resources, which a part of it does not carry
        for (auto it = original.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            if (!m_pictures.contains(name)) {
                m_pictures.insert(name);
                m_copy->addResource(QTextDocument::ImageResource, QUrl(name),
                    m_source.resource(QTextDocument::ImageResource, QUrl(name)));
            }
        }
    }
}

} // namespace qel
