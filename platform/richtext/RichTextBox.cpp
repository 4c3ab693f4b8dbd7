#include "platform/richtext/RichTextBox.h"

#include "platform/core/TextCodec.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/core/VirtualKeys.h"
#include "platform/core/WindowMessages.h"
#include "platform/richtext/RichTextClipboard.h"
#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/SelectionFormats.h"
#include "platform/richtext/TextSearch.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>

namespace qel {

namespace {

// Fonts named by documents render through installed look-alikes; the documents keep the names.
void installFontSubstitutions()
{
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
        return true;
    }();
    Q_UNUSED(done);
}

OleColor oleOf(QRgb rgb)
{
    return static_cast<OleColor>(qRed(rgb)) | (static_cast<OleColor>(qGreen(rgb)) << 8)
            | (static_cast<OleColor>(qBlue(rgb)) << 16);
}

QRgb rgbOf(OleColor color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Applies a change of RtfCharState to a Qt format, keeping its other properties (pictures, anchors).
QTextCharFormat withState(QTextCharFormat format, const RtfCharState &state)
{
    const QTextCharFormat next = charFormatOf(state);
    const auto properties = next.properties();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        format.setProperty(it.key(), it.value());
    if (!state.color)
        format.clearForeground();
    if (!state.highlight)
        format.clearBackground();
    return format;
}

const QRegularExpression &linkPattern()
{
    static const QRegularExpression pattern(
            QStringLiteral(R"((?:(?:https?|ftp)://|www\.|mailto:)[^\s<>"]+)"),
            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
{
    installFontSubstitutions();
    MarkerObjects::install(*document());
    QFont font(QString::fromLatin1(DefaultFontName));
    font.setPointSizeF(DefaultFontPoints);
    document()->setDefaultFont(font);
    document()->setDocumentMargin(0);
    QTextOption option = document()->defaultTextOption();
    option.setTabStopDistance(DefaultTabTwips / TwipsPerLayoutPixel);
    document()->setDefaultTextOption(option);
    setTabChangesFocus(false);
    setAcceptRichText(true);
    setCurrentCharFormat(charFormatOf(RtfCharState()));

    m_formatsReader = new SelectionFormatsReader(*document());
    m_undoNames = new UndoNames(*document());
    m_edits = new RichTextEdits(*this, *m_undoNames);
    m_file = new RichTextFile(*this, *m_undoNames);
    m_clipboard = new RichTextClipboard(*this, *m_edits, *m_undoNames);
    connect(m_file, &RichTextFile::loadProgress, this, &RichTextBox::loadProgress);
    connect(m_file, &RichTextFile::loadFinished, this, &RichTextBox::loadFinished);
    connect(m_file, &RichTextFile::loadStopped, this, &RichTextBox::loadStopped);
    connect(m_file, &RichTextFile::stepRead, this, [this](int position, int added) {
        forgetContent();
        m_formatsReader->forget(position, added);
    });
    connect(document(), &QTextDocument::contentsChange, this, [this] { forgetContent(); });
    connect(this, &QTextEdit::textChanged, this, [this] {
        m_textValid = false;
        emit Change();
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selectionChanged);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::selectionChanged);
}

RichTextBox::~RichTextBox()
{
    m_file->dropLoad();
}

void RichTextBox::forgetContent()
{
    m_textValid = false;
    m_selectionFormats.reset();
}

void RichTextBox::selectionChanged()
{
    const int start = SelStart();
    const int length = SelLength();
    if (start == m_lastSelStart && length == m_lastSelLength)
        return;
    m_lastSelStart = start;
    m_lastSelLength = length;
    emit SelChange();
}

// ---- text ----

QString RichTextBox::Text() const
{
    if (m_textValid)
        return m_textCache;
    const QTextDocument *doc = document();
    QString text;
    text.reserve(doc->characterCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        QString part = block.text();
        part.replace(QChar(0x2028), QLatin1Char('\v'));
        text += part;
        if (!block.next().isValid())
            break;
        QChar end = QLatin1Char('\n');
        QTextCursor probe(block);
        if (QTextTable *table = probe.currentTable()) {
            const QTextTableCell cell = table->cellAt(block.position());
            const bool lastBlockOfCell = block.position() + block.length() - 1 == cell.lastPosition();
            if (lastBlockOfCell && cell.column() + cell.columnSpan() < table->columns())
                end = QLatin1Char('\t'); // cells of a row are apart by one whitespace position
        }
        text += end;
    }
    m_textCache = text;
    m_textValid = true;
    return text;
}

void RichTextBox::SetText(const QString &text)
{
    m_file->stopLoad();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    const QTextCharFormat format = cursor.charFormat();
    cursor.removeSelectedText();
    cursor.insertText(documentTextOf(text), format);
    cursor.endEditBlock();
    cursor.setPosition(0);
    setTextCursor(cursor);
}

QString RichTextBox::TextRTF() const
{
    return RtfWriter::write(*document());
}

void RichTextBox::SetTextRTF(const QString &rtf)
{
    m_file->replaceContent([&rtf](QTextDocument &document) { RtfReader::read(rtf, document); });
}

QString RichTextBox::SelRTF() const
{
    const QTextCursor cursor = textCursor();
    return RtfWriter::write(*document(), cursor.selectionStart(), cursor.selectionEnd());
}

void RichTextBox::SetSelRTF(const QString &rtf)
{
    QTextCursor cursor = textCursor();
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    // the selection's RTF holds whole table rows, so setting it replaces those rows
    const auto widen = [this](int position, bool toEnd) {
        QTextCursor probe(document());
        probe.setPosition(position);
        QTextTable *table = probe.currentTable();
        if (!table)
            return position;
        const QTextTableCell cell = table->cellAt(position);
        if (toEnd) {
            const QTextTableCell last = table->cellAt(cell.row(), table->columns() - 1);
            return table->cellAt(cell.row(), 0).row() == cell.row() && cell.row() == table->rows() - 1
                    ? table->lastPosition() + 1
                    : last.lastPosition() + 1;
        }
        return cell.row() == 0 ? table->firstPosition() - 1 : table->cellAt(cell.row(), 0).firstPosition();
    };
    start = widen(start, false);
    end = widen(end, true);
    cursor.setPosition(start);
    cursor.setPosition(std::min(end, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    RtfReader::insert(rtf, cursor);
    setTextCursor(cursor);
}

// ---- selection ----

int RichTextBox::SelStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::SetSelStart(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextBox::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + std::max(length, 0), 0, document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextBox::SelText() const
{
    return Text().mid(SelStart(), SelLength());
}

void RichTextBox::SetSelText(const QString &text)
{
    m_edits->replaceSelection(text, UndoName::Unknown);
}

// ---- character formatting ----

const SelectionFormats &RichTextBox::selectionFormats() const
{
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (!m_selectionFormats || m_formatsStart != start || m_formatsEnd != end) {
        m_selectionFormats = m_formatsReader->gather(start, end);
        m_formatsStart = start;
        m_formatsEnd = end;
    }
    return *m_selectionFormats;
}

template<typename T, typename F>
std::optional<T> RichTextBox::selectionCharValue(F read) const
{
    const QTextCursor cursor = textCursor();
    const QString font = document()->defaultFont().family();
    if (!cursor.hasSelection())
        return read(charStateOf(cursor.charFormat(), font));
    std::optional<T> value;
    for (const QTextCharFormat &format : selectionFormats().characters) {
        const T current = read(charStateOf(format, font));
        if (value && !(*value == current))
            return std::nullopt;
        value = current;
    }
    if (!value)
        return read(charStateOf(cursor.charFormat(), font));
    return value;
}

namespace {

template<typename F>
void changeChars(QTextEdit &edit, F change)
{
    QTextCursor cursor = edit.textCursor();
    const QString font = edit.document()->defaultFont().family();
    if (!cursor.hasSelection()) {
        RtfCharState state = charStateOf(edit.currentCharFormat(), font);
        change(state);
        edit.setCurrentCharFormat(withState(edit.currentCharFormat(), state));
        return;
    }
    const QList<FormatRun> pieces = formatRuns(*edit.document(), cursor.selectionStart(), cursor.selectionEnd());
    QTextCursor work(edit.document());
    work.beginEditBlock();
    for (const FormatRun &piece : pieces) {
        RtfCharState state = charStateOf(piece.format, font);
        change(state);
        work.setPosition(piece.from);
        work.setPosition(piece.to, QTextCursor::KeepAnchor);
        work.setCharFormat(withState(piece.format, state));
    }
    work.endEditBlock();
}

} // namespace

std::optional<bool> RichTextBox::SelBold() const
{
    return selectionCharValue<bool>([](const RtfCharState &s) { return s.bold; });
}

void RichTextBox::SetSelBold(bool on)
{
    changeChars(*this, [on](RtfCharState &s) { s.bold = on; });
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return selectionCharValue<bool>([](const RtfCharState &s) { return s.italic; });
}

void RichTextBox::SetSelItalic(bool on)
{
    changeChars(*this, [on](RtfCharState &s) { s.italic = on; });
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return selectionCharValue<bool>([](const RtfCharState &s) { return s.underline != UnderlineKind::None; });
}

void RichTextBox::SetSelUnderline(bool on)
{
    changeChars(*this, [on](RtfCharState &s) {
        if (!on)
            s.underline = UnderlineKind::None;
        else if (s.underline == UnderlineKind::None)
            s.underline = UnderlineKind::Single;
    });
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return selectionCharValue<bool>([](const RtfCharState &s) { return s.strike; });
}

void RichTextBox::SetSelStrikeThru(bool on)
{
    changeChars(*this, [on](RtfCharState &s) { s.strike = on; });
}

std::optional<bool> RichTextBox::SelProtected() const
{
    return selectionCharValue<bool>([](const RtfCharState &s) { return s.protect; });
}

void RichTextBox::SetSelProtected(bool on)
{
    changeChars(*this, [on](RtfCharState &s) { s.protect = on; });
}

std::optional<QString> RichTextBox::SelFontName() const
{
    return selectionCharValue<QString>([](const RtfCharState &s) { return s.font; });
}

void RichTextBox::SetSelFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    changeChars(*this, [&name](RtfCharState &s) { s.font = name; });
}

std::optional<double> RichTextBox::SelFontSize() const
{
    return selectionCharValue<double>([](const RtfCharState &s) { return s.halfPoints / 2.0; });
}

void RichTextBox::SetSelFontSize(double points)
{
    const int halfPoints = std::clamp(vbRound(points * 2), 2, 3276);
    changeChars(*this, [halfPoints](RtfCharState &s) { s.halfPoints = halfPoints; });
}

std::optional<OleColor> RichTextBox::SelColor() const
{
    return selectionCharValue<OleColor>([](const RtfCharState &s) { return s.color ? oleOf(*s.color) : 0u; });
}

void RichTextBox::SetSelColor(OleColor color)
{
    const QRgb rgb = rgbOf(ToRGB(color));
    changeChars(*this, [rgb](RtfCharState &s) { s.color = rgb; });
}

std::optional<int> RichTextBox::SelCharOffset() const
{
    return selectionCharValue<int>([](const RtfCharState &s) { return s.offsetTwips; });
}

void RichTextBox::SetSelCharOffset(int twips)
{
    const int offset = std::clamp(twips, -32767, 32767);
    changeChars(*this, [offset](RtfCharState &s) { s.offsetTwips = offset; });
}

// ---- paragraph formatting ----

template<typename T, typename F>
std::optional<T> RichTextBox::selectionParaValue(F read) const
{
    std::optional<T> value;
    for (const QTextBlockFormat &format : selectionFormats().paragraphs) {
        const T current = read(paraStateOf(format));
        if (value && !(*value == current))
            return std::nullopt;
        value = current;
    }
    return value;
}

template<typename F>
void RichTextBox::changeParagraphs(F change)
{
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextCursor work(document());
    work.beginEditBlock();
    for (QTextBlock block = document()->findBlock(start); block.isValid(); block = block.next()) {
        RtfParaState state = paraStateOf(block.blockFormat());
        change(state);
        QTextBlockFormat format = block.blockFormat();
        applyParaState(format, state);
        work.setPosition(block.position());
        work.setBlockFormat(format);
        if (block.position() + block.length() > end)
            break;
    }
    work.endEditBlock();
}

std::optional<bool> RichTextBox::SelBullet() const
{
    return selectionParaValue<bool>([](const RtfParaState &p) { return p.numbering == 1; });
}

void RichTextBox::SetSelBullet(bool on)
{
    changeParagraphs([on](RtfParaState &p) {
        p.numbering = on ? 1 : 0;
        if (on && p.numberingTab == 0)
            p.numberingTab = 360;
    });
}

std::optional<int> RichTextBox::SelAlignment() const
{
    const auto align = selectionParaValue<int>([](const RtfParaState &p) { return p.align; });
    if (!align || *align > 2)
        return std::nullopt;
    return align;
}

void RichTextBox::SetSelAlignment(int alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    changeParagraphs([alignment](RtfParaState &p) { p.align = alignment; });
}

std::optional<int> RichTextBox::SelIndent() const
{
    return selectionParaValue<int>([](const RtfParaState &p) { return p.li + p.fi; });
}

void RichTextBox::SetSelIndent(int twips)
{
    const int start = std::clamp(twips, -31680, 31680);
    changeParagraphs([start](RtfParaState &p) { p.li = start - p.fi; });
}

std::optional<int> RichTextBox::SelHangingIndent() const
{
    return selectionParaValue<int>([](const RtfParaState &p) { return -p.fi; });
}

void RichTextBox::SetSelHangingIndent(int twips)
{
    const int offset = std::clamp(twips, -31680, 31680);
    changeParagraphs([offset](RtfParaState &p) {
        const int start = p.li + p.fi;
        p.fi = -offset;
        p.li = start + offset;
    });
}

std::optional<int> RichTextBox::SelRightIndent() const
{
    return selectionParaValue<int>([](const RtfParaState &p) { return p.ri; });
}

void RichTextBox::SetSelRightIndent(int twips)
{
    const int right = std::clamp(twips, -31680, 31680);
    changeParagraphs([right](RtfParaState &p) { p.ri = right; });
}

std::optional<int> RichTextBox::SelTabCount() const
{
    return selectionParaValue<int>([](const RtfParaState &p) { return static_cast<int>(p.tabs.size()); });
}

void RichTextBox::SetSelTabCount(int count)
{
    const int wanted = std::clamp(count, 0, MaxTabStops);
    changeParagraphs([wanted](RtfParaState &p) {
        while (p.tabs.size() < wanted) {
            p.tabs.append((p.tabs.isEmpty() ? 0 : p.tabs.last()) + DefaultTabTwips);
            p.tabKinds.append(0);
        }
        p.tabs.resize(wanted);
        p.tabKinds.resize(wanted);
    });
}

int RichTextBox::SelTabs(int index) const
{
    const QTextBlock block = document()->findBlock(SelStart());
    const RtfParaState p = paraStateOf(block.blockFormat());
    return index >= 0 && index < p.tabs.size() ? p.tabs[index] : 0;
}

void RichTextBox::SetSelTabs(int index, int twips)
{
    if (index < 0 || index >= MaxTabStops)
        return;
    const int position = std::clamp(twips, 0, 31680);
    changeParagraphs([index, position](RtfParaState &p) {
        if (index >= p.tabs.size()) {
            p.tabs.resize(index + 1);
            p.tabKinds.resize(index + 1);
        }
        p.tabs[index] = position;
    });
}

// ---- files ----

Status RichTextBox::LoadFile(const QString &path, RichFileType type)
{
    return m_file->load(path, type);
}

Status RichTextBox::startLoadFile(const QString &path, RichFileType type)
{
    return m_file->startLoad(path, type);
}

Status RichTextBox::SaveFile(const QString &path, RichFileType type)
{
    return m_file->save(path, type);
}

bool RichTextBox::isLoading() const
{
    return m_file->isLoading();
}

bool RichTextBox::isReadingFile() const
{
    return m_file->isReadingFile();
}

// ---- lines, lengths, search ----

int RichTextBox::GetLineFromChar(int position) const
{
    const QTextDocument *doc = document();
    const int target = std::clamp(position, 0, doc->characterCount() - 1);
    // the text is laid out from the top as far as the position, not further: the caret's line is asked for at
    // every move, and the rest of a long text is laid out in the background
    doc->documentLayout()->blockBoundingRect(doc->findBlock(target));
    int line = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const int lines = layout ? std::max(layout->lineCount(), 1) : 1;
        if (target < block.position() + block.length()) {
            if (layout && layout->lineCount() > 0) {
                const QTextLine hit = layout->lineForTextPosition(target - block.position());
                return line + (hit.isValid() ? hit.lineNumber() : lines - 1);
            }
            return line;
        }
        line += lines;
    }
    return std::max(line - 1, 0);
}

int RichTextBox::lineCount() const
{
    const QTextDocument *doc = document();
    doc->documentLayout()->documentSize();
    int lines = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        lines += layout ? std::max(layout->lineCount(), 1) : 1;
    }
    return lines;
}

int RichTextBox::textLength(bool bytes) const
{
    const QString text = Text();
    return bytes ? static_cast<int>(toWindows1252(text).size()) : static_cast<int>(text.size());
}

int RichTextBox::findText(const QString &find, int cpMin, int cpMax, unsigned flags) const
{
    return findInText(Text(), find, cpMin, cpMax, flags);
}

int RichTextBox::lineIndex(int line) const
{
    if (line == -1)
        line = GetLineFromChar(SelStart());
    if (line < 0)
        return -1;
    const QTextDocument *doc = document();
    doc->documentLayout()->documentSize(); // lays the whole text out
    int first = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const int lines = layout ? std::max(layout->lineCount(), 1) : 1;
        if (line < first + lines) {
            if (layout && layout->lineCount() > 0)
                return block.position() + layout->lineAt(line - first).textStart();
            return block.position();
        }
        first += lines;
    }
    return -1;
}

// ---- edits ----

ReplaceResult RichTextBox::replaceMatches(const QString &find, const QString &replacement, int cpMin, int cpMax,
    unsigned flags, const std::function<bool()> &stop, const std::function<void()> &beforeEach)
{
    return m_edits->replaceMatches(find, replacement, cpMin, cpMax, flags, stop, beforeEach);
}

void RichTextBox::deleteWord(bool previous)
{
    m_edits->deleteWord(previous);
}

void RichTextBox::cutToClipboard()
{
    m_edits->cutToClipboard();
}

void RichTextBox::deleteSelection()
{
    m_edits->deleteSelection();
}

bool RichTextBox::moveSelectionTo(int position)
{
    return m_edits->moveSelectionTo(position);
}

void RichTextBox::moveToParagraph(bool previous, bool extend)
{
    QTextCursor cursor = textCursor();
    const QTextCursor::MoveMode mode = extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if (previous)
        cursor.movePosition(cursor.atBlockStart() ? QTextCursor::PreviousBlock : QTextCursor::StartOfBlock, mode);
    else if (!cursor.movePosition(QTextCursor::NextBlock, mode))
        cursor.movePosition(QTextCursor::End, mode);
    setTextCursor(cursor);
}

// ---- format records ----

ParaFormat2 RichTextBox::paraFormat(std::uint32_t mask) const
{
    ParaFormat2 result;
    result.dwMask = mask;
    std::optional<RtfParaState> first;
    for (const QTextBlockFormat &format : selectionFormats().paragraphs) {
        const RtfParaState p = paraStateOf(format);
        if (!first) {
            first = p;
        } else {
            const auto differ = [&](std::uint32_t bit, bool same) {
                if (!same)
                    result.dwMask &= ~bit;
            };
            differ(Pfm::Alignment, p.align == first->align);
            differ(Pfm::StartIndent, p.li + p.fi == first->li + first->fi);
            differ(Pfm::Offset, p.fi == first->fi);
            differ(Pfm::RightIndent, p.ri == first->ri);
            differ(Pfm::TabStops, p.tabs == first->tabs && p.tabKinds == first->tabKinds);
            differ(Pfm::Numbering, p.numbering == first->numbering);
            differ(Pfm::SpaceBefore, p.sb == first->sb);
            differ(Pfm::SpaceAfter, p.sa == first->sa);
            differ(Pfm::LineSpacing, p.lineRule == first->lineRule && p.lineSpacing == first->lineSpacing);
            differ(Pfm::NumberingStart, p.numberingStart == first->numberingStart);
            differ(Pfm::NumberingStyle, p.numberingStyle == first->numberingStyle);
            differ(Pfm::NumberingTab, p.numberingTab == first->numberingTab);
        }
    }
    const RtfParaState p = first.value_or(RtfParaState());
    static constexpr std::uint16_t Alignments[] = {Pfa::Left, Pfa::Right, Pfa::Center, Pfa::Justify};
    result.wAlignment = Alignments[std::clamp(p.align, 0, 3)];
    result.dxStartIndent = p.li + p.fi;
    result.dxOffset = -p.fi;
    result.dxRightIndent = p.ri;
    result.cTabCount = static_cast<std::int16_t>(std::min<qsizetype>(p.tabs.size(), MaxTabStops));
    for (int i = 0; i < result.cTabCount; ++i) {
        const int kind = i < p.tabKinds.size() ? p.tabKinds[i] : 0;
        result.rgxTabs[i] = (p.tabs[i] & 0xFFFFFF) | ((kind & 0xF) << 24) | (((kind >> 4) & 0xF) << 28);
    }
    result.wNumbering = static_cast<std::uint16_t>(p.numbering);
    result.dySpaceBefore = p.sb;
    result.dySpaceAfter = p.sa;
    result.dyLineSpacing = p.lineSpacing;
    result.bLineSpacingRule = static_cast<std::uint8_t>(p.lineRule);
    result.wNumberingStart = static_cast<std::uint16_t>(p.numberingStart);
    result.wNumberingStyle = static_cast<std::uint16_t>(p.numberingStyle);
    result.wNumberingTab = static_cast<std::uint16_t>(p.numberingTab);
    return result;
}

void RichTextBox::setParaFormat(const ParaFormat2 &f)
{
    const std::uint32_t m = f.dwMask;
    changeParagraphs([&f, m](RtfParaState &p) {
        if ((m & Pfm::Alignment) && f.wAlignment >= Pfa::Left && f.wAlignment <= Pfa::Justify)
            p.align = f.wAlignment == Pfa::Left ? 0 : f.wAlignment == Pfa::Right ? 1 : f.wAlignment == Pfa::Center ? 2 : 3;
        if (m & Pfm::Offset) {
            const int start = p.li + p.fi;
            p.fi = -std::clamp(f.dxOffset, -31680, 31680);
            p.li = start - p.fi;
        }
        if (m & Pfm::StartIndent)
            p.li = std::clamp(f.dxStartIndent, -31680, 31680) - p.fi;
        if (m & Pfm::RightIndent)
            p.ri = std::clamp(f.dxRightIndent, -31680, 31680);
        if (m & Pfm::TabStops) {
            p.tabs.clear();
            p.tabKinds.clear();
            for (int i = 0; i < std::clamp<int>(f.cTabCount, 0, MaxTabStops); ++i) {
                p.tabs.append(f.rgxTabs[i] & 0xFFFFFF);
                p.tabKinds.append(((f.rgxTabs[i] >> 24) & 0x3) | (((f.rgxTabs[i] >> 28) & 0xF) << 4));
            }
        }
        if ((m & Pfm::Numbering) && f.wNumbering <= 6) {
            p.numbering = f.wNumbering;
            if (p.numbering != 0 && p.numberingTab == 0)
                p.numberingTab = 360;
        }
        if (m & Pfm::SpaceBefore)
            p.sb = std::clamp(f.dySpaceBefore, 0, 31680);
        if (m & Pfm::SpaceAfter)
            p.sa = std::clamp(f.dySpaceAfter, 0, 31680);
        if ((m & Pfm::LineSpacing) && f.bLineSpacingRule <= 5) {
            p.lineRule = f.bLineSpacingRule;
            p.lineSpacing = p.lineRule >= 3 ? std::clamp(f.dyLineSpacing, 0, 31680) : 0;
            if (p.lineRule == 5 && p.lineSpacing <= 0)
                p.lineRule = 0;
        }
        if (m & Pfm::NumberingStart)
            p.numberingStart = f.wNumberingStart;
        if (m & Pfm::NumberingStyle) {
            // a numbering style of its own replaces texts a document gave the number
            p.numberingStyle = f.wNumberingStyle;
            p.ownAffixes = false;
            p.numberBefore.clear();
            p.numberAfter.clear();
        }
        if (m & Pfm::NumberingTab)
            p.numberingTab = f.wNumberingTab;
    });
}

CharFormat2 RichTextBox::charFormat(std::uint32_t mask) const
{
    CharFormat2 result;
    result.dwMask = mask;
    const auto state = [](const RtfCharState &s) { return s; };
    const auto mixed = selectionCharValue<RtfCharState>(state);
    // with a mixed selection, each field is checked on its own
    const auto check = [&](std::uint32_t bit, auto read) {
        if ((mask & bit) && !selectionCharValue<decltype(read(RtfCharState()))>(read))
            result.dwMask &= ~bit;
    };
    if (!mixed) {
        check(Cfm::Bold, [](const RtfCharState &s) { return s.bold; });
        check(Cfm::Italic, [](const RtfCharState &s) { return s.italic; });
        check(Cfm::Underline, [](const RtfCharState &s) { return s.underline != UnderlineKind::None; });
        check(Cfm::UnderlineType, [](const RtfCharState &s) { return static_cast<int>(s.underline); });
        check(Cfm::StrikeOut, [](const RtfCharState &s) { return s.strike; });
        check(Cfm::Protected, [](const RtfCharState &s) { return s.protect; });
        check(Cfm::AllCaps, [](const RtfCharState &s) { return s.caps; });
        check(Cfm::Superscript, [](const RtfCharState &s) { return static_cast<int>(s.vpos); });
        check(Cfm::Size, [](const RtfCharState &s) { return s.halfPoints; });
        check(Cfm::Offset, [](const RtfCharState &s) { return s.offsetTwips; });
        check(Cfm::Face, [](const RtfCharState &s) { return s.font; });
        check(Cfm::Color, [](const RtfCharState &s) { return s.color.value_or(1u << 31); });
        check(Cfm::BackColor, [](const RtfCharState &s) { return s.highlight.value_or(1u << 31); });
        check(Cfm::Weight, [](const RtfCharState &s) { return s.bold; });
    }
    RtfCharState s = mixed.value_or(charStateOf(textCursor().charFormat(), document()->defaultFont().family()));
    if (!mixed && textCursor().hasSelection()) {
        QTextCursor first(document());
        first.setPosition(textCursor().selectionStart() + 1);
        s = charStateOf(first.charFormat(), document()->defaultFont().family());
    }
    result.dwEffects = (s.bold ? Cfe::Bold : 0) | (s.italic ? Cfe::Italic : 0)
            | (s.underline != UnderlineKind::None ? Cfe::Underline : 0) | (s.strike ? Cfe::StrikeOut : 0)
            | (s.protect ? Cfe::Protected : 0) | (s.caps ? Cfe::AllCaps : 0)
            | (s.vpos == VerticalPos::Super ? Cfe::Superscript : 0) | (s.vpos == VerticalPos::Sub ? Cfe::Subscript : 0)
            | (s.color ? 0 : Cfe::AutoColor) | (s.highlight ? 0 : Cfe::AutoBackColor);
    result.yHeight = s.halfPoints * 10;
    result.yOffset = s.offsetTwips;
    result.crTextColor = s.color ? oleOf(*s.color) : 0;
    result.crBackColor = s.highlight ? oleOf(*s.highlight) : 0;
    result.szFaceName = s.font;
    result.wWeight = s.bold ? 700 : 400;
    result.bUnderlineType = static_cast<std::uint8_t>(s.underline);
    result.bCharSet = static_cast<std::uint8_t>(s.charset < 0 ? usualCharset(s.font) : s.charset);
    return result;
}

void RichTextBox::setCharFormat(const CharFormat2 &f)
{
    const std::uint32_t m = f.dwMask;
    changeChars(*this, [&f, m](RtfCharState &s) {
        if (m & Cfm::Bold)
            s.bold = f.dwEffects & Cfe::Bold;
        if (m & Cfm::Weight)
            s.bold = f.wWeight >= 600;
        if (m & Cfm::Italic)
            s.italic = f.dwEffects & Cfe::Italic;
        if (m & Cfm::Underline)
            s.underline = f.dwEffects & Cfe::Underline
                    ? (s.underline == UnderlineKind::None ? UnderlineKind::Single : s.underline)
                    : UnderlineKind::None;
        if ((m & Cfm::UnderlineType) && f.bUnderlineType <= static_cast<int>(UnderlineKind::Thick))
            s.underline = static_cast<UnderlineKind>(f.bUnderlineType);
        if (m & Cfm::StrikeOut)
            s.strike = f.dwEffects & Cfe::StrikeOut;
        if (m & Cfm::Protected)
            s.protect = f.dwEffects & Cfe::Protected;
        if (m & Cfm::AllCaps)
            s.caps = f.dwEffects & Cfe::AllCaps;
        if (m & Cfm::Superscript)
            s.vpos = f.dwEffects & Cfe::Superscript ? VerticalPos::Super
                    : f.dwEffects & Cfe::Subscript  ? VerticalPos::Sub
                                                    : VerticalPos::Normal;
        if ((m & Cfm::Size) && f.yHeight > 0)
            s.halfPoints = std::clamp(vbRound(f.yHeight / 10.0), 2, 3276);
        if (m & Cfm::Offset)
            s.offsetTwips = std::clamp(f.yOffset, -32767, 32767);
        if ((m & Cfm::Face) && !f.szFaceName.trimmed().isEmpty())
            s.font = f.szFaceName;
        if (m & Cfm::Color) {
            if (f.dwEffects & Cfe::AutoColor)
                s.color.reset();
            else
                s.color = rgbOf(f.crTextColor);
        }
        if (m & Cfm::BackColor) {
            if (f.dwEffects & Cfe::AutoBackColor)
                s.highlight.reset();
            else
                s.highlight = rgbOf(f.crBackColor);
        }
    });
}

// ---- layout and printing ----

void RichTextBox::setTargetDevice(TargetDevice device, int lineWidthTwips)
{
    switch (device) {
    case TargetDevice::Window:
        setLineWrapMode(QTextEdit::WidgetWidth);
        break;
    case TargetDevice::NoWrap:
        setLineWrapMode(QTextEdit::NoWrap);
        break;
    case TargetDevice::Printer:
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(std::max(1, vbRound(lineWidthTwips / TwipsPerLayoutPixel)));
        break;
    }
}

int RichTextBox::formatRange(QPainter *painter, const QRectF &pageTwips, int cpMin, bool render) const
{
    std::unique_ptr<QTextDocument> copy(document()->clone());
    MarkerObjects::install(*copy);
    const double width = pageTwips.width() / TwipsPerLayoutPixel;
    const double height = pageTwips.height() / TwipsPerLayoutPixel;
    copy->setTextWidth(std::max(width, 1.0));
    QAbstractTextDocumentLayout *layout = copy->documentLayout();
    layout->documentSize();
    const int last = copy->characterCount() - 1;
    const int from = std::clamp(cpMin, 0, last);
    if (from >= last)
        return last;
    // the page starts at the line that holds cpMin
    const auto lineTop = [&](const QTextBlock &block, const QTextLine &line) {
        return layout->blockBoundingRect(block).top() + line.y();
    };
    const QTextBlock startBlock = copy->findBlock(from);
    const QTextLine startLine = startBlock.layout()->lineForTextPosition(from - startBlock.position());
    const double top = startLine.isValid() ? lineTop(startBlock, startLine) : layout->blockBoundingRect(startBlock).top();
    int next = last;
    double bottom = top;
    for (QTextBlock block = startBlock; block.isValid() && next == last; block = block.next()) {
        const QTextLayout *blockLayout = block.layout();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const int lineStart = block.position() + line.textStart();
            if (lineStart + line.textLength() <= from && block == startBlock && line.lineNumber() < startLine.lineNumber())
                continue;
            const double lineBottom = lineTop(block, line) + line.height();
            if (lineBottom - top > height && lineStart > from) {
                next = lineStart;
                break;
            }
            bottom = lineBottom;
        }
    }
    if (render && painter) {
        painter->save();
        const QPaintDevice *device = painter->device();
        const double scale = device ? device->logicalDpiX() / 96.0 : 1.0;
        painter->translate(pageTwips.left() / TwipsPerLayoutPixel * scale, pageTwips.top() / TwipsPerLayoutPixel * scale);
        painter->scale(scale, scale);
        painter->translate(0, -top);
        painter->setClipRect(QRectF(0, top, width, bottom - top));
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, top, width, bottom - top);
        layout->draw(painter, context);
        paintListLabels(*painter, *copy, context.clip);
        painter->restore();
    }
    return next;
}

// ---- undo ----

int RichTextBox::undoName() const
{
    return m_undoNames->undoName();
}

int RichTextBox::redoName() const
{
    return m_undoNames->redoName();
}

// ---- links ----

void RichTextBox::setAutoUrlDetect(bool on)
{
    m_autoUrl = on;
}

std::optional<std::pair<int, int>> RichTextBox::linkAt(int position) const
{
    if (const auto field = fieldLinkAt(position))
        return field;
    if (!m_autoUrl)
        return std::nullopt;
    const QString text = Text();
    int start = position;
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    int end = position;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    const QString word = text.mid(start, end - start);
    const QRegularExpressionMatch match = linkPattern().match(word);
    if (!match.hasMatch())
        return std::nullopt;
    const int from = start + static_cast<int>(match.capturedStart());
    const int to = start + static_cast<int>(match.capturedEnd());
    if (position < from || position >= to)
        return std::nullopt;
    return std::make_pair(from, to);
}

// The run of text around a position that a document's hyperlink field makes a link.
std::optional<std::pair<int, int>> RichTextBox::fieldLinkAt(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (position < fragment.position() || position >= fragment.position() + fragment.length())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isAnchor() || format.anchorHref().isEmpty())
            return std::nullopt;
        // the link goes on through neighbouring pieces of the same field
        const QVariant fields = format.property(RtfProp::Fields);
        const auto sameLink = [&](const QTextFragment &other) {
            return other.charFormat().anchorHref() == format.anchorHref()
                    && other.charFormat().property(RtfProp::Fields) == fields;
        };
        int from = fragment.position();
        int to = fragment.position() + fragment.length();
        QList<QTextFragment> pieces;
        for (auto all = block.begin(); !all.atEnd(); ++all)
            pieces.append(all.fragment());
        const qsizetype at = pieces.indexOf(fragment);
        for (qsizetype i = at - 1; i >= 0 && sameLink(pieces[i]) && pieces[i].position() + pieces[i].length() == from; --i)
            from = pieces[i].position();
        for (qsizetype i = at + 1; i < pieces.size() && sameLink(pieces[i]) && pieces[i].position() == to; ++i)
            to = pieces[i].position() + pieces[i].length();
        return std::make_pair(from, to);
    }
    return std::nullopt;
}

QString RichTextBox::linkTargetAt(int position) const
{
    if (fieldLinkAt(position)) {
        QTextCursor probe(document());
        probe.setPosition(std::min(position + 1, document()->characterCount() - 1));
        return probe.charFormat().anchorHref();
    }
    const auto link = linkAt(position);
    return link ? Text().mid(link->first, link->second - link->first) : QString();
}

// ---- events ----

void RichTextBox::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    // list labels are drawn beside the text, not kept in it
    QPainter painter(viewport());
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scroll);
    paintListLabels(painter, *document(), QRectF(event->rect()).translated(scroll));
}

double RichTextBox::twipsOf(double pixels) const
{
    return pixels * TwipsPerInch / std::max(logicalDpiX(), 1);
}

void RichTextBox::toggleVerticalPosition(bool super)
{
    const VerticalPos wanted = super ? VerticalPos::Super : VerticalPos::Sub;
    const bool on = selectionCharValue<int>([](const RtfCharState &s) { return static_cast<int>(s.vpos); })
        == static_cast<int>(wanted);
    changeChars(*this, [on, wanted](RtfCharState &s) { s.vpos = on ? VerticalPos::Normal : wanted; });
}

void RichTextBox::toggleSuperscript()
{
    toggleVerticalPosition(true);
}

void RichTextBox::toggleSubscript()
{
    toggleVerticalPosition(false);
}

void RichTextBox::toggleAllCaps()
{
    const bool on = selectionCharValue<bool>([](const RtfCharState &s) { return s.caps; }).value_or(false);
    changeChars(*this, [on](RtfCharState &s) { s.caps = !on; });
}

void RichTextBox::cycleBulletStyle()
{
    const int current = selectionParaValue<int>([](const RtfParaState &p) { return p.numbering; }).value_or(0);
    const int next = (current + 1) % 7;
    changeParagraphs([next](RtfParaState &p) {
        p.numbering = next;
        if (next != 0 && p.numberingTab == 0)
            p.numberingTab = 360;
    });
}

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    int keyCode = VirtualKeys::FromQtKey(event->key());
    const int shift = VirtualKeys::ShiftMask(event->modifiers());
    emit KeyDown(keyCode, shift);
    if (keyCode == 0 && VirtualKeys::FromQtKey(event->key()) != 0) {
        event->accept();
        return;
    }
    const bool ctrl = shift & VirtualKeys::ShiftMaskCtrl;
    const bool withShift = shift & VirtualKeys::ShiftMaskShift;
    // the control's own formatting keys
    if (ctrl && !(shift & VirtualKeys::ShiftMaskAlt)) {
        if (keyCode == 187) {
            if (withShift)
                toggleSuperscript();
            else
                toggleSubscript();
            event->accept();
            return;
        }
        if (withShift && keyCode == 'A') {
            toggleAllCaps();
            event->accept();
            return;
        }
        if (withShift && keyCode == 'L') {
            cycleBulletStyle();
            event->accept();
            return;
        }
        if (!withShift) {
            // Ctrl+L, Ctrl+E, Ctrl+R and Ctrl+J align the paragraphs left, centred, right and justified
            static constexpr std::pair<int, std::uint16_t> Alignments[]
                = {{'L', Pfa::Left}, {'E', Pfa::Center}, {'R', Pfa::Right}, {'J', Pfa::Justify}};
            for (const auto &[key, alignment] : Alignments) {
                if (keyCode != key)
                    continue;
                ParaFormat2 format;
                format.dwMask = Pfm::Alignment;
                format.wAlignment = alignment;
                setParaFormat(format);
                event->accept();
                return;
            }
        }
    }
    // the control's paragraph moves, and its word deletion through the protection check
    if (ctrl && !(shift & VirtualKeys::ShiftMaskAlt) && (keyCode == VirtualKeys::VK_UP || keyCode == VirtualKeys::VK_DOWN)) {
        moveToParagraph(keyCode == VirtualKeys::VK_UP, withShift);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord)) {
        deleteWord(event->matches(QKeySequence::DeleteStartOfWord));
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && !ctrl && (typed[0].isPrint() || typed[0] == QLatin1Char('\t')
                                                          || typed[0] == QLatin1Char('\r'));
    const bool edits = printable || keyCode == VirtualKeys::VK_BACK || keyCode == VirtualKeys::VK_DELETE
            || (ctrl && (keyCode == 'X' || keyCode == 'V'));
    if (printable) {
        int keyAscii = typed[0] == QLatin1Char('\r') ? 13 : typed[0].unicode();
        emit KeyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
        if (keyAscii != (typed[0] == QLatin1Char('\r') ? 13 : typed[0].unicode())) {
            m_edits->replaceSelection(keyAscii == 13 ? QStringLiteral("\n") : QString(QChar(keyAscii)), UndoName::Typing);
            event->accept();
            return;
        }
    }
    if (edits && !isReadOnly()) {
        QTextCursor probe = textCursor();
        if (!probe.hasSelection() && (keyCode == VirtualKeys::VK_BACK || keyCode == VirtualKeys::VK_DELETE)) {
            probe.movePosition(keyCode == VirtualKeys::VK_BACK ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter,
                               QTextCursor::KeepAnchor);
            QTextCursor saved = textCursor();
            const_cast<RichTextBox *>(this)->setTextCursor(probe);
            const bool locked = m_edits->selectionTouchesProtected();
            setTextCursor(saved);
            if (locked) {
                event->accept();
                return;
            }
        } else if (m_edits->selectionTouchesProtected()) {
            event->accept();
            return;
        }
        if (printable && !m_edits->mayInsert(1)) {
            event->accept();
            return;
        }
    }
    if (ctrl && keyCode == 'X' && !withShift && !(shift & VirtualKeys::ShiftMaskAlt)) {
        cutToClipboard();
        event->accept();
        return;
    }
    m_undoNames->setPending(printable ? UndoName::Typing : (keyCode == VirtualKeys::VK_BACK || keyCode == VirtualKeys::VK_DELETE) ? UndoName::Delete : UndoName::Unknown);
    QTextEdit::keyPressEvent(event);
    m_undoNames->setPending(UndoName::Unknown);
}

void RichTextBox::keyReleaseEvent(QKeyEvent *event)
{
    int keyCode = VirtualKeys::FromQtKey(event->key());
    emit KeyUp(keyCode, VirtualKeys::ShiftMask(event->modifiers()));
    QTextEdit::keyReleaseEvent(event);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() && (m_edits->selectionTouchesProtected() || !m_edits->mayInsert(event->commitString().size()))) {
        event->accept();
        return;
    }
    m_undoNames->setPending(UndoName::Typing);
    QTextEdit::inputMethodEvent(event);
    m_undoNames->setPending(UndoName::Unknown);
}

void RichTextBox::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    // a press inside the selection may start a drag of it (as Qt decides); protected text must not move away
    const QTextCursor selection = textCursor();
    const int at = cursorForPosition(p.toPoint()).position();
    m_guardDrag = event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)
            && selection.hasSelection() && at >= selection.selectionStart() && at <= selection.selectionEnd()
            && m_edits->selectionTouchesProtected();
    emit MouseDown(VirtualKeys::Buttons(event->button()), VirtualKeys::ShiftMask(event->modifiers()), twipsOf(p.x()), twipsOf(p.y()));
    if (const auto link = linkAt(cursorForPosition(p.toPoint()).position()); link && event->button() == Qt::LeftButton)
        emit LinkEvent(WM::LBUTTONDOWN, link->first, link->second);
    QTextEdit::mousePressEvent(event);
}

void RichTextBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseMove(VirtualKeys::Buttons(event->buttons()), VirtualKeys::ShiftMask(event->modifiers()), twipsOf(p.x()), twipsOf(p.y()));
    const auto link = linkAt(cursorForPosition(p.toPoint()).position());
    if (m_autoUrl || link || m_pointingAtLink) {
        viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::IBeamCursor);
        if (link)
            emit LinkEvent(WM::MOUSEMOVE, link->first, link->second);
    }
    m_pointingAtLink = link.has_value();
    if (m_guardDrag && (event->buttons() & Qt::LeftButton) && !isReadOnly()) {
        // Qt offers a move only when the text is editable; while a drag may start it is not, so a drag of
        // protected text can copy it but never take it away
        const Qt::TextInteractionFlags flags = textInteractionFlags();
        setTextInteractionFlags(flags & ~Qt::TextEditable);
        QTextEdit::mouseMoveEvent(event);
        setTextInteractionFlags(flags);
        return;
    }
    QTextEdit::mouseMoveEvent(event);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseUp(VirtualKeys::Buttons(event->button()), VirtualKeys::ShiftMask(event->modifiers()), twipsOf(p.x()), twipsOf(p.y()));
    if (const auto link = linkAt(cursorForPosition(p.toPoint()).position()); link && event->button() == Qt::LeftButton)
        emit LinkEvent(WM::LBUTTONUP, link->first, link->second);
    QTextEdit::mouseReleaseEvent(event);
    m_guardDrag = false;
}

void RichTextBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit DblClick();
    QTextEdit::mouseDoubleClickEvent(event);
}

// ---- clipboard ----

QMenu *RichTextBox::createContextMenu(const QPoint &position)
{
    const QPoint inDocument = position + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QMenu *menu = createStandardContextMenu(inDocument);
    // Qt's Cut and Delete change the document directly; these go through the protection check instead
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-cut")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::cutToClipboard);
        } else if (action->objectName() == QLatin1String("edit-delete")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::deleteSelection);
        }
    }
    return menu;
}

void RichTextBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void RichTextBox::endDropFeedback()
{
    // the text edit draws a drop caret until the drag leaves
    QDragLeaveEvent leave;
    QTextEdit::dragLeaveEvent(&leave);
}

void RichTextBox::dragMoveEvent(QDragMoveEvent *event)
{
    QTextEdit::dragMoveEvent(event);
    const int position = cursorForPosition(event->position().toPoint()).position();
    if (event->isAccepted() && m_edits->rangeTouchesProtected(position, position))
        event->ignore();
}

void RichTextBox::dropEvent(QDropEvent *event)
{
    const int position = cursorForPosition(event->position().toPoint()).position();
    const bool own = event->source() == viewport() || event->source() == this;
    if (!isReadOnly() && own && event->dropAction() == Qt::MoveAction) {
        // a move within the box is done here, so that it is refused whole when protected text is involved
        endDropFeedback();
        if (moveSelectionTo(position)) {
            event->accept();
        } else {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
        }
        return;
    }
    if (!isReadOnly() && m_edits->rangeTouchesProtected(position, position)) {
        // refused before anything is taken from the drag's source
        endDropFeedback();
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    QTextEdit::dropEvent(event);
}

QMimeData *RichTextBox::createMimeDataFromSelection() const
{
    return m_clipboard->selectionData();
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return RichTextClipboard::canPaste(*source);
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    m_clipboard->paste(*source);
}

} // namespace qel
