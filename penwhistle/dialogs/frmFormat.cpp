/*
 * A floating tool window that edits the paragraph and character format of the active document's
 * selection. It has six number boxes (left, right and hanging indent, space before and after,
 * character offset) and an editable line-spacing combo, each with a drawn picture beside it.
 * showFor reuses the window the frame owns, places it near the frame's top right and makes it
 * follow the active document. Form_Activate fills the boxes from the selection. Each box's change
 * rule checks and limits its number, then applies it to the rich text box. The m_filling and
 * m_applying flags keep filling and applying from triggering each other.
 */
#include "penwhistle/dialogs/frmFormat.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/StringIds.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogNumbers.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/document/DocumentWindow.h"
#include "penwhistle/document/modStructures.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/core/VirtualKeys.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace penwhistle {

namespace {

// The fixed client size in twips.
constexpr int FormatFormWidth = 3000;
constexpr int FormatFormHeight = 2400;
constexpr int FrameMargin = 60; // between the window's right edge and the frame's
// How far below the frame's bars (and the ruler) showFor places the window.
constexpr int ParagraphDrop = 1000;

constexpr int TwipsPerBoxUnit = 15; // offset and spacing boxes count in 1/96 inch
constexpr int TwentiethsPerLine = 20; // line spacing rule 5 counts in twentieths of a line
// The line spacing rules lineSpacingLines reads; SetLineSpacing only ever writes rule 5.
constexpr std::uint8_t RuleSingle = 0;
constexpr std::uint8_t RuleOneAndHalf = 1;
constexpr std::uint8_t RuleDouble = 2;
constexpr std::uint8_t RuleTwentieths = 5;

// what the rich text box takes, in twips; a box beyond it is brought back to the nearest value it takes
constexpr double IndentLimit = 31680;
// The character offset may also go down to the negative of this value.
constexpr double OffsetLimit = 32767;
constexpr double SpacingLimit = 31680;

// The Up and Down steps: 0.25 of the user's unit for indents, 1 for offset, 5 box units for
// spacing, and 0.5 lines for line spacing.
constexpr double IndentStep = 0.25;
constexpr double OffsetStep = 1;
constexpr double SpacingStep = 5;
constexpr float LineSpacingStep = 0.5F;
constexpr int SingleDigits = 7; // a single-precision number as general format writes it

// The combo's list entries; any other number may be typed.
const char *const LineSpacings[] = {"1", "1.5", "2", "3"};

enum class Glyph { LeftIndent, RightIndent, Hanging, SpaceBefore, SpaceAfter, LineSpacing, CharOffset };

// A small drawn picture for the labels beside the boxes: lines of text with the part the box changes marked.
QPixmap glyph(Glyph kind, int widthTwips, int heightTwips)
{
    // Works in pixels; the twips sizes are the label's own place.
    const int width = qel::twipsToPixels(widthTwips);
    const int height = qel::twipsToPixels(heightTwips);
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor text(96, 96, 96);
    const QColor mark(0, 0, 160);
    const auto line = [&](int x1, int y, int x2, const QColor &colour) {
        painter.setPen(colour);
        painter.drawLine(x1, y, x2, y);
    };
    switch (kind) {
    case Glyph::LeftIndent:
    case Glyph::RightIndent:
    case Glyph::Hanging: {
        const bool left = kind != Glyph::RightIndent;
        for (int y = 2; y < height; y += 3) {
            const bool first = y == 2;
            // Lines are drawn every 3 pixels from y 2. Hanging starts the first line at 3 and the
            // others at 8. Left indent starts every line at 8. Right indent starts at 0 and stops
            // 9 pixels short of the right edge, leaving room for its arrow.
            const int start = kind == Glyph::Hanging ? (first ? 3 : 8) : (left ? 8 : 0);
            line(start, y, left ? width - 1 : width - 9, text);
        }
        painter.setPen(mark);
        painter.setBrush(mark);
        const int x = left ? 1 : width - 6;
        const QPoint arrow[] = {{x, height / 2 - 3}, {x + 4, height / 2}, {x, height / 2 + 3}};
        painter.drawPolygon(arrow, 3);
        break;
    }
    case Glyph::SpaceBefore:
    case Glyph::SpaceAfter: {
        const bool before = kind == Glyph::SpaceBefore;
        // Three text lines at the bottom for space before, or at the top for space after. A mark
        // line at x 3 stands for the space.
        for (int i = 0; i < 3; ++i)
            line(7, before ? height - 2 - 3 * i : 1 + 3 * i, width - 1, text);
        painter.setPen(mark);
        painter.drawLine(3, 0, 3, height - 1);
        break;
    }
    case Glyph::LineSpacing:
        for (int y = 1; y < height; y += 5)
            line(7, y, width - 1, text);
        painter.setPen(mark);
        painter.drawLine(3, 0, 3, height - 1);
        break;
    case Glyph::CharOffset:
        painter.setPen(text);
        // An "x" at the bottom left with a "2" raised at the top right stands for a shifted
        // character.
        painter.drawText(QRect(0, 0, width * 2 / 3, height), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("x"));
        painter.setPen(mark);
        painter.drawText(QRect(width / 2, 0, width / 2, height), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("2"));
        break;
    }
    return picture;
}

QString singleNumber(float value)
{
    // -0.0 compares equal to 0, so this assignment replaces it with positive zero.
    if (value == 0.0F)
        value = 0.0F; // no "-0"
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Seven significant digits hide float noise when the result goes through double. For example,
    // 0.1F widens to 0.100000001490116 but is written as 0.1.
    return locale.toString(static_cast<double>(value), 'g', SingleDigits);
}

// A whole number with a decimal point typed after it ("0.", "-1."), which the user is still typing.
bool endsInTypedPoint(const QString &text)
{
    // "3." gives true. "3.5." gives false because the rest already holds a point. "." alone gives
    // true, and its empty remainder is then skipped by txtFormat_Change.
    return text.endsWith(u'.') && !text.chopped(1).contains(u'.');
}

// The largest box value whose twips the rich text box takes, to two decimals.
double boxLimit(double limitTwips, double twipsPerUnit)
{
    // Flooring keeps value × unit within the limit. For example, 32767 / 15 = 2184.466…, which
    // becomes 2184.46, and 2184.46 × 15 = 32766.9 twips. With 1440 twips per unit, 31680 / 1440 =
    // 22 exactly.
    return std::floor(limitTwips / twipsPerUnit * 100.0) / 100.0;
}

} // namespace

QPoint floatingFormatPlace(int frameLeft, int frameTop, int frameWidth, int windowWidth, int barsHeight, int drop)
{
    // All values are in twips. For example, a frame at left 0 and 12000 wide with a 3000-wide
    // window gives x = 12000 − 3000 − 60 = 8940.
    return {frameLeft + frameWidth - windowWidth - FrameMargin, frameTop + barsHeight + drop};
}

void placeFloatingFormatWindow(QWidget *window, FrameServices &frame, int drop)
{
    if (!window)
        return;
    QWidget *owner = frame.frameWidget();
    // Without a frame widget, the window is centred on the screen instead.
    if (!owner) {
        qel::centreOnScreen(window);
        return;
    }
    int bars = frame.barsHeight();
    // The active document's ruler counts as part of the bars, so the window lands below the ruler.
    if (DocumentWindow *document = frame.ActiveForm())
        bars += document->rulerHeight();
    const QRect outer = owner->frameGeometry();
    const QPoint place = floatingFormatPlace(qel::pixelsToTwips(outer.left()), qel::pixelsToTwips(outer.top()),
        qel::pixelsToTwips(outer.width()), qel::pixelsToTwips(window->frameGeometry().width()),
        qel::pixelsToTwips(bars), drop);
    moveToScreenTwips(window, place.x(), place.y());
}

QString indentText(double units)
{
    // Rounds to hundredths. For example, 1000 twips / 1440 = 0.69444; times 100 that is 69.444,
    // which rounds to 69, shown as 0.69.
    return generalNumber(qel::vbRoundLong(units * 100.0) / 100.0);
}

std::optional<double> lineSpacingLines(std::uint8_t rule, std::int32_t spacing)
{
    switch (rule) {
    case RuleSingle:
        return 1.0;
    case RuleOneAndHalf:
        return 1.5;
    case RuleDouble:
        return 2.0;
    case RuleTwentieths:
        // For example, a spacing of 30 with rule 5 is 30 / 20 = 1.5 lines.
        return static_cast<double>(spacing) / TwentiethsPerLine;
    default:
        return std::nullopt; // at least or exactly so many twips
    }
}

frmFormat::frmFormat(modMain &core, FrameServices &frame, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("frmFormat"));
    createControls();
    qel::closeOnEscape(this);
    connectHandlers();
}

frmFormat *frmFormat::showFor(modMain &core, FrameServices &frame)
{
    // With no document there is no window.
    if (!documentForDialog(core, frame))
        return nullptr;
    QWidget *owner = frame.frameWidget();
    // One window per frame. If ownedWindow finds none, a new one is made and set to delete on
    // close, so a closed window is built again on the next call.
    auto *window = ownedWindow<frmFormat>(owner);
    if (!window) {
        window = new frmFormat(core, frame, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    placeFloatingFormatWindow(window, frame, ParagraphDrop);
    qel::showOrRaise(window);
    window->activateWindow();
    // Following is renewed on every call, so the window tracks whichever document is active at
    // that moment.
    window->follow(frame.ActiveForm());
    return window;
}

void frmFormat::follow(DocumentWindow *document)
{
    // Drops the previous document's connection so only one document refills the boxes; a null
    // document just refills now.
    disconnect(m_following);
    if (document)
        m_following = connect(document, &DocumentWindow::selectionSummaryChanged, this, &frmFormat::selectionMoved);
    Form_Activate();
}

void frmFormat::selectionMoved()
{
    // while the user works in this window, the selection changes only by what its boxes apply (a tool window
    // counts as active whenever its frame is, so the window that has the keyboard is asked)
    if (m_applying || QApplication::activeWindow() == this)
        return;
    Form_Activate();
}

void frmFormat::createControls()
{
    setWindowTitle(QStringLiteral("Paragraph and Character"));
    dressDialog(*this);
    setFixedSize(qel::twipsToPixels(FormatFormWidth), qel::twipsToPixels(FormatFormHeight));

    const std::array<qel::TwipsRect, 6> boxes = {{{533, 267, 795, 300}, {1958, 267, 795, 300}, {533, 649, 795, 300},
        {533, 1834, 795, 300}, {1958, 649, 795, 300}, {1958, 1024, 795, 300}}};
    // boxes[i] gives the place of txtFormat[i], so both lists must stay in the same index order.
    for (int i = 0; i < static_cast<int>(txtFormat.size()); ++i) {
        txtFormat[i] = new QLineEdit(this);
        txtFormat[i]->setObjectName(qel::arrayName(QStringLiteral("txtFormat"), i));
        qel::placeTwips(txtFormat[i], boxes[i]);
    }
    // The offset and spacing boxes start at 0. The indent boxes start empty until Form_Activate
    // fills them.
    for (const int i : {CharOffset, SpaceBefore, SpaceAfter})
        txtFormat[i]->setText(QStringLiteral("0"));
    txtFormat[CharOffset]->setToolTip(QStringLiteral("Character offset adjustment"));

    cboLineSpacing = new QComboBox(this);
    cboLineSpacing->setObjectName(QStringLiteral("cboLineSpacing"));
    // Editable, and NoInsert stops typed values from being added as list entries.
    cboLineSpacing->setEditable(true);
    cboLineSpacing->setInsertPolicy(QComboBox::NoInsert);
    for (const char *entry : LineSpacings)
        cboLineSpacing->addItem(QString::fromLatin1(entry));
    cboLineSpacing->setEditText(QStringLiteral("1"));
    qel::placeTwips(cboLineSpacing, {533, 1009, 810, 315});

    struct Picture
    {
        qel::TwipsRect place;
        Glyph kind;
        const char *tip;
    };
    const Picture pictures[] = {
        {{203, 327, 270, 180}, Glyph::LeftIndent, "Left Indent"},
        {{1643, 327, 270, 180}, Glyph::RightIndent, "Right Indent"},
        {{203, 702, 270, 180}, Glyph::Hanging, "Hanging/First line Indent"},
        {{1613, 709, 270, 165}, Glyph::SpaceBefore, "Add space before paragraph"},
        {{1613, 1084, 270, 165}, Glyph::SpaceAfter, "Add space after paragraph"},
    };
    const auto makePicture = [this](const QString &name, const qel::TwipsRect &place, Glyph kind, const char *tip) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setPixmap(glyph(kind, place.width, place.height));
        label->setToolTip(QString::fromLatin1(tip));
        qel::placeTwips(label, place);
        return label;
    };
    // pictures[i] is read for each imgFormat index, so pictures needs at least as many entries as
    // imgFormat.
    for (int i = 0; i < static_cast<int>(imgFormat.size()); ++i)
        imgFormat[i] = makePicture(
            qel::arrayName(QStringLiteral("imgFormat"), i), pictures[i].place, pictures[i].kind, pictures[i].tip);
    imgLineSpacing = makePicture(
        QStringLiteral("imgLineSpacing"), {203, 1054, 270, 180}, Glyph::LineSpacing, "Line Spacing (lines)");
    imgCharOffset = makePicture(
        QStringLiteral("imgCharOffset"), {263, 1864, 210, 195}, Glyph::CharOffset, "Character offset adjustment");
    // each box is named by what the picture beside it means
    for (int i = 0; i < static_cast<int>(imgFormat.size()); ++i)
        qel::labelField(imgFormat[i], boxOfPicture(i));
    qel::labelField(imgLineSpacing, cboLineSpacing);
    qel::labelField(imgCharOffset, txtFormat[CharOffset]);

    lnSeparator = new QFrame(this);
    lnSeparator->setObjectName(QStringLiteral("lnSeparator"));
    lnSeparator->setFrameShape(QFrame::NoFrame);
    lnSeparator->setAutoFillBackground(true);
    QPalette grey = lnSeparator->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    lnSeparator->setPalette(grey);
    // A one-pixel grey rule from 143 to 2858 twips. Each end is converted on its own, and +1
    // includes the last pixel.
    lnSeparator->setGeometry(
        qel::twipsToPixels(143), qel::twipsToPixels(1594), qel::twipsToPixels(2858) - qel::twipsToPixels(143) + 1, 1);
}

void frmFormat::connectHandlers()
{
    for (int i = 0; i < static_cast<int>(txtFormat.size()); ++i) {
        connect(txtFormat[i], &QLineEdit::textChanged, this, [this, i] { txtFormat_Change(i); });
        // The event filter lets Up and Down reach txtFormat_KeyDown before the box handles them.
        txtFormat[i]->installEventFilter(this);
    }
    connect(cboLineSpacing, &QComboBox::editTextChanged, this, &frmFormat::cboLineSpacing_Change);
    cboLineSpacing->installEventFilter(this);
    // Keys typed in an editable combo arrive at its line edit, so both are filtered.
    if (cboLineSpacing->lineEdit())
        cboLineSpacing->lineEdit()->installEventFilter(this);
    for (QLabel *picture : imgFormat)
        picture->installEventFilter(this);
    // imgCharOffset gets no filter, so clicks on it reach no handler here.
    imgLineSpacing->installEventFilter(this);
}

bool frmFormat::event(QEvent *event)
{
    // Each activation of this window refills the boxes from the current selection.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

bool frmFormat::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only Up and Down are turned into key codes; every other key passes through unchanged.
        const int code = key->key() == Qt::Key_Up ? qel::VirtualKeys::VK_UP : key->key() == Qt::Key_Down ? qel::VirtualKeys::VK_DOWN : 0;
        if (code == 0)
            return QWidget::eventFilter(watched, event);
        for (int i = 0; i < static_cast<int>(txtFormat.size()); ++i) {
            if (watched == txtFormat[i])
                return txtFormat_KeyDown(i, code);
        }
        if (watched == cboLineSpacing || watched == cboLineSpacing->lineEdit())
            return cboLineSpacing_KeyDown(code);
        return QWidget::eventFilter(watched, event);
    }
    // A left-button release counts as a click. A double click comes after a release, so the click
    // handler runs first.
    const bool click
        = type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    const bool doubleClick = type == QEvent::MouseButtonDblClick;
    if (!click && !doubleClick)
        return QWidget::eventFilter(watched, event);
    for (int i = 0; i < static_cast<int>(imgFormat.size()); ++i) {
        if (watched == imgFormat[i]) {
            click ? imgFormat_Click(i) : imgFormat_DblClick(i);
            return true;
        }
    }
    if (watched == imgLineSpacing) {
        click ? imgLineSpacing_Click() : imgLineSpacing_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

qel::RichTextBox *frmFormat::activeBox() const
{
    DocumentWindow *document = m_frame.ActiveForm();
    // Null when there is no active document, and every rule that changes the selection then does
    // nothing.
    return document ? document->rtfText : nullptr;
}

void frmFormat::Form_Activate()
{
    // the boxes show the document's values; their change rules must not write them back
    m_filling = true;
    qel::RichTextBox *box = activeBox();
    if (!box) {
        // With no document, the line spacing and spacing boxes show 0, while the indent and offset
        // boxes keep their text.
        cboLineSpacing->setEditText(QStringLiteral("0"));
        txtFormat[SpaceBefore]->setText(QStringLiteral("0"));
        txtFormat[SpaceAfter]->setText(QStringLiteral("0"));
        m_filling = false;
        return;
    }
    // Indent boxes count in the user's unit, g.iUnitTwips twips each, or TwipsPerInch when that is
    // not positive.
    const double unit = m_core.g.iUnitTwips > 0 ? m_core.g.iUnitTwips : qel::TwipsPerInch;

    // a selection whose paragraphs differ in a value leaves its box as it is
    const qel::ParaFormat2 lines = box->paraFormat(qel::Pfm::LineSpacing);
    if (lines.dwMask & qel::Pfm::LineSpacing) {
        if (const auto shown = lineSpacingLines(lines.bLineSpacingRule, lines.dyLineSpacing))
            cboLineSpacing->setEditText(generalNumber(*shown));
    }

    const std::pair<int, std::optional<int>> indents[] = {
        {LeftIndent, box->SelIndent()}, {RightIndent, box->SelRightIndent()}, {HangingIndent, box->SelHangingIndent()}};
    for (const auto &[index, twips] : indents) {
        // An empty value means the selected paragraphs differ, and that box keeps its text.
        if (twips)
            txtFormat[index]->setText(indentText(*twips / unit));
    }
    if (const auto offset = box->SelCharOffset())
        txtFormat[CharOffset]->setText(generalNumber(static_cast<double>(*offset) / TwipsPerBoxUnit));

    const qel::ParaFormat2 before = box->paraFormat(qel::Pfm::SpaceBefore);
    if (before.dwMask & qel::Pfm::SpaceBefore)
        txtFormat[SpaceBefore]->setText(generalNumber(static_cast<double>(before.dySpaceBefore) / TwipsPerBoxUnit));
    const qel::ParaFormat2 after = box->paraFormat(qel::Pfm::SpaceAfter);
    if (after.dwMask & qel::Pfm::SpaceAfter)
        txtFormat[SpaceAfter]->setText(generalNumber(static_cast<double>(after.dySpaceAfter) / TwipsPerBoxUnit));
    m_filling = false;
}

void frmFormat::txtFormat_Change(int Index)
{
    // Ignores changes made while Form_Activate fills the boxes, and all typing when no document is
    // active.
    if (m_filling || !activeBox())
        return;
    QLineEdit *edit = txtFormat[Index];
    const QString text = edit->text();
    // a point typed after a whole number stays while the user goes on typing, and the number before it applies
    const QString number = endsInTypedPoint(text) ? text.chopped(1) : text;
    if (number.trimmed().isEmpty() || number.trimmed() == QStringLiteral("-"))
        return; // nothing to apply yet; a lone minus is the start of a negative number
    const std::optional<double> value = numberIn(number);
    // Hanging indent and character offset may be negative; for every other box, a negative or
    // unparsable number is replaced with "0". That change runs this rule again and applies 0.
    const bool keepsNegative = Index == HangingIndent || Index == CharOffset;
    // the rich text box keeps no negative space after a paragraph, so box 5 goes to 0 like box 4
    if (!value || (*value < 0 && !keepsNegative)) {
        edit->setText(QStringLiteral("0"));
        // The cursor goes after the 0 so typing continues from there.
        edit->setCursorPosition(1);
        return;
    }
    applyBox(Index, *value);
}

void frmFormat::applyBox(int index, double value)
{
    qel::RichTextBox *box = activeBox();
    if (!box)
        return;
    const double unit = m_core.g.iUnitTwips > 0 ? m_core.g.iUnitTwips : qel::TwipsPerInch;
    // Indents count in the user's unit; the offset and spacing boxes count in 15-twip units.
    const bool indent = index == LeftIndent || index == RightIndent || index == HangingIndent;
    const double perUnit = indent ? unit : TwipsPerBoxUnit;
    const double limit = indent ? IndentLimit : index == CharOffset ? OffsetLimit : SpacingLimit;
    // Spacing has a lower bound of 0; indents and offset may go down to the negative of their
    // limit.
    const double lowest = index == SpaceBefore || index == SpaceAfter ? 0.0 : -limit;
    const double twips = value * perUnit;
    if (twips > limit || twips < lowest) {
        // the rich text box takes no more: the box shows what it takes, and that runs this rule again
        const double bound = twips > limit ? boxLimit(limit, perUnit) : lowest < 0 ? -boxLimit(limit, perUnit) : 0.0;
        txtFormat[index]->setText(generalNumber(bound));
        txtFormat[index]->setCursorPosition(txtFormat[index]->text().size());
        return;
    }
    const int whole = qel::vbRound(twips);
    // While this scope lasts, selectionMoved ignores the selection change caused by this box's own
    // update.
    const QScopedValueRollback applying(m_applying, true);
    switch (index) {
    case LeftIndent:
        box->SetSelIndent(whole);
        break;
    case RightIndent:
        box->SetSelRightIndent(whole);
        break;
    case HangingIndent:
        box->SetSelHangingIndent(whole);
        break;
    case CharOffset:
        box->SetSelCharOffset(whole);
        break;
    case SpaceBefore:
        // The spacing cases read the box text again in SetParaSpacing rather than using value.
        SetParaSpacing(qel::Pfm::SpaceBefore);
        break;
    default:
        SetParaSpacing(qel::Pfm::SpaceAfter);
        break;
    }
}

bool frmFormat::txtFormat_KeyDown(int Index, int KeyCode)
{
    if (KeyCode != qel::VirtualKeys::VK_UP && KeyCode != qel::VirtualKeys::VK_DOWN)
        return false;
    const bool indent = Index == LeftIndent || Index == RightIndent || Index == HangingIndent;
    // For example, Up in a left indent box holding 1 steps by 0.25 toward 1.25. Returning true
    // consumes the key.
    const double step = indent ? IndentStep : Index == CharOffset ? OffsetStep : SpacingStep;
    StepTextBox(txtFormat[Index], KeyCode, step);
    return true;
}

void frmFormat::cboLineSpacing_Change()
{
    if (m_filling || !activeBox())
        return;
    const QString text = cboLineSpacing->currentText();
    const std::optional<double> value = numberIn(text);
    // Zero, negative or unparsable text is replaced with "0", and 0 itself is applied as it
    // stands.
    if (!value || *value <= 0) {
        if (text != QStringLiteral("0")) {
            cboLineSpacing->setEditText(QStringLiteral("0")); // runs this rule again, which applies 0
            cboLineSpacing->lineEdit()->setCursorPosition(1);
            return;
        }
        SetLineSpacing(0);
        return;
    }
    // Lines become twentieths of a line: 1.5 gives 30. The largest value accepted is 31680 / 20 =
    // 1584 lines; 2000 lines is shown as 1584.
    const double twentieths = *value * TwentiethsPerLine;
    if (twentieths > SpacingLimit) {
        cboLineSpacing->setEditText(generalNumber(boxLimit(SpacingLimit, TwentiethsPerLine)));
        cboLineSpacing->lineEdit()->setCursorPosition(cboLineSpacing->currentText().size());
        return;
    }
    SetLineSpacing(qel::vbRound(twentieths));
}

bool frmFormat::cboLineSpacing_KeyDown(int KeyCode)
{
    if (KeyCode != qel::VirtualKeys::VK_UP && KeyCode != qel::VirtualKeys::VK_DOWN)
        return false;
    const std::optional<double> value = numberIn(cboLineSpacing->currentText());
    // Unparsable text still consumes the key, but changes nothing.
    if (!value)
        return true;
    const float current = static_cast<float>(*value);
    // Steps in single precision by 0.5. Down from 0 gives -0.5, which the change rule then turns
    // into "0".
    const float next = KeyCode == qel::VirtualKeys::VK_UP ? current + LineSpacingStep : current - LineSpacingStep;
    cboLineSpacing->setEditText(singleNumber(next));
    if (cboLineSpacing->lineEdit())
        cboLineSpacing->lineEdit()->setCursorPosition(cboLineSpacing->currentText().size());
    return true;
}

void frmFormat::SetLineSpacing(std::int32_t value)
{
    qel::RichTextBox *box = activeBox();
    if (!box)
        return;
    qel::ParaFormat2 format = NewParaFormat(qel::Pfm::LineSpacing);
    // Every value is written as rule 5, including the list entries, so 1 line is written as 20
    // twentieths.
    format.bLineSpacingRule = RuleTwentieths;
    format.dyLineSpacing = value;
    const QScopedValueRollback applying(m_applying, true);
    box->setParaFormat(format);
}

void frmFormat::SetParaSpacing(std::uint32_t mask)
{
    qel::RichTextBox *box = activeBox();
    if (!box)
        return;
    const bool before = mask == qel::Pfm::SpaceBefore;
    const std::optional<double> value = numberIn(txtFormat[before ? SpaceBefore : SpaceAfter]->text());
    if (!value)
        return;
    qel::ParaFormat2 format = NewParaFormat(before ? qel::Pfm::SpaceBefore : qel::Pfm::SpaceAfter);
    // The box units are clamped to between 0 and the spacing limit before rounding. For example,
    // 10 units become 150 twips.
    const int twips = qel::vbRound(std::clamp(*value * TwipsPerBoxUnit, 0.0, SpacingLimit));
    (before ? format.dySpaceBefore : format.dySpaceAfter) = twips;
    box->setParaFormat(format);
}

void frmFormat::FocusAndSelect(QLineEdit *box)
{
    if (!box)
        return;
    box->setFocus();
    box->selectAll();
}

QLineEdit *frmFormat::boxOfPicture(int index) const
{
    // the pictures of the spacing rows stand beside the space before and space after boxes
    switch (index) {
    // Pictures 3 and 4 stand beside the spacing boxes rather than beside the box with the same
    // index.
    case 3:
        return txtFormat[SpaceBefore];
    case 4:
        return txtFormat[SpaceAfter];
    default:
        // Indexes outside 0 to 4 give null, which FocusAndSelect and imgFormat_DblClick both
        // ignore.
        return index >= 0 && index < 3 ? txtFormat[index] : nullptr;
    }
}

void frmFormat::imgFormat_Click(int Index)
{
    // Selecting the whole text means the next typed number replaces it.
    FocusAndSelect(boxOfPicture(Index));
}

void frmFormat::imgFormat_DblClick(int Index)
{
    // Writing "0" runs the box's change rule, which applies 0 to the selection.
    if (QLineEdit *box = boxOfPicture(Index))
        box->setText(QStringLiteral("0"));
}

void frmFormat::imgLineSpacing_Click()
{
    cboLineSpacing->setFocus();
}

void frmFormat::imgLineSpacing_DblClick()
{
    // Runs cboLineSpacing_Change, which applies 0 through SetLineSpacing.
    cboLineSpacing->setEditText(QStringLiteral("0"));
}

} // namespace penwhistle
