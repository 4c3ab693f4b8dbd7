/*
 * Records a run of whole paragraphs, each as its block format, the character format of its mark
 * and its fragments with their formats, and later rebuilds the run in place in one edit block. The
 * first keep takes a run; each later keep widens it before or after, never taking kept paragraphs
 * again, since they may have been edited since. putBack replaces the text from m_start to the
 * paragraph after the run.
 */
#include "platform/richtext/KeptParagraphs.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace qel {

KeptParagraphs::KeptParagraphs(QTextDocument &document)
    : m_document(document)
{
}

bool KeptParagraphs::canKeep(QtPosition from, QtPosition to) const
{
    const QTextBlock last = m_document.findBlock(to.value());
    // A paragraph must follow the last one, since m_after stands at its start and putBack removes
    // up to the character before it; a `to` in the document's last paragraph gives false.
    if (!last.isValid() || !last.next().isValid())
        return false;
    // a table's cells and a frame's paragraphs are not put back as paragraphs
    for (QTextBlock block = m_document.findBlock(from.value()); block.isValid(); block = block.next()) {
        // The cursor's frame is the innermost one at the paragraph's start, so anything but the
        // root frame means a table cell or a frame.
        if (QTextCursor(block).currentFrame() != m_document.rootFrame())
            return false;
        if (block == last)
            break;
    }
    return true;
}

KeptParagraphs::Paragraph KeptParagraphs::paragraphOf(const QTextBlock &block)
{
    Paragraph paragraph {block.blockFormat(), block.charFormat(), {}};
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid())
            paragraph.runs.append({fragment.text(), fragment.charFormat()});
    }
    return paragraph;
}

void KeptParagraphs::keep(QtPosition from, QtPosition to)
{
    const QTextBlock first = m_document.findBlock(from.value());
    const QTextBlock last = m_document.findBlock(to.value());
    if (m_paragraphs.isEmpty()) {
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            m_paragraphs.append(paragraphOf(block));
            if (block == last)
                break;
        }
        m_start = first.position();
        m_after = QTextCursor(&m_document);
        m_after.setPosition(last.next().position());
        return;
    }
    // the paragraphs outside the kept run have not been edited: they are kept as they stand
    QList<Paragraph> before;
    // For a run over paragraphs 3 to 5, keep(1, 4) puts paragraphs 1 and 2 before it and moves
    // m_start to paragraph 1; paragraph 4 is kept already, so nothing is added after.
    for (QTextBlock block = first; block.isValid() && block.position() < m_start; block = block.next())
        before.append(paragraphOf(block));
    if (!before.isEmpty()) {
        m_paragraphs = before + m_paragraphs;
        m_start = first.position();
    }
    if (last.position() >= m_after.position()) {
        QTextBlock block = m_document.findBlock(m_after.position());
        for (; block.isValid() && block.position() <= last.position(); block = block.next())
            m_paragraphs.append(paragraphOf(block));
        m_after.setPosition(block.position());
    }
}

void KeptParagraphs::putBack()
{
    if (m_paragraphs.isEmpty())
        return;
    // the run's text goes, all but the end of its last paragraph; the paragraphs are built again in the one left
    QTextCursor cursor(&m_document);
    cursor.beginEditBlock();
    cursor.setPosition(m_start);
    // The removal leaves one empty paragraph that ends in the last kept paragraph's mark: the
    // first kept paragraph's formats go on it, and each other paragraph opens with insertBlock.
    cursor.setPosition(m_after.position() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    bool first = true;
    for (const Paragraph &paragraph : std::as_const(m_paragraphs)) {
        if (first) {
            cursor.setBlockFormat(paragraph.format);
            cursor.setBlockCharFormat(paragraph.markFormat);
        } else {
            cursor.insertBlock(paragraph.format, paragraph.markFormat);
        }
        first = false;
        for (const Run &run : paragraph.runs)
            cursor.insertText(run.text, run.format);
    }
    cursor.endEditBlock();
    clear();
}

void KeptParagraphs::clear()
{
    m_paragraphs.clear();
    m_after = QTextCursor();
    m_start = 0;
}

} // namespace qel
