/*
 * Shows the floating Document Info window and fills its figures for the active document or its
 * selection. createControls lays out a caption and a value label for each figure, and
 * cboRange_Click builds a list of Figure steps for the chosen range. startCount then works through
 * the list one timer turn at a time: runNext writes one figure, marks the next with "Counting..."
 * and schedules it. m_run tells the current count from a stale one, m_next marks how far it has
 * got, and m_characters carries the character figure to the figures after it.
 */
#include "penwhistle/dialogs/frmWordCount.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/dialogs/DocumentStatistics.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/TextSearch.h"
#include "platform/shell/KeyState.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace penwhistle {

namespace {

constexpr int WordCountFormWidth = 3000;
constexpr int WordCountFormHeight = 2910;
constexpr int ValueLeft = 1568;
constexpr int CaptionRight = 1508;
constexpr int LabelHeight = 195;
constexpr int RangeDocument = 0;
constexpr int RangeSelection = 1;
const QString NoBreakSpace = QString(QChar(0x00A0));

} // namespace

frmWordCount::frmWordCount(modMain &core, FrameServices &frame, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("frmWordCount"));
    createControls();
    qel::closeOnEscape(this);
    connect(cboRange, &QComboBox::activated, this, &frmWordCount::cboRange_Click);
}

frmWordCount *frmWordCount::showFor(modMain &core, FrameServices &frame)
{
    // documentForDialog gives nothing when no document is open, and then no window is made.
    if (!documentForDialog(core, frame))
        return nullptr;
    QWidget *owner = frame.frameWidget();
    if (auto *open = ownedWindow<frmWordCount>(owner)) {
        qel::showOrRaise(open);
        return open;
    }
    // WA_DeleteOnClose frees the window when it closes, so the next call to showFor makes a fresh
    // one.
    auto *window = new frmWordCount(core, frame, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    centreOnOwner(window, owner);
    // a tool window is not given the keyboard when it shows: it takes it, so that Esc closes it at once
    qel::showOrRaise(window);
    // Form_Load runs only after the window is shown, so the first figure is counted with the
    // window already on screen.
    window->Form_Load();
    return window;
}

void frmWordCount::createControls()
{
    setWindowTitle(QStringLiteral("Document Info"));
    dressDialog(*this);
    QFont font = this->font();
    setFixedSize(qel::twipsToPixels(WordCountFormWidth), qel::twipsToPixels(WordCountFormHeight));

    // A negative left places the caption flush right against CaptionRight. For example, a caption
    // 600 twips wide gets left = 1508 - 600 = 908.
    const auto caption = [this](const QString &name, const QString &text, int left, int top) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int width = qel::pixelsToTwips(label->sizeHint().width());
        qel::placeTwips(label, {left < 0 ? CaptionRight - width : left, top, width, LabelHeight});
        return label;
    };
    // Each value starts at ValueLeft and is 3000 - 1568 - 120 = 1312 twips wide.
    const auto value = [this](const QString &name, int top) {
        auto *label = new QLabel(QStringLiteral("0"), this);
        label->setObjectName(name);
        qel::placeTwips(label, {ValueLeft, top, WordCountFormWidth - ValueLeft - 120, LabelHeight});
        return label;
    };

    Label2 = caption(QStringLiteral("Label2"), QStringLiteral("Range:"), 323, 390);
    cboRange = new QComboBox(this);
    cboRange->setObjectName(QStringLiteral("cboRange"));
    cboRange->addItems({QStringLiteral("Document"), QStringLiteral("Selection")});
    qel::placeTwips(cboRange, {923, 330, 1755, 315});
    qel::labelField(Label2, cboRange);

    // The captions skip index 4, so lblLeft[4] stays null and tops[4] is never read.
    const std::pair<int, const char *> captions[] = {{0, "Words:"}, {1, "Pages:"}, {2, "Lines:"}, {3, "Paragraphs:"},
        {5, "Characters:"}, {6, "Characters:"}, {7, "(no spaces)"}};
    const int tops[] = {795, 1080, 1365, 1635, 0, 1920, 2190, 2415};
    for (const auto &[index, text] : captions)
        lblLeft[index]
            = caption(qel::arrayName(QStringLiteral("lblLeft"), index), QString::fromLatin1(text), -1, tops[index]);
    QFont small = font;
    small.setPointSizeF(6.75);
    lblLeft[7]->setFont(small);
    // The smaller font changes the caption's size hint, so its width is measured again and it is
    // placed again against CaptionRight.
    const int width = qel::pixelsToTwips(lblLeft[7]->sizeHint().width());
    qel::placeTwips(lblLeft[7], {CaptionRight - width, tops[7], width, LabelHeight});

    lblWords = value(QStringLiteral("lblWords"), tops[0]);
    lblPages = value(QStringLiteral("lblPages"), tops[1]);
    lblLines = value(QStringLiteral("lblLines"), tops[2]);
    lblParagraphs = value(QStringLiteral("lblParagraphs"), tops[3]);
    lblCharacters[0] = value(qel::arrayName(QStringLiteral("lblCharacters"), 0), tops[5]);
    lblCharacters[1] = value(qel::arrayName(QStringLiteral("lblCharacters"), 1), tops[6]);
}

void frmWordCount::Form_Load()
{
    const DocumentWindow *document = m_frame.ActiveForm();
    const bool selected = document && document->rtfText && document->rtfText->SelLength() > 0;
    cboRange->setCurrentIndex(selected ? RangeSelection : RangeDocument);
    cboRange_Click();
}

void frmWordCount::cboRange_Click()
{
    DocumentWindow *document = m_frame.ActiveForm();
    m_box = document ? document->rtfText : nullptr;
    // Selection with nothing selected falls back to Document. When there is no box, the choice is
    // kept and the first figure then ends the count.
    if (cboRange->currentIndex() == RangeSelection && m_box && m_box->SelLength() == 0)
        cboRange->setCurrentIndex(RangeDocument);
    startCount(cboRange->currentIndex() == RangeSelection ? selectionFigures() : documentFigures());
}

frmWordCount::FigureValue frmWordCount::counted(std::function<int(qel::RichTextBox &)> count)
{
    // a document closed while the count runs leaves the figure as it was
    return [this, count = std::move(count)]() -> std::optional<QString> {
        if (!m_box)
            return std::nullopt;
        return QString::number(count(*m_box));
    };
}

// The order matters. The first character figure stores m_characters, and Pages and the no-spaces
// figure read it later. The first three figures never stop on Esc, so Esc can only stop the count
// before Words.
std::vector<frmWordCount::Figure> frmWordCount::documentFigures()
{
    return {
        {lblLines, false, counted([](qel::RichTextBox &box) { return GetLineCount(&box); })},
        {lblCharacters[0], false,
            counted([this](qel::RichTextBox &box) { return m_characters = qel::spelledLength(box.Text()); })},
        {lblPages, false, [this] { return std::optional<QString>(pagesText(m_characters)); }},
        {lblWords, true, counted([](qel::RichTextBox &box) { return CountWords(box.Text()); })},
        {lblCharacters[1], true,
            counted([this](qel::RichTextBox &box) {
                // The no-spaces figure is the character count minus the blanks and no-break spaces
                // in the box. For example, with m_characters at 5 and two blanks, it shows 3.
                return m_characters - CountMatches(box, QStringLiteral(" ")) - CountMatches(box, NoBreakSpace);
            })},
        {lblParagraphs, true, counted([](qel::RichTextBox &box) { return countParagraphs(box.TextRTF()); })},
    };
}

std::vector<frmWordCount::Figure> frmWordCount::selectionFigures()
{
    return {
        {lblLines, false,
            counted([](qel::RichTextBox &box) {
                const int start = box.SelStart();
                return box.GetLineFromChar(start + box.SelLength()) - box.GetLineFromChar(start) + 1;
            })},
        {lblCharacters[0], false,
            counted([this](qel::RichTextBox &box) { return m_characters = qel::spelledLength(box.SelText()); })},
        {lblPages, false, [this] { return std::optional<QString>(pagesText(m_characters)); }},
        {lblWords, true, counted([](qel::RichTextBox &box) { return CountWords(box.SelText()); })},
        {lblCharacters[1], true,
            counted([this](qel::RichTextBox &box) {
                const QString text = box.SelText();
                return m_characters - CountInString(text, QStringLiteral(" "), false)
                    - CountInString(text, NoBreakSpace, false);
            })},
        {lblParagraphs, true, counted([](qel::RichTextBox &box) { return countParagraphs(box.SelRTF()); })},
    };
}

void frmWordCount::startCount(std::vector<Figure> figures)
{
    ++m_run; // a count still under way for an earlier choice ends here
    m_steps = std::move(figures);
    m_next = 0;
    // The figures of the new count must not see the previous count's character figure.
    m_characters = 0;
    m_frame.setLblSimple(QStringLiteral("Generating information...Press and hold ESC to cancel"));
    if (m_steps.empty()) {
        // An empty list still ends the count, which clears the status line that was just set.
        finishCount();
        return;
    }
    m_steps.front().label->setText(QStringLiteral("Counting..."));
    scheduleNext();
}

void frmWordCount::scheduleNext()
{
    const unsigned run = m_run;
    // each figure gets its own turn of the event loop: the window repaints and Esc can be seen in between
    QTimer::singleShot(0, this, [this, run] { runNext(run); });
}

void frmWordCount::runNext(unsigned run)
{
    // A callback from an earlier run, or one arriving after finishCount, does nothing.
    if (run != m_run || !counting())
        return;
    const Figure &figure = m_steps[m_next];
    const std::optional<QString> value = figure.value();
    if (!value) {
        // The count ends here. The current label keeps "Counting..." and the figures after it keep
        // their old text.
        finishCount();
        return;
    }
    figure.label->setText(*value);
    ++m_next;
    if (!counting()) {
        finishCount();
        return;
    }
    const Figure &next = m_steps[m_next];
    // Esc is read only between figures, and only before a figure that allows stopping, so it has
    // to be held down at that moment.
    if (next.stopsOnEscape && m_core.IsKeyDown(qel::VirtualKeys::VK_ESCAPE)) {
        finishCount();
        return;
    }
    next.label->setText(QStringLiteral("Counting..."));
    scheduleNext();
}

void frmWordCount::finishCount()
{
    // Setting m_next to the end of the list makes counting() false. Any callback still pending
    // then returns at once.
    m_next = m_steps.size();
    m_frame.setLblSimple(QString());
}

} // namespace penwhistle
