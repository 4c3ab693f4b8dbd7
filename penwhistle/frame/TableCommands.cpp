#include "penwhistle/frame/TableCommands.h"

#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/frmTables.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/frame/DocumentArea.h"
#include "penwhistle/frame/FrameMenus.h"
#include "penwhistle/frame/FrameModes.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextBox.h"

#include <QLineEdit>
#include <vector>

namespace penwhistle {

namespace {

constexpr int CellGap = 108;
// An empty cell in font 0 at 12 points. The writer leaves out the words that the text before already set, so
// the rows after the new cell count on the formats it would otherwise reset; in a group, they end with it.
const QString NewCell = QStringLiteral("{\\pard\\intbl\\f0\\fs24\\cell}");

// A control word of RTF text: where it stands (its delimiting blank left out), its name and its number.
struct RtfWord
{
    qsizetype begin = 0;
    qsizetype end = 0;
    QStringView name;
    std::optional<long long> number;
};

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The control words of the document's body in order. Words inside "{\*" destinations (the definitions of nested
// table rows among them) and the bytes after "\bin" are passed by; escaped characters are no words.
std::vector<RtfWord> bodyWords(const QString &rtf)
{
    std::vector<RtfWord> words;
    std::vector<bool> outerSkips;
    bool skip = false;
    bool groupOpened = false;
    const qsizetype size = rtf.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            outerSkips.push_back(skip);
            groupOpened = true;
            ++i;
            continue;
        }
        if (c == u'}') {
            if (!outerSkips.empty()) {
                skip = outerSkips.back();
                outerSkips.pop_back();
            }
            groupOpened = false;
            ++i;
            continue;
        }
        if (c != u'\\') {
            if (c != u'\r' && c != u'\n')
                groupOpened = false;
            ++i;
            continue;
        }
        if (i + 1 >= size)
            break;
        const QChar next = rtf.at(i + 1);
        if (!isLetter(next)) {
            if (next == u'*' && groupOpened)
                skip = true;
            groupOpened = false;
            i += next == u'\'' ? 4 : 2;
            continue;
        }
        groupOpened = false;
        qsizetype at = i + 1;
        while (at < size && isLetter(rtf.at(at)))
            ++at;
        RtfWord word {i, at, QStringView(rtf).mid(i + 1, at - i - 1), std::nullopt};
        const qsizetype digits = at < size && rtf.at(at) == u'-' ? at + 1 : at;
        qsizetype end = digits;
        while (end < size && isDigit(rtf.at(end)) && end - digits < 10)
            ++end;
        if (end > digits) {
            word.number = QStringView(rtf).mid(at, end - at).toLongLong();
            at = end;
        }
        word.end = at;
        if (at < size && rtf.at(at) == u' ')
            ++at;
        if (word.name == u"bin" && word.number && *word.number > 0)
            at = std::min<qsizetype>(size, at + *word.number);
        if (!skip)
            words.push_back(word);
        i = at;
    }
    return words;
}

} // namespace

std::optional<QString> addColumnToRows(const QString &rtf, int skipFirst, int skipLast)
{
    const std::vector<RtfWord> words = bodyWords(rtf);
    // the end of a row: "\cell" right before "\row" (a delimiting blank between them is no content)
    std::vector<std::size_t> rowEnds;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const RtfWord &cell = words[i];
        const RtfWord &row = words[i + 1];
        const bool adjacent = row.begin == cell.end || (row.begin == cell.end + 1 && rtf.at(cell.end) == u' ');
        if (cell.name == u"cell" && !cell.number && row.name == u"row" && !row.number && adjacent)
            rowEnds.push_back(i + 1);
    }
    const qsizetype first = std::max(skipFirst, 0);
    const qsizetype last = qsizetype(rowEnds.size()) - std::max(skipLast, 0); // one past the last chosen row
    if (first >= last)
        return std::nullopt;

    // the last chosen row: from its definition, or from the end of the row before it, to its end
    const std::size_t lastEnd = rowEnds[last - 1];
    std::size_t lastStart = 0;
    for (std::size_t i = lastEnd; i-- > 0;) {
        if (words[i].name == u"trowd" || (words[i].name == u"row" && !words[i].number)) {
            lastStart = words[i].name == u"trowd" ? i : i + 1;
            break;
        }
    }
    int cellEnds = 0;
    int boundaries = 0;
    long long rightEdge = 0;
    for (std::size_t i = lastStart; i < lastEnd; ++i) {
        if (words[i].name == u"cell" && !words[i].number)
            ++cellEnds;
        if (words[i].name == u"cellx") {
            ++boundaries;
            rightEdge = words[i].number.value_or(0);
        }
    }
    // each cell has a boundary and an end
    const int cells = qel::vbRound((cellEnds + boundaries) / 2.0);
    if (boundaries == 0 || cells == 0)
        return std::nullopt;
    const long long newEdge = qel::vbRoundLong(double(rightEdge) / cells) * (cells + 1) + CellGap;
    const QString added = QStringLiteral("\\cellx") + QString::number(newEdge) + NewCell;

    QString widened = rtf;
    for (qsizetype row = last; row-- > first;)
        widened.insert(words[rowEnds[row]].begin, added);
    return widened;
}

TableCommands::TableCommands(const FrameContext &frame)
    : m_frame(frame)
{
}

void TableCommands::mnuTableInsert_Click()
{
    frmTables::showFor(m_frame.core, m_frame.frame);
}

void TableCommands::mnuTableElastic_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    setElasticTable(!m_frame.modes.elasticTable());
}

void TableCommands::setElasticTable(bool on)
{
    m_frame.modes.setElasticTable(on);
    m_frame.menus.setItemChecked(QStringLiteral("mnuTableElastic"), on);
    if (DocumentWindow *document = m_frame.documents.ActiveForm(); document && !on)
        document->endElasticDrag();
}

void TableCommands::mnuTableAddColumn_Click()
{
    DocumentWindow *document = m_frame.documents.ActiveForm();
    if (!document) {
        m_frame.frame.showNoWindowsNotice();
        return;
    }
    qel::RichTextBox &box = *document->rtfText;
    // The rows of a table are replaced together: the RTF of whole tables is edited and written back, and only
    // the rows the selection touches get the new cell.
    const int start = box.SelStart();
    const int end = start + box.SelLength();
    const qel::TableSpan tables = box.richDocument().wholeTables(start, end);
    box.selectRange(tables.from, tables.to);
    const std::optional<QString> widened = addColumnToRows(box.SelRTF(), tables.rowsBefore, tables.rowsAfter);
    if (!widened) {
        // no table row: the document stays as it is and nothing is written back
        box.selectRange(start, end);
        return;
    }
    const int before = box.textLength(false);
    box.SetSelRTF(*widened);
    // The user's selection comes back over the same text. Each new cell is one empty paragraph, one position,
    // appended at the end of its row: those of the rows that end inside the selection move its end, the one of
    // the row holding the end lies beyond it.
    const int added = box.textLength(false) - before;
    box.selectRange(start, end + added - (tables.endInTable && added > 0 ? 1 : 0));
}

} // namespace penwhistle
