#include "platform/richtext/RichTextBox.h"

#include "platform/core/TextCodec.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/core/VirtualKeys.h"
#include "platform/core/WindowMessages.h"
#include "platform/richtext/EditSteps.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextClipboard.h"
#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RichTextFormatting.h"
#include "platform/richtext/RichTextPages.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/TallScrollRange.h"
#include "platform/richtext/TextLinks.h"
#include "platform/richtext/UndoNames.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace qel {

namespace {

// A key that types, breaks a line or deletes.
bool wouldEdit(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    const QString text = event.text();
    return !text.isEmpty() && !(event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && text.at(0).isPrint();
}

} // namespace

RichTextBox::RichTextBox(QWidget *parent)
    : QTextEdit(parent)
    , m_model(new RichDocument(this))
{
    setDocument(&m_model->textDocument());
    new TallScrollRange(*this);
    setTabChangesFocus(false);
    setAcceptRichText(true);
    setCurrentCharFormat(charFormatOf(RtfCharState()));

    m_formatting = new RichTextFormatting(*this, *m_model);
    m_clipboard = new RichTextClipboard(*m_model);
    RichTextFile &file = m_model->file();
    connect(&file, &RichTextFile::loadProgress, this, &RichTextBox::loadProgress);
    connect(&file, &RichTextFile::loadFinished, this, &RichTextBox::loadFinished);
    connect(&file, &RichTextFile::loadStopped, this, &RichTextBox::loadStopped);
    const auto toEndAfterLoad = [this] {
        if (const std::optional<bool> extend = std::exchange(m_toEndAfterLoad, std::nullopt))
            moveToEndWhenLaidOut(*extend);
    };
    connect(&file, &RichTextFile::loadFinished, this, toEndAfterLoad);
    connect(&file, &RichTextFile::loadStopped, this, toEndAfterLoad);
    // a load or an edit in steps takes no edits; the box is read-only meanwhile, and as it was afterwards
    connect(&file, &RichTextFile::loadingChanged, this, [this](bool loading) {
        m_loading = loading;
        takeEditsWhenIdle();
    });
    connect(&file, &RichTextFile::paintingHeld, this, [this](bool held) { viewport()->setUpdatesEnabled(!held); });
    followEditSteps();
    followLoadSteps();
    connect(&file, &RichTextFile::stepRead, this, [this](int position, int added) {
        m_formatting->forget();
        m_formatting->forgetUnannounced(position, added);
    });
    connect(m_model, &RichDocument::contentReplaced, this, [this] {
        ++m_contentReplacements;
        m_caretKept.reset();
        setTextCursor(QTextCursor(document()));
    });
    connect(m_model, &RichDocument::hiddenParagraphsChanged, this, [this](int hidden) {
        keepCaretShown();
        emit hiddenParagraphsChanged(hidden);
    });
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_formatting->forget(); });
    // an edit in steps is one change, told when it ends
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_editingInSteps)
            emit Change();
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::keepCaretShown);
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selectionChanged);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::selectionChanged);
}

RichTextBox::~RichTextBox() = default;

void RichTextBox::takeEditsWhenIdle()
{
    const bool busy = m_loading || m_editingInSteps;
    if (busy && !m_busy)
        m_readOnlyBeforeBusy = isReadOnly();
    m_busy = busy;
    setReadOnly(busy || m_readOnlyBeforeBusy);
    // while a file comes in, the caret moves over what has come, as in any text that cannot be changed yet
    if (m_loading)
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
}

void RichTextBox::followEditSteps()
{
    EditSteps &steps = m_model->editSteps();
    connect(&steps, &EditSteps::runningChanged, this, [this](bool running) {
        m_editingInSteps = running;
        takeEditsWhenIdle();
    });
    connect(&steps, &EditSteps::paintingHeld, this, [this](bool held) { viewport()->setUpdatesEnabled(!held); });
    // an edit shown at the end is laid out again from the top: the caret waits at the start, where nothing needs to
    // be laid out to show it, until the edit puts it where it ends
    connect(&steps, &EditSteps::delivering, this, [this] { setTextCursor(QTextCursor(document())); });
    connect(&steps, &EditSteps::progress, this, [this](int percent) {
        if (m_pasting)
            emit pasteProgress(percent);
    });
    connect(&steps, &EditSteps::ended, this, [this](bool, bool changed) {
        m_formatting->forget();
        if (changed)
            emit Change();
        if (std::exchange(m_pasting, false))
            emit pasteEnded();
    });
}

void RichTextBox::followLoadSteps()
{
    // The caret is not pushed on by the text that comes in where it stands (at the start, when the first step ended
    // inside the first run of text): it goes back at the end of the load, when the document has no page to lay out
    // the paragraph it stands in, unless the user has moved it meanwhile.
    RichTextFile &file = m_model->file();
    const auto caretPlace = [this] {
        const QTextCursor caret = textCursor();
        return CaretPlace {caret.anchor(), caret.position()};
    };
    connect(&file, &RichTextFile::stepReading, this, [this, caretPlace] { m_caretBeforeStep = caretPlace(); });
    connect(&file, &RichTextFile::stepRead, this, [this, caretPlace] {
        const CaretPlace after = caretPlace();
        if (after == m_caretBeforeStep)
            return;
        if (!m_caretKept || m_caretBeforeStep != m_caretPushedTo)
            m_caretKept = m_caretBeforeStep;
        m_caretPushedTo = after;
    });
    connect(&file, &RichTextFile::contentReplaced, this, [this] { m_caretKept.reset(); });
    connect(&file, &RichTextFile::delivering, this, [this, caretPlace] {
        const std::optional<CaretPlace> kept = std::exchange(m_caretKept, std::nullopt);
        if (!kept || caretPlace() != m_caretPushedTo)
            return;
        QTextCursor caret = textCursor();
        caret.setPosition(kept->first);
        caret.setPosition(kept->second, QTextCursor::KeepAnchor);
        setTextCursor(caret);
    });
}

void RichTextBox::keepCaretShown()
{
    QTextCursor cursor = textCursor();
    QTextBlock shown = cursor.block();
    if (shown.isVisible())
        return;
    while (shown.isValid() && !shown.isVisible())
        shown = shown.previous();
    if (!shown.isValid())
        return;
    const int anchor = std::min(cursor.anchor(), shown.position() + shown.length() - 1);
    cursor.setPosition(anchor);
    cursor.setPosition(shown.position() + shown.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RichTextBox::placeCursor(QTextCursor cursor)
{
    // the text is laid out as far as the caret before Qt shows it (Qt would lay out past the height limit), and the
    // caret stays in the text shown
    const int shownEnd = m_model->documentPosition(m_model->shownLength());
    if (cursor.anchor() > shownEnd || cursor.position() > shownEnd) {
        const int anchor = std::min(cursor.anchor(), shownEnd);
        cursor.setPosition(anchor);
        cursor.setPosition(std::min(cursor.position(), shownEnd), QTextCursor::KeepAnchor);
    }
    m_model->layout().reach(std::max(cursor.anchor(), cursor.position()));
    setTextCursor(cursor);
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
    return m_model->text();
}

void RichTextBox::SetText(const QString &text)
{
    m_model->setText(text);
    setTextCursor(QTextCursor(document()));
}

QString RichTextBox::TextRTF() const
{
    return m_model->rtf();
}

void RichTextBox::SetTextRTF(const QString &rtf)
{
    m_model->setRtf(rtf);
}

QString RichTextBox::SelRTF() const
{
    return m_model->rtf(SelStart(), SelStart() + SelLength());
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
    m_model->insertRtf(cursor, rtf);
    setTextCursor(cursor);
}

// ---- selection ----

int RichTextBox::SelStart() const
{
    return m_model->userPosition(textCursor().selectionStart());
}

void RichTextBox::SetSelStart(int position)
{
    placeCursor(cursorAt(position, position));
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return m_model->userPosition(cursor.selectionEnd()) - m_model->userPosition(cursor.selectionStart());
}

void RichTextBox::SetSelLength(int length)
{
    const int start = SelStart();
    placeCursor(cursorAt(start, start + std::max(length, 0)));
}

QString RichTextBox::SelText() const
{
    return m_model->text(SelStart(), SelLength());
}

QString RichTextBox::plainText(int from, int length) const
{
    return m_model->plainText(from, length);
}

void RichTextBox::SetSelText(const QString &text)
{
    QTextCursor cursor = textCursor();
    m_model->edits().replaceSelection(cursor, text, UndoName::Unknown);
    setTextCursor(cursor);
}

// ---- character formatting ----

std::optional<bool> RichTextBox::SelBold() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.bold; });
}

void RichTextBox::SetSelBold(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) { s.bold = on; });
}

std::optional<bool> RichTextBox::SelItalic() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.italic; });
}

void RichTextBox::SetSelItalic(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) { s.italic = on; });
}

std::optional<bool> RichTextBox::SelUnderline() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.underline != UnderlineKind::None; });
}

void RichTextBox::SetSelUnderline(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) {
        if (!on)
            s.underline = UnderlineKind::None;
        else if (s.underline == UnderlineKind::None)
            s.underline = UnderlineKind::Single;
    });
}

std::optional<bool> RichTextBox::SelStrikeThru() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.strike; });
}

void RichTextBox::SetSelStrikeThru(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) { s.strike = on; });
}

std::optional<bool> RichTextBox::SelProtected() const
{
    return m_formatting->charValue<bool>([](const RtfCharState &s) { return s.protect; });
}

void RichTextBox::SetSelProtected(bool on)
{
    m_formatting->changeChars([on](RtfCharState &s) { s.protect = on; });
}

std::optional<QString> RichTextBox::SelFontName() const
{
    return m_formatting->charValue<QString>([](const RtfCharState &s) { return s.font; });
}

void RichTextBox::SetSelFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    m_formatting->changeChars([&name](RtfCharState &s) { s.font = name; });
}

std::optional<double> RichTextBox::SelFontSize() const
{
    return m_formatting->charValue<double>([](const RtfCharState &s) { return s.halfPoints / 2.0; });
}

void RichTextBox::SetSelFontSize(double points)
{
    const int halfPoints = std::clamp(vbRound(points * 2), 2, 3276);
    m_formatting->changeChars([halfPoints](RtfCharState &s) { s.halfPoints = halfPoints; });
}

std::optional<OleColor> RichTextBox::SelColor() const
{
    return m_formatting->charValue<OleColor>([](const RtfCharState &s) { return s.color ? oleOf(*s.color) : 0u; });
}

void RichTextBox::SetSelColor(OleColor color)
{
    const QRgb rgb = rgbOf(ToRGB(color));
    m_formatting->changeChars([rgb](RtfCharState &s) { s.color = rgb; });
}

std::optional<int> RichTextBox::SelCharOffset() const
{
    return m_formatting->charValue<int>([](const RtfCharState &s) { return s.offsetTwips; });
}

void RichTextBox::SetSelCharOffset(int twips)
{
    const int offset = std::clamp(twips, -32767, 32767);
    m_formatting->changeChars([offset](RtfCharState &s) { s.offsetTwips = offset; });
}

// ---- paragraph formatting ----

std::optional<bool> RichTextBox::SelBullet() const
{
    return m_formatting->paraValue<bool>([](const RtfParaState &p) { return p.numbering == 1; });
}

void RichTextBox::SetSelBullet(bool on)
{
    m_formatting->changeParagraphs([on](RtfParaState &p) {
        p.numbering = on ? 1 : 0;
        if (on && p.numberingTab == 0)
            p.numberingTab = 360;
    });
}

std::optional<int> RichTextBox::SelAlignment() const
{
    const auto align = m_formatting->paraValue<int>([](const RtfParaState &p) { return p.align; });
    if (!align || *align > 2)
        return std::nullopt;
    return align;
}

void RichTextBox::SetSelAlignment(int alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    m_formatting->changeParagraphs([alignment](RtfParaState &p) { p.align = alignment; });
}

std::optional<int> RichTextBox::SelIndent() const
{
    return m_formatting->paraValue<int>([](const RtfParaState &p) { return p.li + p.fi; });
}

void RichTextBox::SetSelIndent(int twips)
{
    const int start = std::clamp(twips, -31680, 31680);
    m_formatting->changeParagraphs([start](RtfParaState &p) { p.li = start - p.fi; });
}

std::optional<int> RichTextBox::SelHangingIndent() const
{
    return m_formatting->paraValue<int>([](const RtfParaState &p) { return -p.fi; });
}

void RichTextBox::SetSelHangingIndent(int twips)
{
    const int offset = std::clamp(twips, -31680, 31680);
    m_formatting->changeParagraphs([offset](RtfParaState &p) {
        const int start = p.li + p.fi;
        p.fi = -offset;
        p.li = start + offset;
    });
}

std::optional<int> RichTextBox::SelRightIndent() const
{
    return m_formatting->paraValue<int>([](const RtfParaState &p) { return p.ri; });
}

void RichTextBox::SetSelRightIndent(int twips)
{
    const int right = std::clamp(twips, -31680, 31680);
    m_formatting->changeParagraphs([right](RtfParaState &p) { p.ri = right; });
}

std::optional<int> RichTextBox::SelTabCount() const
{
    return m_formatting->paraValue<int>([](const RtfParaState &p) { return static_cast<int>(p.tabs.size()); });
}

void RichTextBox::SetSelTabCount(int count)
{
    const int wanted = std::clamp(count, 0, MaxTabStops);
    m_formatting->changeParagraphs([wanted](RtfParaState &p) {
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
    const QTextBlock block = document()->findBlock(textCursor().selectionStart());
    const RtfParaState p = paraStateOf(block.blockFormat());
    return index >= 0 && index < p.tabs.size() ? p.tabs[index] : 0;
}

void RichTextBox::SetSelTabs(int index, int twips)
{
    if (index < 0 || index >= MaxTabStops)
        return;
    const int position = std::clamp(twips, 0, 31680);
    m_formatting->changeParagraphs([index, position](RtfParaState &p) {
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
    return m_model->file().load(path, type);
}

Status RichTextBox::startLoadFile(const QString &path, RichFileType type)
{
    return m_model->file().startLoad(path, type);
}

Status RichTextBox::SaveFile(const QString &path, RichFileType type)
{
    return m_model->file().save(path, type);
}

bool RichTextBox::isLoading() const
{
    return m_model->file().isLoading();
}

bool RichTextBox::isReadingFile() const
{
    return m_model->file().isReadingFile();
}

// ---- lines, lengths, search ----

int RichTextBox::GetLineFromChar(int position) const
{
    return m_model->lineOf(position);
}

int RichTextBox::lineCount() const
{
    return m_model->lineCount();
}

int RichTextBox::textLength(bool bytes) const
{
    return bytes ? static_cast<int>(toWindows1252(Text()).size()) : m_model->length();
}

int RichTextBox::findText(const QString &find, int cpMin, int cpMax, unsigned flags) const
{
    return m_model->find(find, cpMin, cpMax, flags);
}

int RichTextBox::lineIndex(int line) const
{
    if (line == -1)
        line = GetLineFromChar(SelStart());
    const auto span = m_model->lineSpan(line);
    return span ? span->first : -1;
}

int RichTextBox::lineLength(int position) const
{
    const auto span = m_model->lineSpan(GetLineFromChar(position));
    return span ? span->second - span->first : 0;
}

// ---- edits ----

ReplaceRequest RichTextBox::replaceRequest(const QString &find, const QString &replacement, int cpMin, int cpMax,
    unsigned flags, const std::function<bool()> &stop, const std::function<void()> &beforeEach)
{
    ReplaceRequest request {find, replacement, cpMin, cpMax, flags, stop, {}, {}};
    if (beforeEach) {
        request.beforeEach = [this, beforeEach](const QTextCursor &match) {
            setTextCursor(match);
            beforeEach();
        };
    }
    return request;
}

ReplaceResult RichTextBox::replaceMatches(const QString &find, const QString &replacement, int cpMin, int cpMax,
    unsigned flags, const std::function<bool()> &stop, const std::function<void()> &beforeEach)
{
    QTextCursor caret = textCursor();
    const ReplaceResult result = m_model->edits().replaceMatches(
        caret, replaceRequest(find, replacement, cpMin, cpMax, flags, stop, beforeEach));
    if (result.count > 0)
        setTextCursor(caret);
    return result;
}

bool RichTextBox::startReplaceMatches(const QString &find, const QString &replacement, int cpMin, int cpMax,
    unsigned flags, const std::function<bool()> &stop, const std::function<void()> &beforeEach,
    const std::function<void(ReplaceResult)> &ended)
{
    if (isLoading())
        return false;
    ReplaceRequest request = replaceRequest(find, replacement, cpMin, cpMax, flags, stop, beforeEach);
    request.ended = [this, ended](ReplaceResult result, int caretAt) {
        if (result.count > 0 && caretAt >= 0)
            placeWhenLaidOut(m_model->userPosition(caretAt));
        if (ended)
            ended(result);
    };
    return m_model->edits().startReplaceMatches(request);
}

bool RichTextBox::isEditingInSteps() const
{
    return m_model->editSteps().isRunning();
}

void RichTextBox::deleteWord(bool previous)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    m_model->edits().deleteWord(cursor, previous);
    setTextCursor(cursor);
}

void RichTextBox::cutToClipboard()
{
    QTextCursor cursor = textCursor();
    if (isReadOnly() || !cursor.hasSelection() || m_model->edits().touchesProtected(cursor))
        return;
    copy();
    m_model->edits().removeSelection(cursor, UndoName::Cut);
    setTextCursor(cursor);
}

void RichTextBox::deleteSelection()
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    m_model->edits().removeSelection(cursor, UndoName::Delete);
    setTextCursor(cursor);
}

bool RichTextBox::moveSelectionTo(int position)
{
    QTextCursor cursor = textCursor();
    if (isReadOnly() || !m_model->edits().moveSelection(cursor, m_model->documentPosition(position)))
        return false;
    setTextCursor(cursor);
    return true;
}

void RichTextBox::moveToParagraph(bool previous, bool extend)
{
    QTextCursor cursor = textCursor();
    const QTextCursor::MoveMode mode = extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if (previous)
        cursor.movePosition(cursor.atBlockStart() ? QTextCursor::PreviousBlock : QTextCursor::StartOfBlock, mode);
    else if (!cursor.movePosition(QTextCursor::NextBlock, mode))
        cursor.movePosition(QTextCursor::End, mode);
    placeCursor(cursor);
}

// ---- format records ----

ParaFormat2 RichTextBox::paraFormat(std::uint32_t mask) const
{
    return m_formatting->paraFormat(mask);
}

void RichTextBox::setParaFormat(const ParaFormat2 &format)
{
    m_formatting->setParaFormat(format);
}

CharFormat2 RichTextBox::charFormat(std::uint32_t mask) const
{
    return m_formatting->charFormat(mask);
}

void RichTextBox::setCharFormat(const CharFormat2 &format)
{
    m_formatting->setCharFormat(format);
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
        setLineWrapColumnOrWidth(RichTextPages::wrapWidth(lineWidthTwips));
        break;
    }
}

void RichTextBox::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
}

int RichTextBox::formatRange(QPainter *painter, const QRectF &pageTwips, int cpMin, bool render) const
{
    // a print job asks for its pages one after the other: the copy of the document laid out for them is made once
    const RichTextPages &pages = m_model->pages(pageTwips.width());
    // the job ends with the last page that can be printed
    const int end = m_model->length();
    const auto page = pages.pageFrom(m_model->documentPosition(cpMin, true), pageTwips.height());
    if (!page)
        return end;
    if (render && painter)
        pages.draw(*painter, pageTwips, *page);
    return page->next >= pages.endPosition() ? end : m_model->userPosition(page->next);
}

bool RichTextBox::prepareFormatRange(double pageWidthTwips, QDeadlineTimer deadline, double *share) const
{
    return m_model->preparePages(pageWidthTwips, deadline, share);
}

void RichTextBox::endFormatRange() const
{
    m_model->dropPages();
}

// ---- undo ----

int RichTextBox::undoName() const
{
    return m_model->undoNames().undoName();
}

int RichTextBox::redoName() const
{
    return m_model->undoNames().redoName();
}

void RichTextBox::undoEdit()
{
    undoOrRedo(true);
}

void RichTextBox::redoEdit()
{
    undoOrRedo(false);
}

void RichTextBox::undoOrRedo(bool undo)
{
    // an edit in steps is one undo step once it is whole: nothing is taken back from the middle of it
    if (isEditingInSteps())
        return;
    const UndoNames &names = m_model->undoNames();
    const bool keepSelection = undo ? names.undoKeepsSelection() : names.redoKeepsSelection();
    const QTextCursor before = textCursor();
    const int anchor = m_model->userPosition(before.anchor());
    const int position = m_model->userPosition(before.position());
    if (undo)
        QTextEdit::undo();
    else
        QTextEdit::redo();
    // Qt puts the caret where the step began or ended; a change of formats leaves the text, and the selection, as
    // they were
    if (keepSelection)
        placeCursor(cursorAt(anchor, position));
}

// ---- links ----

void RichTextBox::setAutoUrlDetect(bool on)
{
    m_autoUrl = on;
}

std::optional<std::pair<int, int>> RichTextBox::linkAt(int position) const
{
    if (const auto field = fieldLinkAt(*document(), m_model->documentPosition(position, true)))
        return std::pair {m_model->userPosition(field->first), m_model->userPosition(field->second)};
    if (!m_autoUrl)
        return std::nullopt;
    return addressAt(Text(), position);
}

QString RichTextBox::linkTargetAt(int position) const
{
    if (const QString target = fieldLinkTarget(*document(), m_model->documentPosition(position, true));
        !target.isEmpty())
        return target;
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

void RichTextBox::toggleSuperscript()
{
    m_formatting->toggleVerticalPosition(VerticalPos::Super);
}

void RichTextBox::toggleSubscript()
{
    m_formatting->toggleVerticalPosition(VerticalPos::Sub);
}

void RichTextBox::toggleAllCaps()
{
    m_formatting->toggleAllCaps();
}

void RichTextBox::cycleBulletStyle()
{
    m_formatting->cycleBulletStyle();
}

void RichTextBox::keyPressEvent(QKeyEvent *event)
{
    if (movingToEnd()) {
        m_keysAhead.emplace_back(static_cast<QKeyEvent *>(event->clone()));
        event->accept();
        return;
    }
    if ((isLoading() || isEditingInSteps()) && wouldEdit(*event))
        emit editRefusedWhileLoading();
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
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        if (!isReadOnly())
            undoOrRedo(event->matches(QKeySequence::Undo));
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
            QTextCursor cursor = textCursor();
            m_model->edits().replaceSelection(
                cursor, keyAscii == 13 ? QStringLiteral("\n") : QString(QChar(keyAscii)), UndoName::Typing);
            setTextCursor(cursor);
            event->accept();
            return;
        }
    }
    if (edits && !isReadOnly()) {
        RichTextEdits &modelEdits = m_model->edits();
        const bool deletes = keyCode == VirtualKeys::VK_BACK || keyCode == VirtualKeys::VK_DELETE;
        // a deletion takes the character the user sees beside the caret
        if (QTextCursor at = textCursor(); deletes && !at.hasSelection()) {
            const QTextCursor moved = modelEdits.deletionCaret(at, keyCode == VirtualKeys::VK_BACK);
            if (moved.position() != at.position())
                setTextCursor(moved);
            QTextCursor probe = textCursor();
            probe.movePosition(
                keyCode == VirtualKeys::VK_BACK ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter,
                QTextCursor::KeepAnchor);
            if (modelEdits.touchesProtected(probe)) {
                event->accept();
                return;
            }
        } else if (modelEdits.touchesProtected(textCursor())) {
            event->accept();
            return;
        }
        if (printable && !modelEdits.mayInsert(textCursor(), 1)) {
            event->accept();
            return;
        }
    }
    if (ctrl && keyCode == 'X' && !withShift && !(shift & VirtualKeys::ShiftMaskAlt)) {
        cutToClipboard();
        event->accept();
        return;
    }
    // Qt would lay the whole document out at once to show its end: the caret goes there once the layout in steps
    // has come that far, and the window answers meanwhile
    const bool toEnd = event->matches(QKeySequence::MoveToEndOfDocument);
    if (toEnd || event->matches(QKeySequence::SelectEndOfDocument)) {
        moveToEnd(!toEnd);
        event->accept();
        return;
    }
    UndoNames &names = m_model->undoNames();
    names.setPending(printable                                                       ? UndoName::Typing
            : (keyCode == VirtualKeys::VK_BACK || keyCode == VirtualKeys::VK_DELETE) ? UndoName::Delete
                                                                                     : UndoName::Unknown);
    QTextEdit::keyPressEvent(event);
    names.setPending(UndoName::Unknown);
}

void RichTextBox::moveToEnd(bool extend)
{
    if (m_model->layout().hasReached(document()->characterCount() - 1) && !isLoading()) {
        QTextCursor cursor = textCursor();
        cursor.movePosition(QTextCursor::End, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        placeCursor(cursor);
        return;
    }
    moveToEndWhenLaidOut(extend);
}

void RichTextBox::moveToEndWhenLaidOut(bool extend)
{
    m_model->layout().reachEnd([this, extend] {
        // the text of a load under way is not whole yet, nor may the keys held change it
        if (isLoading()) {
            m_toEndAfterLoad = extend;
            return;
        }
        QTextCursor cursor = textCursor();
        cursor.movePosition(QTextCursor::End, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        placeCursor(cursor);
        replayKeysAhead();
    });
}

bool RichTextBox::movingToEnd() const
{
    return m_model->layout().isReaching() || m_toEndAfterLoad;
}

void RichTextBox::replayKeysAhead()
{
    while (!m_keysAhead.empty() && !movingToEnd()) {
        const std::unique_ptr<QKeyEvent> key = std::move(m_keysAhead.front());
        m_keysAhead.pop_front();
        keyPressEvent(key.get());
    }
}

void RichTextBox::keyReleaseEvent(QKeyEvent *event)
{
    int keyCode = VirtualKeys::FromQtKey(event->key());
    emit KeyUp(keyCode, VirtualKeys::ShiftMask(event->modifiers()));
    QTextEdit::keyReleaseEvent(event);
}

void RichTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const RichTextEdits &edits = m_model->edits();
    if (!event->commitString().isEmpty()
        && (edits.touchesProtected(textCursor())
            || !edits.mayInsert(textCursor(), static_cast<int>(event->commitString().size())))) {
        event->accept();
        return;
    }
    UndoNames &names = m_model->undoNames();
    names.setPending(UndoName::Typing);
    QTextEdit::inputMethodEvent(event);
    names.setPending(UndoName::Unknown);
}

void RichTextBox::mousePressEvent(QMouseEvent *event)
{
    // a click gives up a wait to go to the end: the keys typed meanwhile land where the caret stood
    m_model->layout().stopReaching();
    m_toEndAfterLoad.reset();
    replayKeysAhead();
    const QPointF p = event->position();
    // a press inside the selection may start a drag of it (as Qt decides); protected text must not move away
    const QTextCursor selection = textCursor();
    const int at = cursorForPosition(p.toPoint()).position();
    m_guardDrag = event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)
        && selection.hasSelection() && at >= selection.selectionStart() && at <= selection.selectionEnd()
        && m_model->edits().touchesProtected(selection);
    emit MouseDown(VirtualKeys::Buttons(event->button()), VirtualKeys::ShiftMask(event->modifiers()), twipsOf(p.x()), twipsOf(p.y()));
    if (const auto link = linkAt(m_model->userPosition(cursorForPosition(p.toPoint()).position()));
        link && event->button() == Qt::LeftButton)
        emit LinkEvent(WM::LBUTTONDOWN, link->first, link->second);
    QTextEdit::mousePressEvent(event);
}

void RichTextBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    emit MouseMove(VirtualKeys::Buttons(event->buttons()), VirtualKeys::ShiftMask(event->modifiers()), twipsOf(p.x()), twipsOf(p.y()));
    const auto link = linkAt(m_model->userPosition(cursorForPosition(p.toPoint()).position()));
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
    if (const auto link = linkAt(m_model->userPosition(cursorForPosition(p.toPoint()).position()));
        link && event->button() == Qt::LeftButton)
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
    // Qt's Cut and Delete change the document directly; these go through the protection check instead, and Undo
    // and Redo keep the selection over a change of formats
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-cut")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::cutToClipboard);
        } else if (action->objectName() == QLatin1String("edit-delete")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::deleteSelection);
        } else if (action->objectName() == QLatin1String("edit-undo")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::undoEdit);
        } else if (action->objectName() == QLatin1String("edit-redo")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &RichTextBox::redoEdit);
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
    if (event->isAccepted() && m_model->edits().rangeTouchesProtected(position, position))
        event->ignore();
}

void RichTextBox::dropEvent(QDropEvent *event)
{
    const int position = cursorForPosition(event->position().toPoint()).position();
    const bool own = event->source() == viewport() || event->source() == this;
    if (!isReadOnly() && own && event->dropAction() == Qt::MoveAction) {
        // a move within the box is done here, so that it is refused whole when protected text is involved
        endDropFeedback();
        if (moveSelectionTo(m_model->userPosition(position))) {
            event->accept();
        } else {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
        }
        return;
    }
    if (!isReadOnly() && m_model->edits().rangeTouchesProtected(position, position)) {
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
    return m_clipboard->selectionData(textCursor());
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    return RichTextClipboard::canPaste(*source);
}

void RichTextBox::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    // a long paste goes in in steps, as a load does: the caret goes after it once it is in and laid out that far
    const bool inSteps = m_clipboard->paste(*source, cursor, [this](const QTextCursor &end) {
        const int position = m_model->userPosition(end.position());
        placeWhenLaidOut(position);
    });
    if (!inSteps)
        setTextCursor(cursor);
    // a paste in steps that is in already has told its end
    m_pasting = inSteps && isEditingInSteps();
}

void RichTextBox::placeWhenLaidOut(int position)
{
    LayoutSteps &layout = m_model->layout();
    if (layout.hasReached(m_model->documentPosition(position))) {
        placeCursor(cursorAt(position, position));
        return;
    }
    // the layout in steps comes that far first, and the keys typed meanwhile follow the caret; a caret put elsewhere
    // meanwhile (new content, a selection made by a command) stays there
    const QTextCursor waiting = textCursor();
    layout.reachEnd(
        [this, position, anchor = waiting.anchor(), at = waiting.position(), content = m_contentReplacements] {
            const QTextCursor now = textCursor();
            if (now.anchor() == anchor && now.position() == at && content == m_contentReplacements)
                placeCursor(cursorAt(position, position));
            replayKeysAhead();
        });
}

} // namespace qel
