#include "platform/richtext/RtfParser.h"

#include <algorithm>

// Groups opening and closing, and the ends of paragraphs, cells and rows.

namespace qel {

void RtfParser::beginGroup()
{
    m_stack.append(m_state);
    m_state.starred = false;
    m_state.listGroup = false;
    if (m_state.dest == RtfDest::Pict) {
        m_state.dest = RtfDest::PictGroup;
        m_state.keptStart = m_groupStart;
    }
    if (m_state.dest == RtfDest::Stylesheet && m_stack.size() == m_styleDepth + 1) {
        m_styles.beginStyle(); // a style's own group starts
    }
}

void RtfParser::closeGroup()
{
    // the last paragraph keeps the properties the document's group gave it, as if it had ended there: a fragment
    // that ends inside a list paragraph is still in that list
    const RtfGroupState document = m_state;
    endGroup();
    if (m_depth == 1 && document.dest == RtfDest::Text && m_state.dest == RtfDest::Text) {
        m_state.para = document.para;
        m_state.chr = document.chr;
        m_state.intbl = document.intbl;
        m_state.itap = document.itap;
        m_state.ls = document.ls;
        m_state.ilvl = document.ilvl;
    }
    --m_depth;
}

void RtfParser::endGroup()
{
    const RtfGroupState closing = m_state;
    m_state = m_stack.takeLast();
    m_skip = 0;
    if (closing.dest == RtfDest::Pict && m_state.dest != RtfDest::Pict)
        finishPicture(closing);
    else if (closing.dest == RtfDest::PictGroup && m_state.dest == RtfDest::Pict)
        finishPictGroup(closing);
    else if (closing.dest == RtfDest::Verbatim && m_state.dest != RtfDest::Verbatim)
        finishVerbatim(closing);
    else if (closing.dest == RtfDest::FontTable && m_state.dest != RtfDest::FontTable)
        finishFontTable();
    else if (closing.dest == RtfDest::PnAffix && m_state.dest == RtfDest::PnDef)
        (closing.affixAfter ? m_state.para.numberAfter : m_state.para.numberBefore) = closing.affix;
    else if (closing.dest == RtfDest::PnDef && m_state.dest == RtfDest::Text)
        m_formats.finishNumbering(m_state, closing);
    if (closing.dest == RtfDest::Stylesheet && m_stack.size() == m_styleDepth)
        m_styles.endStyle();
    if (closing.listGroup && closing.dest == RtfDest::ListTable)
        m_lists.endList();
    else if (closing.listGroup && closing.dest == RtfDest::ListOverrides)
        m_lists.endOverride();
    if (closing.listGroup && m_state.dest == closing.dest && m_state.keptStart == closing.keptStart)
        keepListsRead(m_state);
    else if (closing.levelText && !m_state.levelText)
        m_lists.endLevelText();
    // a list table or its overrides read whole number the paragraphs before them that name their lists
    const bool listsEnd = closing.dest == RtfDest::ListTable || closing.dest == RtfDest::ListOverrides;
    if (listsEnd && m_state.dest != closing.dest && !m_lateLists.isEmpty())
        listLate();
    const bool keptEnds = (closing.dest == RtfDest::Keep || closing.dest == RtfDest::Stylesheet
                              || closing.dest == RtfDest::ListTable || closing.dest == RtfDest::ListOverrides)
        && closing.keptStart >= 0 && m_state.keptStart != closing.keptStart;
    if (keptEnds)
        finishKept(closing);
    if (closing.field >= 0 && m_state.field != closing.field) {
        finishField(closing.field);
        // once no open group is in a field, the records of the fields read are done with
        const auto outsideFields
            = [](const RtfGroupState &state) { return state.field < 0 && state.results.isEmpty(); };
        if (outsideFields(m_state) && std::all_of(m_stack.cbegin(), m_stack.cend(), outsideFields))
            m_fields.clear();
    }
    // hidden text that the group held (with what it kept) ends at its brace, in the format around the group
    if (capturing() && m_state.dest == RtfDest::Text && !m_state.hidden && !m_state.deleted)
        endCapture(static_cast<int>(m_atEnd ? m_pos : m_pos - 1));
    if (m_state.dest == RtfDest::Text && (m_state.hidden || m_state.deleted) && !capturing())
        startCapture(static_cast<int>(m_pos));
}

RtfPara RtfParser::takeParagraph(bool ended)
{
    RtfPara para = std::move(m_para);
    m_paraOpened = false;
    para.para = m_state.para;
    para.para.pageBreakBefore = para.para.pageBreakBefore || m_pageBreakPending;
    m_pageBreakPending = false;
    para.mark = m_state.chr;
    para.ended = ended;
    m_para = RtfPara();
    m_openMarker = false;
    const bool paragraph = ended || para.hasContent();
    if (paragraph) {
        breaksOf(para);
        ++m_paragraphsTaken;
    }
    bool known = false; // the paragraph names a list of the list table
    if (m_state.ls >= 0 && paragraph) {
        const RtfParaState own = para.para;
        known = m_lists.apply(para.para, m_state.ls, m_state.ilvl, m_fonts, m_numbering);
        // the tab between label and text, which a list table does not give, is the one of the paragraph's own
        // numbering words where they number it alike
        if (m_state.pnIndent && own.numbering == para.para.numbering)
            para.para.numberingTab = own.numberingTab;
        // a list defined after a paragraph whose style names it numbers the paragraph once it is read, as other word
        // processors apply a style's list when the whole file is read (a paragraph naming a list not defined yet by
        // itself stays in none, as they leave it); not where the paragraph has a label of its own that would show
        // beside the list's (one written for readers without lists stays its text)
        const bool labelled
            = std::any_of(para.runs.cbegin(), para.runs.cend(), [](const RtfRun &r) { return r.label; });
        if (!known && !labelled && m_lateLists.size() < MaxLateListParagraphs && para.para.style >= 0
            && m_styles.namesList(para.para.style)) {
            para.lateList = ++m_lateListCount;
            m_lateLists.append({para.lateList, m_paragraphsTaken, m_state.ls, m_state.ilvl, m_state.pnIndent, own});
        }
    } else if (paragraph) {
        m_numbering.next(para.para);
    }
    // a list's label is dropped where the list is known (also where its level shows nothing), kept as text where
    // the paragraph names a list the table lacks; a paragraph in no list shows no label, as other word processors
    // show it
    const bool dropLabels = known || para.para.numbering != 0 || m_state.ls < 0;
    for (qsizetype i = para.runs.size() - 1; i >= 0; --i) {
        if (para.runs[i].label && dropLabels)
            para.runs.removeAt(i);
        else
            para.runs[i].label = false;
    }
    markResults();
    return para;
}

void RtfParser::listLate()
{
    for (qsizetype i = 0; i < m_lateLists.size();) {
        const LateList &late = m_lateLists[i];
        RtfParaState para = late.para;
        // numbered where it stands: after the paragraph numbered late just before it, else on its own
        ListNumbering numbering = late.ordinal == m_lastListedLate + 1 ? m_lateNumbering : ListNumbering();
        if (!m_lists.apply(para, late.ls, late.ilvl, m_fonts, numbering)) {
            ++i;
            continue;
        }
        m_lateNumbering = numbering;
        m_lastListedLate = late.ordinal;
        // the paragraphs after the last one read go on from it
        if (late.ordinal == m_paragraphsTaken)
            m_numbering = numbering;
        if (late.pnIndent && late.para.numbering == para.numbering)
            para.numberingTab = late.para.numberingTab;
        m_listedLate.insert(late.id, para);
        m_lateLists.removeAt(i);
    }
}

bool RtfParser::hasParagraph() const
{
    return m_para.hasContent();
}

void RtfParser::paragraphEnd()
{
    if (m_state.dest == RtfDest::Text)
        m_tables.paragraphEnd(tableDepth(m_state));
}

void RtfParser::cellEnd(int depth)
{
    if (m_state.dest == RtfDest::Text)
        m_tables.cellEnd(depth);
}

void RtfParser::rowDefinition(int depth)
{
    if (m_state.dest == RtfDest::Text)
        m_tables.rowDefinition(depth);
}

void RtfParser::rowEnd(int depth)
{
    if (m_state.dest == RtfDest::Text)
        m_tables.rowEnd(depth);
}

} // namespace qel
