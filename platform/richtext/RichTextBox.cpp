#include "platform/richtext/RichTextBox.h"

#include "platform/core/TextCodec.h"
#include "platform/core/Twips.h"
#include "platform/richtext/EditSteps.h"
#include "platform/richtext/KeptParagraphs.h"
#include "platform/richtext/LayoutSteps.h"
#include "platform/richtext/RichTextClipboard.h"
#include "platform/richtext/RichTextDecorations.h"
#include "platform/richtext/RichTextLayout.h"
#include "platform/richtext/RichTextPages.h"
#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/TallScrollRange.h"
#include "platform/richtext/TextLinks.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextTable>
#include <algorithm>
#include <utility>

namespace qel {

RichTextBox::RichTextBox(QWidget *parent)
    : RichTextBox(*new RichDocument, parent)
{
    // the box's own document goes with it
    m_model->setParent(this);
}

RichTextBox::RichTextBox(RichDocument &model, QWidget *parent)
    : QTextEdit(parent)
    , m_model(&model)
{
    setDocument(&m_model->textDocument());
    new TallScrollRange(*this);
    setTabChangesFocus(false);
    setAcceptRichText(true);
    setCurrentCharFormat(charFormatOf(RtfCharState()));

    m_clipboard = new RichTextClipboard(*m_model);
    m_keptWhileLoading = std::make_unique<KeptParagraphs>(*document());
    RichTextFile &file = m_model->file();
    // after a step of a load, the keys kept for the text it read go in, before the step is told
    connect(&file, &RichTextFile::loadProgress, this, [this] {
        if (m_loading)
            typeKeysAheadWhileLoading();
    });
    connect(&file, &RichTextFile::loadProgress, this, &RichTextBox::loadProgress);
    connect(&file, &RichTextFile::loadFinished, this, &RichTextBox::loadFinished);
    connect(&file, &RichTextFile::loadStopped, this, &RichTextBox::loadStopped);
    const auto toEndAfterLoad = [this] {
        if (const std::optional<bool> extend = std::exchange(m_toEndAfterLoad, std::nullopt))
            moveToEndWhenLaidOut(*extend);
    };
    connect(&file, &RichTextFile::loadFinished, this, toEndAfterLoad);
    connect(&file, &RichTextFile::loadStopped, this, toEndAfterLoad);
    // the keys typed while the text came in go into it now, those typed into it once its lists have their room
    connect(&file, &RichTextFile::loadFinished, this, &RichTextBox::fitFileListsThenTypeAgain);
    connect(&file, &RichTextFile::loadStopped, this, &RichTextBox::fitFileListsThenTypeAgain);
    connect(&file, &RichTextFile::loadFinished, this, &RichTextBox::replayKeysAhead);
    connect(&file, &RichTextFile::loadStopped, this, &RichTextBox::replayKeysAhead);
    // a load or an edit in steps takes no edits; the box is read-only meanwhile, and as it was afterwards
    connect(&file, &RichTextFile::loadingChanged, this, [this](bool loading) {
        if (!loading)
            fitFileListsAfterLoad();
        m_loading = loading;
        takeEditsWhenIdle();
    });
    followEditSteps();
    followLayoutHold();
    followLoadSteps();
    connect(m_model, &RichDocument::contentReplaced, this, [this] {
        ++m_contentReplacements;
        m_caretKept.reset();
        // keys typed into a content that is gone are not typed again into the new one
        m_fittingFileLists = false;
        m_typedWhileLoading.clear();
        m_keptWhileLoading->clear();
        std::erase_if(m_keysAhead, [](const KeyAhead &ahead) { return ahead.caret.has_value(); });
        setTextCursor(QTextCursor(document()));
    });
    connect(m_model, &RichDocument::hiddenParagraphsChanged, this, [this](int hidden) {
        keepCaretShown();
        emit hiddenParagraphsChanged(hidden);
    });
    // a copy in steps copies the text as it stood: a command that changes it before it is copied ends the copy
    connect(m_model, &RichDocument::contentChanged, this, [this](int, int removed, int added) {
        if (m_copyHolds && (removed != 0 || added != 0) && !isReadingFile())
            stopCopy();
    });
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
    const bool busy = m_loading || m_editingInSteps || m_copyHolds || m_saveHolds || m_fittingFileLists;
    if (busy && !m_busy)
        m_readOnlyBeforeBusy = isReadOnly();
    m_busy = busy;
    setReadOnly(busy || m_readOnlyBeforeBusy);
    // while a file comes in, the caret moves over what has come, as in any text that cannot be changed yet
    if (m_loading || m_fittingFileLists)
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
}

void RichTextBox::followEditSteps()
{
    EditSteps &steps = m_model->editSteps();
    connect(&steps, &EditSteps::runningChanged, this, [this](bool running) {
        m_editingInSteps = running;
        takeEditsWhenIdle();
        // the selection a removal in steps shrank run by run is told once, as it ends
        if (!running)
            selectionChanged();
    });
    // an edit shown at the end is laid out again from the top: the caret waits at the start, where nothing needs to
    // be laid out to show it, until the edit puts it where it ends
    connect(&steps, &EditSteps::delivering, this, [this] { setTextCursor(QTextCursor(document())); });
    connect(&steps, &EditSteps::progress, this, [this](int percent) {
        if (m_pasting)
            emit pasteProgress(percent);
        else if (m_walk) {
            // text a step put back at the start pushed the caret's end along to its end, not laid out: the caret goes
            // back before anything that follows the selection (the ruler's indents) asks for the layout there
            if (textCursor().anchor() != 0 || textCursor().position() != 0)
                caretToTheStart();
            emit undoProgress(m_walk->isUndo(), percent);
        }
    });
    connect(&steps, &EditSteps::ended, this, [this](bool, bool changed) {
        if (changed)
            emit Change();
        if (std::exchange(m_pasting, false))
            emit pasteEnded();
        // the keys typed while it went in take effect now, after it
        replayKeysAhead();
    });
}

void RichTextBox::followLayoutHold()
{
    // While the model's layout is held, what it has laid out is not the text (a load or an edit in steps is taken
    // in, the text is built or copied): the box keeps the picture it shows and draws nothing from the layout, and
    // draws again once the layout is released.
    m_layout = qobject_cast<RichTextLayout *>(document()->documentLayout());
    if (!m_layout)
        return;
    connect(m_layout, &RichTextLayout::heldChanged, this, [this](bool held) {
        // a hold ended under which nothing changed (the print copy) leaves the picture as it is: what changed
        // under it is drawn anew by the layout starting over
        viewport()->setAttribute(Qt::WA_UpdatesDisabled, held);
    });
    if (m_layout->isHeld())
        viewport()->setAttribute(Qt::WA_UpdatesDisabled, true);
}

void RichTextBox::followLoadSteps()
{
    // The caret is not pushed on by the text that comes in where it stands (at the start, when the first step ended
    // inside the first run of text): it goes back at the end of the load, while the layout is held and lays out
    // nothing for it, unless the user has moved it meanwhile.
    RichTextFile &file = m_model->file();
    const auto caretPlace = [this] {
        const QTextCursor caret = textCursor();
        return CaretPlace {anchorOf(caret), positionOf(caret)};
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
        caret.setPosition(kept->first.value());
        caret.setPosition(kept->second.value(), QTextCursor::KeepAnchor);
        setTextCursor(caret);
    });
}

void RichTextBox::keepCaretShown()
{
    if (m_caretQuiet || m_editingInSteps)
        return;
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
    const int shownEnd = m_model->documentPosition(m_model->shownLength()).value();
    if (cursor.anchor() > shownEnd || cursor.position() > shownEnd) {
        const int anchor = std::min(cursor.anchor(), shownEnd);
        cursor.setPosition(anchor);
        cursor.setPosition(std::min(cursor.position(), shownEnd), QTextCursor::KeepAnchor);
    }
    m_model->layout().reach(std::max(anchorOf(cursor), positionOf(cursor)));
    setTextCursor(cursor);
}

void RichTextBox::selectionChanged()
{
    if (m_caretQuiet || m_editingInSteps)
        return;
    typeBesideMarkersAsTheirText();
    const int start = SelStart();
    const int length = SelLength();
    if (start == m_lastSelStart && length == m_lastSelLength)
        return;
    m_lastSelStart = start;
    m_lastSelLength = length;
    emit SelChange();
}

void RichTextBox::typeBesideMarkersAsTheirText()
{
    const QTextCursor caret = textCursor();
    if (caret.hasSelection() || caret.charFormat().objectType() != MarkerObjectType)
        return;
    setCurrentCharFormat(m_model->edits().caretFormat(caret));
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
    // the selection's RTF holds whole table rows, so setting it replaces those rows
    const int start = SelStart();
    const auto [from, to] = m_model->wholeTableRows(start, start + SelLength());
    QTextCursor cursor = cursorAt(from, to);
    m_model->insertRtf(cursor, rtf);
    setTextCursor(cursor);
}

// ---- selection ----

int RichTextBox::SelStart() const
{
    return m_model->userPosition(startOf(textCursor()));
}

void RichTextBox::SetSelStart(int position)
{
    placeCursor(cursorAt(position, position));
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return m_model->userPosition(endOf(cursor)) - m_model->userPosition(startOf(cursor));
}

void RichTextBox::SetSelLength(int length)
{
    const int start = SelStart();
    placeCursor(cursorAt(start, start + std::max(length, 0)));
}

void RichTextBox::selectRange(int anchor, int position)
{
    placeCursor(cursorAt(anchor, position));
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

// ---- files ----

Status RichTextBox::LoadFile(const QString &path, RichFileType type)
{
    stopSave();
    return m_model->file().load(path, type);
}

Status RichTextBox::startLoadFile(const QString &path, RichFileType type)
{
    stopSave();
    return m_model->file().startLoad(path, type);
}

Status RichTextBox::SaveFile(const QString &path, RichFileType type)
{
    // the file gets the document as it is now, not as a save in steps copied it
    stopSave();
    return m_model->file().save(path, type);
}

void RichTextBox::startSaveFile(const QString &path, RichFileType type)
{
    stopSave();
    auto *save = new DocumentSave(*m_model, path, type);
    save->setParent(this);
    m_save = save;
    // the text waits to be read, then takes edits again while the worker stores the file
    m_saveHolds = true;
    takeEditsWhenIdle();
    connect(save, &DocumentSave::progress, this, [this, save](int percent) {
        if (m_save == save)
            emit saveProgress(percent);
    });
    connect(save, &DocumentSave::read, this, [this, save] {
        if (m_save != save)
            return;
        m_saveHolds = false;
        takeEditsWhenIdle();
        replayKeysAhead();
    });
    // a save stopped by a new one ends in its own time: each save started is told ended once
    connect(save, &DocumentSave::finished, this, [this, save] {
        save->deleteLater();
        if (m_save == save) {
            m_save = nullptr;
            m_saveHolds = false;
            takeEditsWhenIdle();
        }
        emit saveEnded(save->outcome());
        replayKeysAhead();
    });
    save->start();
}

void RichTextBox::stopSave()
{
    if (m_save)
        m_save->stop();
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

TextMatch RichTextBox::findMatch(const QString &find, int cpMin, int cpMax, unsigned flags) const
{
    return m_model->findMatch(find, cpMin, cpMax, flags);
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

// ---- links ----

void RichTextBox::setAutoUrlDetect(bool on)
{
    m_autoUrl = on;
}

std::optional<std::pair<int, int>> RichTextBox::linkAt(int position) const
{
    return m_model->linkAt(position, m_autoUrl);
}

QString RichTextBox::linkTargetAt(int position) const
{
    return m_model->linkTargetAt(position, m_autoUrl);
}

std::optional<int> RichTextBox::characterUnder(const QPoint &viewportPoint) const
{
    return m_model->characterUnder(
        QPointF(viewportPoint) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

QRect RichTextBox::caretRectAt(int position) const
{
    return cursorRect(cursorAt(position, position));
}

// ---- events ----

void RichTextBox::paintEvent(QPaintEvent *event)
{
    // a picture asked for while the layout is held (a grab) shows the page without text, never text half laid out
    if (m_layout && m_layout->isHeld())
        return;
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