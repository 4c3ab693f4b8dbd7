#include "platform/richtext/ParagraphPieces.h"
#include "platform/richtext/RtfDocumentWriter.h"

// Paragraphs and their runs in document order, the fields around them, and the walk over a document or a range.

namespace qel {

void RtfDocumentWriter::syncFields(const QStringList &fields)
{
    qsizetype common = 0;
    while (common < fields.size() && common < m_openFields.size() && fields[common] == m_openFields[common])
        ++common;
    const bool closing = m_openFields.size() > common;
    while (m_openFields.size() > common) {
        m_body += "}}";
        m_needDelimiter = false;
        const Saved saved = m_saved.takeLast();
        m_char = saved.chr;
        m_haveChar = saved.haveChar;
        m_completeChar = saved.completeChar;
        m_paraProps = saved.paraProps;
        m_havePara = saved.havePara;
        m_openFields.removeLast();
    }
    // paragraph properties written inside a closed group ended with it; the paragraph ends with its own
    if (closing && m_inBlock && m_havePara && m_paraProps != m_blockProps) {
        pard(m_blockProps);
        m_paraProps = m_blockProps;
        m_completeChar = m_completeChar || m_blockStyled;
    }
    for (qsizetype i = common; i < fields.size(); ++i) {
        const QString &entry = fields[i];
        const qsizetype split = entry.indexOf(QChar(0x1C));
        m_saved.append({m_char, m_haveChar, m_completeChar, m_paraProps, m_havePara});
        m_body += "{\\field";
        put(placed(KeptRtf::fromSerialized(entry.mid(split + 1))));
        m_body += "{\\fldrslt";
        m_needDelimiter = true;
        m_openFields.append(entry);
    }
}

QStringList RtfDocumentWriter::fieldsOf(const QTextCharFormat &format)
{
    return format.property(RtfProp::Fields).toStringList();
}

RtfParaState RtfDocumentWriter::paraStateOfBlock(const QTextBlock &block)
{
    const int index = block.blockFormatIndex();
    if (index != m_paraStateIndex) {
        m_paraState = paraStateOf(block.blockFormat());
        m_paraStateIndex = index;
    }
    return m_paraState;
}

RtfCharState RtfDocumentWriter::charStateOfFragment(const QTextFragment &fragment, const QTextCharFormat &format)
{
    const int index = fragment.charFormatIndex();
    if (index != m_charStateIndex) {
        m_charState = charStateOf(format, m_defaultFont, m_defaultPoints);
        m_charStateIndex = index;
    }
    return m_charState;
}

RtfCharState RtfDocumentWriter::charStateOfMark(const QTextBlock &block)
{
    // the formats of paragraph ends and of text are numbered alike: one cache serves both
    const int index = block.charFormatIndex();
    if (index != m_charStateIndex) {
        m_charState = charStateOf(block.charFormat(), m_defaultFont, m_defaultPoints);
        m_charStateIndex = index;
    }
    return m_charState;
}

void RtfDocumentWriter::writeParagraphStart(const QTextBlock &block, const RtfParaState &para, int depth)
{
    // a section that begins here: its break (unless the paragraph before ended with it) and its words
    if (m_whole && depth == 0 && para.sectionBreak != 0 && para.sectionBreak != m_section) {
        if (!m_sectionEnded)
            m_body += "\\sect\r\n";
        put(para.section);
        m_body += CrLf;
        m_section = para.sectionBreak;
        m_havePara = false;
    }
    m_sectionEnded = false;
    const auto [number, label] = m_numbering.next(para);
    const QString props = paraProps(para, depth) + (para.numbering != 0 ? listWords(para, number) : QString());
    m_blockProps = props;
    const int style = writtenParaStyle(para);
    m_blockStyled = style >= 0;
    m_listStyleWritten = m_listStyleWritten || (m_blockStyled && styleNamesList(style));
    m_styleTabsLost = m_styleTabsLost || (m_blockStyled && !keepsTabsUnderStyle(para, style));
    if (!m_havePara || props != m_paraProps) {
        pard(props);
        m_paraProps = props;
        m_havePara = true;
        // a paragraph style gives its runs a character format of its own
        m_completeChar = m_completeChar || m_blockStyled;
    }
    if (para.columnBreak != 0 && para.columnBreak != m_column) {
        word(QStringLiteral("\\column"));
        m_column = para.columnBreak;
    }
    if (para.numbering != 0) {
        // the label, for readers that do not know the numbering
        if (para.numbering == 1) {
            const auto [bullet, font] = bulletOf(para);
            put(QStringLiteral("{\\pntext\\f%1 %2\\tab}").arg(font).arg(bullet));
        } else {
            // in the font and size it is drawn in: those of the paragraph's first run of text
            const RtfCharState shown = charStateOf(listLabelFormat(block), m_defaultFont, m_defaultPoints);
            const int font = fontIndexOf(shown);
            const QString size
                = shown.halfPoints != m_char.halfPoints ? QStringLiteral("\\fs%1").arg(shown.halfPoints) : QString();
            put(QStringLiteral("{\\pntext\\f%1%2 %3\\tab}")
                    .arg(font)
                    .arg(size, encodedLabel(label, fontOfKey(m_fonts.value(font)).first)));
        }
        m_needDelimiter = false;
    }
}

void RtfDocumentWriter::writeBlock(const QTextBlock &block, int depth, const char *ending)
{
    const bool inTable = depth > 0;
    const int start = positionOf(block);
    const int end = start + block.length() - 1; // the paragraph end
    const int lo = inTable ? start : std::max(start, m_from);
    const int hi = inTable ? end : std::min(end, m_to);
    const bool ends = inTable || end < m_to;

    // a paragraph held in pieces is written as the one paragraph it is: its words and label before the first
    // piece, its end after the last
    const bool carriesOn = std::exchange(m_pieceGoesOn, false) && continuesParagraph(block);
    const bool goesOn = ends && paragraphGoesOn(block);
    m_pieceGoesOn = goesOn;
    const RtfParaState para = paraStateOfBlock(block);
    m_inBlock = true;
    if (!carriesOn)
        writeParagraphStart(block, para, depth);

    bool wroteText = false;
    RtfCharState pending;
    QString pendingText;
    bool havePending = false;
    const auto flush = [&] {
        if (!havePending)
            return;
        if (needsChar(pending))
            writeCharDelta(pending);
        writeText(pendingText, pending);
        pendingText.clear();
        havePending = false;
    };
    // fragments follow one another from the block's start: their positions come from the walk
    int fragmentStart = start;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const int fragmentPosition = fragmentStart;
        fragmentStart += fragment.length();
        const int fStart = std::max(fragmentPosition, lo);
        const int fEnd = std::min(fragmentPosition + fragment.length(), hi);
        if (fStart >= fEnd)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const RtfCharState state = charStateOfFragment(fragment, format);
        const QStringList fields = fieldsOf(format);
        if (fields != m_openFields) {
            flush();
            syncFields(fields);
        }
        if (format.isImageFormat() || format.objectType() == MarkerObjectType) {
            flush();
            if (needsChar(state))
                writeCharDelta(state);
            for (int i = fStart; i < fEnd; ++i) {
                if (format.isImageFormat()) {
                    writePicture(format.toImageFormat());
                    continue;
                }
                // a marker: its groups as they came
                for (const QString &kept : format.property(RtfProp::Kept).toStringList()) {
                    const QString group = placed(KeptRtf::fromSerialized(kept));
                    raw(group);
                    // other readers let numbering words in a group ("{\field\pn…}") number the paragraphs after
                    // it until one states its own words
                    if (group.contains(QLatin1String("\\pn")))
                        m_havePara = false;
                }
            }
            wroteText = true;
            continue;
        }
        const QString text = fragment.text().mid(fStart - fragmentPosition, fEnd - fStart);
        if (havePending && !(state == pending))
            flush();
        pending = state;
        havePending = true;
        pendingText += text;
        wroteText = true;
    }
    flush();
    // a field goes on into the next paragraph only where that paragraph begins in it too
    const QTextBlock next = block.next();
    const bool fieldGoesOn = !inTable && next.isValid() && ends && !m_openFields.isEmpty()
        && !QTextCursor(next).currentTable() && end + 1 < m_to
        && fieldsOf(next.begin().atEnd() ? next.charFormat() : next.begin().fragment().charFormat()) == m_openFields;
    if (!fieldGoesOn && !goesOn)
        syncFields(QStringList());
    if (goesOn) {
        m_inBlock = false;
        handOnBody();
        return;
    }
    if (!wroteText && ends) {
        const RtfCharState mark = charStateOfMark(block);
        if (needsChar(mark))
            writeCharDelta(mark);
    }
    m_inBlock = false;
    // the reader counts a paragraph without numbering where it ends with its own mark or holds something
    if (para.numbering == 0 && ((ends && qstrcmp(ending, "\\par") == 0) || wroteText))
        m_readNumbering.next(para);
    if (ends && wroteText && sectionFollows(block, depth, ending)) {
        ending = "\\sect"; // the section break ends the paragraph, as readers count paragraphs
        m_sectionEnded = true;
    }
    if (ends) {
        m_body += ending;
        const bool paragraph = qstrcmp(ending, "\\par") == 0 || m_sectionEnded;
        if (paragraph)
            m_body += CrLf;
        m_needDelimiter = !paragraph;
    }
    handOnBody();
}

bool RtfDocumentWriter::sectionFollows(const QTextBlock &block, int depth, const char *ending) const
{
    if (!m_whole || depth != 0 || qstrcmp(ending, "\\par") != 0)
        return false;
    const QTextBlock next = block.next();
    if (!next.isValid())
        return false;
    const int id = next.blockFormat().intProperty(RtfProp::SectionBreak);
    return id != 0 && id != m_section && !QTextCursor(next).currentTable();
}

void RtfDocumentWriter::writeFrame(QTextFrame *frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it)
        writeFrameChild(it);
}

void RtfDocumentWriter::writeFrameChild(const QTextFrame::iterator &it)
{
    if (QTextFrame *child = it.currentFrame()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            if (m_whole || (table->lastPosition() + 1 >= m_from && table->firstPosition() - 1 <= m_to))
                writeTable(table, 1);
        } else {
            writeFrame(child);
        }
        return;
    }
    const QTextBlock block = it.currentBlock();
    const int start = positionOf(block);
    const int end = start + block.length();
    if (start < m_to && end > m_from)
        writeBlock(block, 0, "\\par");
}

bool RtfDocumentWriter::writeFor(QDeadlineTimer deadline)
{
    if (!m_stepsNext)
        m_stepsNext = m_document.rootFrame()->begin();
    QTextFrame::iterator &next = *m_stepsNext;
    // a child at least a step, so that every step gets on
    for (bool first = true; !next.atEnd() && (first || !deadline.hasExpired()); first = false) {
        writeFrameChild(next);
        m_stepsReached = next.currentFrame() ? next.currentFrame()->lastPosition()
                                             : next.currentBlock().position() + next.currentBlock().length();
        ++next;
    }
    return next.atEnd();
}

void RtfDocumentWriter::writeRange()
{
    QTextFrame *root = m_document.rootFrame();
    QTextBlock block = m_document.findBlock(std::max(m_from - 1, 0));
    // a table that begins where the range ends is written with it, as the walk over the whole document does
    while (block.isValid() && block.position() <= m_to + 1) {
        QTextFrame *frame = QTextCursor(block).currentFrame();
        while (frame && frame->parentFrame() != root && frame != root)
            frame = frame->parentFrame();
        if (frame && frame != root) {
            // the table (or frame) the block stands in, whole as the document walk writes it
            if (auto *table = qobject_cast<QTextTable *>(frame)) {
                if (table->lastPosition() + 1 >= m_from && table->firstPosition() - 1 <= m_to)
                    writeTable(table, 1);
            } else {
                writeFrame(frame);
            }
            block = m_document.findBlock(frame->lastPosition() + 1);
            continue;
        }
        const int start = positionOf(block);
        if (start < m_to && start + block.length() > m_from)
            writeBlock(block, 0, "\\par");
        block = block.next();
    }
}

int RtfDocumentWriter::positionOf(const QTextBlock &block)
{
    if (block == m_walked)
        return m_walkedStart;
    const int start
        = m_walked.isValid() && m_walked.next() == block ? m_walkedStart + m_walked.length() : block.position();
    m_walked = block;
    m_walkedStart = start;
    return start;
}

} // namespace qel
