/*
 * Runs the Page Setup dialog for the active document: a paper list, two orientation pictures that
 * act as radio buttons, and four margin boxes with drag spinners. Form_Load reads the printer and
 * the document, removes papers the printer refuses, and chooses the current paper and orientation.
 * Each paper or orientation change sets the printer's page size at once, re-reads the paper size
 * into lngPaperWidth and lngPaperHeight, and clamps both margin pairs against that page. OK checks
 * that every box holds a number, sets the printer's orientation, clamps again, and then writes the
 * paper and margins to the document before it re-lays it out.
 */
#include "penwhistle/dialogs/frmPageSetup.h"

#include "penwhistle/core/DocumentHelpers.h"
#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/modMain.h"
#include "penwhistle/dialogs/DialogNumbers.h"
#include "penwhistle/dialogs/DialogPlacement.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/core/VbText.h"
#include "platform/core/VirtualKeys.h"
#include "platform/shell/PaperCatalogue.h"
#include "platform/shell/PrinterService.h"
#include "platform/ui/AccessibleControls.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/MouseEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace penwhistle {

namespace {

constexpr int PageSetupFormWidth = 5640;
constexpr int PageSetupFormHeight = 4245;
// a fixed tool window's frame and caption take this much of its stored size

constexpr int Portrait = 1;
// Values of iOrientation, compared directly with the printer's orientation; 0 means no orientation
// has been chosen yet.
constexpr int Landscape = 2;
// Twips between the portrait and landscape pictures.
constexpr int PictureGap = 180;
constexpr int PageRoom = 720; // the margins leave at least half an inch of page
// The printer name is shortened to this many characters for the label, and the full name goes in
// its tooltip.
constexpr int PrinterNameLength = 32;
// Used both as the Up/Down key step and as the lowest value txtMargins_Change lets a box keep
// before it writes "0".
constexpr double MarginStep = 0.1;
constexpr int ShortestMove = 10; // twips of spinner drag per step

namespace Picture {
// Indexes of the hidden imgOrientation labels whose pixmaps the two visible pictures copy.
constexpr int PortraitSelected = 2;
constexpr int PortraitUnselected = 3;
constexpr int LandscapeSelected = 4;
constexpr int LandscapeUnselected = 5;
} // namespace Picture

// In txtMargins order, for the not-a-number message.
const char *const MarginNames[] = {"left", "right", "top", "bottom"};

// the box of the same dimension: left with right, top with bottom
int partnerOf(int index)
{
    // 0 pairs with 1 and 2 pairs with 3.
    return index ^ 1;
}

// Draws a small page outline with grey text lines. A selected picture gets a blue fill and a blue
// outline. Landscape insets the page more at the top and bottom, so it comes out wider than tall.
// At 15 twips a pixel the 32×40 picture holds a 26×22 landscape page or an 18×34 portrait page.
QPixmap pagePicture(bool landscape, bool selected)
{
    const QSize size(qel::twipsToPixels(480), qel::twipsToPixels(600));
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (selected)
        painter.fillRect(picture.rect(), QColor(0xCC, 0xE0, 0xFF));
    const QRect page = landscape ? QRect(3, 9, size.width() - 6, size.height() - 18)
                                 : QRect(7, 3, size.width() - 14, size.height() - 6);
    painter.setPen(selected ? QColor(0x00, 0x55, 0xCC) : Qt::darkGray);
    painter.setBrush(Qt::white);
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::lightGray);
    for (int y = page.top() + 4; y < page.bottom() - 3; y += 3)
        painter.drawLine(page.left() + 3, y, page.right() - 3, y);
    return picture;
}

// An up triangle on the top half and a down triangle on the bottom half, hinting that a vertical
// drag changes the margin.
QPixmap spinnerPicture()
{
    QPixmap picture(qel::twipsToPixels(195), qel::twipsToPixels(315));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGray);
    const double w = picture.width();
    const double h = picture.height();
    painter.drawPolygon(QPolygonF({QPointF(w / 2, 2), QPointF(w - 2, h / 2 - 2), QPointF(2, h / 2 - 2)}));
    painter.drawPolygon(QPolygonF({QPointF(2, h / 2 + 2), QPointF(w - 2, h / 2 + 2), QPointF(w / 2, h - 2)}));
    return picture;
}

// The number a margin box holds; a text such as "1.2.3" is read by its leading number.
double marginValue(const QLineEdit *box)
{
    // When numberIn finds no number, the box is read with qel::Val instead.
    return numberIn(box->text()).value_or(qel::Val(box->text()));
}

} // namespace

// Built once on first use. Each item's code becomes the combo item's data, which findData and
// currentData use to match printer paper codes. The combo shows the items in this order, which is
// not strictly by code.
const std::vector<PaperItem> &paperItems()
{
    static const std::vector<PaperItem> items = [] {
        const std::pair<int, const char16_t *> list[] = {{1, u"Letter, 8.5  \u00D7  11 in."},
            {2, u"Letter Small, 8.5 \u00D7 11 in."}, {3, u"Tabloid, 11 \u00D7 17 in."},
            {4, u"Ledger, 17 \u00D7 11 in."}, {5, u"Legal, 8.5 \u00D7 14 in."}, {6, u"Statement, 5.5 \u00D7 8.5 in."},
            {7, u"Executive, 7.5 \u00D7 10.5 in."}, {8, u"A3, 297 \u00D7 420 mm"}, {9, u"A4, 210 \u00D7 297 mm"},
            {10, u"A4 Small, 210 \u00D7 297 mm"}, {11, u"A5, 148 \u00D7 210 mm"}, {12, u"B4, 250 \u00D7 354 mm"},
            {13, u"B5, 182 \u00D7 257 mm"}, {14, u"Folio, 8.5 \u00D7 13 in."}, {15, u"Quarto, 215 \u00D7 275 mm"},
            {16, u"10 \u00D7 14 in."}, {17, u"11 \u00D7 17 in."}, {18, u"Note, 8.5 \u00D7 11 in."},
            {19, u"Envelope #9, 3 7/8 \u00D7 8 7/8 in."}, {20, u"Envelope #10, 4 1/8 \u00D7 9.5 in."},
            {21, u"Envelope #11, 4.5 \u00D7 10 3/8 in."}, {22, u"Envelope #12, 4.5 \u00D7 11 in."},
            {23, u"Envelope #14, 5 \u00D7 11.5 in."}, {24, u"C size sheet"}, {25, u"D size sheet"},
            {26, u"E size sheet"}, {27, u"Envelope DL, 110 \u00D7 220 mm"}, {29, u"Envelope C3, 324 \u00D7 458 mm"},
            {30, u"Envelope C4, 229 \u00D7 324 mm"}, {28, u"Envelope C5, 162 \u00D7 229 mm"},
            {31, u"Envelope C6, 114 \u00D7 162 mm"}, {32, u"Envelope C65, 114 \u00D7 229 mm"},
            {33, u"Envelope B4, 250 \u00D7 353 mm"}, {34, u"Envelope B5, 176 \u00D7 250 mm"},
            {35, u"Envelope B6, 176 \u00D7 125 mm"}, {36, u"Envelope, 110 \u00D7 230 mm"},
            {37, u"Envelope Monarch, 3 7/8 \u00D7 7.5 in."}, {38, u"Envelope, 3 5/8 \u00D7 6.5 in."},
            {39, u"U.S. Standard Fanfold, 14 7/8 \u00D7 11 in."}, {40, u"German Standard Fanfold, 8.5 \u00D7 12 in."},
            {41, u"German Legal Fanfold, 8.5 \u00D7 13 in."}};
        std::vector<PaperItem> made;
        for (const auto &[code, text] : list)
            made.push_back({code, QString::fromUtf16(text)});
        return made;
    }();
    return items;
}

// Each full 10 twips of drag changes the margin by 0.1, and dragging up raises it. For example, 25
// twips down gives -floor(2.5)/10 = -0.2, and 5 twips up gives -floor(-0.5)/10 = +0.1.
double spinnerStep(double dyTwips)
{
    return -std::floor(dyTwips / ShortestMove) / 10;
}

// Keeps a margin pair within the dimension less PageRoom. When they overflow, only a is cut,
// unless b alone is too wide. For example, an 8.5 in page is 12240 twips, which leaves a limit of
// 11520, or 8 in at 1440 twips per unit. Then a=5, b=4 becomes {4, 4}, and a=1, b=9 becomes {0,
// 8}. A unit of zero or less returns the pair unchanged rather than dividing by it.
MarginPair clampMargins(double a, double b, int dimensionTwips, int unitTwips)
{
    if (unitTwips <= 0)
        return {a, b};
    const double limit = std::max(dimensionTwips - PageRoom, 0);
    if ((a + b) * unitTwips <= limit)
        return {a, b};
    const double room = limit / unitTwips;
    if (b > room)
        return {0, room}; // the other margin alone is wider than the page
    return {(limit - b * unitTwips) / unitTwips, b};
}

// Without a paper check, printer support is tested with qel::printerAcceptsPaper. Handlers are
// connected before Form_Load, so the margins Form_Load writes already pass through
// txtMargins_Change.
frmPageSetup::frmPageSetup(modMain &core, FrameServices &frame, DocumentWindow &document, PaperCheck accepts)
    : QDialog(frame.frameWidget(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_core(core)
    , m_frame(frame)
    , m_document(&document)
    , m_printer(core.services().printer)
    , m_accepts(accepts ? std::move(accepts) : PaperCheck(qel::printerAcceptsPaper))
{
    setObjectName(QStringLiteral("frmPageSetup"));
    createControls();
    connectHandlers();
    Form_Load();
}

// Returns null, and shows nothing, when the frame has no active document.
frmPageSetup *frmPageSetup::showFor(modMain &core, FrameServices &frame)
{
    DocumentWindow *document = frame.ActiveForm();
    if (!document)
        return nullptr;
    auto *window = new frmPageSetup(core, frame, *document);
    showModal(window);
    return window;
}

void frmPageSetup::createControls()
{
    setWindowTitle(QStringLiteral("Page Setup"));
    dressDialog(*this);
    QFont font = this->font();
    // The fixed size comes from the stored twip size, less the tool window's frame and caption.
    setFixedSize(
        qel::clientTwips({PageSetupFormWidth, PageSetupFormHeight}, qel::FormBorder::FixedToolWindow).toPixels());

    // Each caption is sized to its text, 195 twips high, and stored in lblLeft[index].
    const auto label = [this](int index, const char *caption, int left, int top) {
        auto *made = new QLabel(QString::fromLatin1(caption), this);
        made->setObjectName(qel::arrayName(QStringLiteral("lblLeft"), index));
        qel::placeTwips(made, {left, top, qel::pixelsToTwips(made->sizeHint().width()), 195});
        lblLeft[index] = made;
    };
    label(0, "Format for:", 240, 240);
    lblRight = new QLabel(QStringLiteral("Any Printer"), this);
    lblRight->setObjectName(QStringLiteral("lblRight"));
    // Plain text so that the printer name is never read as markup.
    lblRight->setTextFormat(Qt::PlainText);
    qel::placeTwips(lblRight, {1500, 240, 3840, 195});

    label(1, "Paper Size:", 240, 660);
    cboPaper = new QComboBox(this);
    cboPaper->setObjectName(QStringLiteral("cboPaper"));
    for (const PaperItem &item : paperItems())
        cboPaper->addItem(item.text, item.code);
    qel::placeTwips(cboPaper, {1500, 615, 3840, 315});
    qel::labelField(lblLeft[1], cboPaper);

    label(2, "Orientation:", 240, 1140);
    const char *const tips[] = {"Portrait", "Landscape"};
    // Only the first two pictures are visible and clickable; the other four are hidden pixmap
    // sources.
    for (int i = 0; i < 6; ++i) {
        auto *picture = new QLabel(this);
        picture->setObjectName(qel::arrayName(QStringLiteral("imgOrientation"), i));
        if (i < 2) {
            picture->setToolTip(QString::fromLatin1(tips[i]));
            picture->installEventFilter(this);
            qel::placeTwips(picture, {1500, 1080, 480, 600});
        } else {
            // the pictures the two visible ones copy: portrait and landscape, each selected and not
            picture->setPixmap(pagePicture(i >= Picture::LandscapeSelected, i % 2 == 0));
            picture->hide();
        }
        imgOrientation[i] = picture;
    }
    // Both pictures start unselected; Form_Load then selects one through imgOrientation_Click.
    imgOrientation[0]->setPixmap(imgOrientation[Picture::PortraitUnselected]->pixmap());
    imgOrientation[1]->setPixmap(imgOrientation[Picture::LandscapeUnselected]->pixmap());
    // the two pictures choose one orientation, as radio buttons do, by mouse, keyboard and screen reader
    qel::makeAccessibleRadioPictures({imgOrientation[0], imgOrientation[1]}, [this] {
        // Before any choice iOrientation is 0, so no picture reports itself as checked.
        return iOrientation == Portrait ? 0 : iOrientation == Landscape ? 1 : -1;
    });

    label(3, "Document Margins", 240, 1860);
    QFont bold = font;
    bold.setBold(true);
    lblLeft[3]->setFont(bold);
    // Placed again because the bold font changed its size hint.
    qel::placeTwips(lblLeft[3], {240, 1860, qel::pixelsToTwips(lblLeft[3]->sizeHint().width()), 195});
    lblUnits = new QLabel(QStringLiteral("(Inches)"), this);
    lblUnits->setObjectName(QStringLiteral("lblUnits"));
    QFont small = font;
    small.setPointSizeF(6.75);
    lblUnits->setFont(small);
    // Sits 120 twips to the right of the heading's end.
    qel::placeTwips(lblUnits, {360 + qel::pixelsToTwips(lblLeft[3]->width()), 1875, 1200, 195});

    // Left and Right share one row, with Top and Bottom below them, 930 twips being the box plus
    // the gap before its spinner.
    const std::pair<int, int> places[] = {{600, 2250}, {2400, 2250}, {600, 2925}, {2400, 2925}};
    const char *const captions[] = {"Left", "Right", "Top", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        const auto [left, top] = places[i];
        txtMargins[i] = new QLineEdit(QStringLiteral("1"), this);
        txtMargins[i]->setObjectName(qel::arrayName(QStringLiteral("txtMargins"), i));
        txtMargins[i]->installEventFilter(this);
        qel::placeTwips(txtMargins[i], {left, top, 900, 315});
        imgSpinner[i] = new QLabel(this);
        imgSpinner[i]->setObjectName(qel::arrayName(QStringLiteral("imgSpinner"), i));
        imgSpinner[i]->setPixmap(spinnerPicture());
        imgSpinner[i]->setCursor(Qt::SizeVerCursor);
        imgSpinner[i]->installEventFilter(this);
        qel::placeTwips(imgSpinner[i], {left + 930, top, 195, 315});
        label(4 + i, captions[i], left, top + 345);
        qel::labelField(lblLeft[4 + i], txtMargins[i]);
    }

    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Only OK is default, so Enter in a margin box applies rather than cancels.
    cmdClose->setAutoDefault(false);
    qel::placeTwips(cmdClose, {3060, 3360, 1095, 345});
    cmdApply = new QPushButton(QStringLiteral("&OK"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setDefault(true);
    qel::placeTwips(cmdApply, {4260, 3360, 1095, 345});
}

void frmPageSetup::connectHandlers()
{
    // activated fires only on user choices, so the code that sets the index itself calls
    // cboPaper_Click by hand afterwards.
    connect(cboPaper, &QComboBox::activated, this, &frmPageSetup::cboPaper_Click);
    for (int i = 0; i < 4; ++i)
        connect(txtMargins[i], &QLineEdit::textChanged, this, [this, i] { txtMargins_Change(i); });
    connect(cmdApply, &QPushButton::clicked, this, &frmPageSetup::cmdApply_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPageSetup::cmdClose_Click);
}

int frmPageSetup::unitTwips() const
{
    // Falls back to the scale mode's unit when no positive unit size is stored.
    return m_core.g.iUnitTwips > 0 ? m_core.g.iUnitTwips : unitTwipsFor(m_core.g.btScaleMode);
}

void frmPageSetup::Form_Load()
{
    std::uint8_t mode = 0;
    // A non-zero BypassNetworkPrinters preference skips the printer's name, paper probing and the
    // remembered paper.
    const bool bypass = qel::Val(m_core.Pref(mode, QStringLiteral("BypassNetworkPrinters"), QStringLiteral("0"))) != 0;
    const auto placePictures = [this] {
        imgOrientation[1]->move(imgOrientation[0]->x() + imgOrientation[0]->width() + qel::twipsToPixels(PictureGap),
            imgOrientation[0]->y());
    };
    const auto fillMargins = [this] {
        if (!m_document)
            return;
        const std::int32_t margins[] = {m_document->lngLeftMargin(), m_document->lngRightMargin(),
            m_document->lngTopMargin(), m_document->lngBottomMargin()};
        for (int i = 0; i < 4; ++i)
            txtMargins[i]->setText(generalNumber(double(margins[i]) / unitTwips()));
        lblUnits->setText(m_core.g.btScaleMode == 1 ? QStringLiteral("(Centimeters)") : QStringLiteral("(Inches)"));
    };

    // Without a printer, iOrientation stays 0 and the paper size stays unknown, so no clamping
    // takes place and OK only writes margins.
    if (!m_printer) {
        placePictures();
        // the margins need no printer, so they are shown all the same
        fillMargins();
        m_frame.reportError(QStringLiteral("showing page setup dialog"), UnspecifiedFile,
            qel::makeError(qel::ErrorNumber::PrinterError));
        return;
    }
    // the document's own paper where it has one, as the margins are the document's
    const QSize documentPaper = m_document ? m_document->paperTwips() : QSize();
    // The document's paper is given in portrait, short side first, so that its code can be looked
    // up whatever its stored orientation.
    const QPageSize shownPaper = documentPaper.isEmpty()
        ? m_printer->printer()->pageLayout().pageSize()
        : QPageSize(QSizeF(std::min(documentPaper.width(), documentPaper.height()) / double(qel::TwipsPerInch),
                        std::max(documentPaper.width(), documentPaper.height()) / double(qel::TwipsPerInch)),
            QPageSize::Inch);
    const int remembered = bypass ? 0 : qel::paperCodeOf(shownPaper);
    // Applying the first paper gives the dialog a measured page before probing. When bypassed,
    // this first paper stays chosen.
    cboPaper->setCurrentIndex(0);
    cboPaper_Click();
    placePictures();

    if (bypass) {
        lblRight->setText(QStringLiteral("Any Printer"));
    } else {
        const QString name = m_printer->deviceName();
        if (!name.isEmpty()) {
            lblRight->setText(ShortenText(name, PrinterNameLength));
            lblRight->setToolTip(name);
        }
        // cboPaper_Click leaves the printer and the stored paper size alone while this is set.
        bProbingPapers = true;
        {
            const QSignalBlocker quiet(cboPaper);
            for (int code = qel::PaperCode::Last; code >= qel::PaperCode::First; --code) {
                const auto size = qel::pageSizeOfPaperCode(code);
                const int index = cboPaper->findData(code);
                // Each paper code still in the list is tested against the printer, and the ones it
                // refuses are removed.
                if (index >= 0 && !m_accepts(*m_printer->printer(), *size))
                    cboPaper->removeItem(index);
            }
        }
        bProbingPapers = false;
        // selectPaperCode fails when the remembered code is 0 or its item was removed.
        if (!selectPaperCode(remembered) && cboPaper->count() > 0) {
            // the list lost the paper it showed: show, and use, the first paper the printer takes
            cboPaper->setCurrentIndex(0);
            cboPaper_Click();
        }
    }
    fillMargins();
    // Choosing the picture also runs ReselectPaper, so the margins are clamped against the page in
    // the printer's orientation.
    imgOrientation_Click(m_printer->orientation() == Landscape ? 1 : 0);
}

bool frmPageSetup::selectPaperCode(int code)
{
    // Codes of 0 or less never match an item.
    const int index = code > 0 ? cboPaper->findData(code) : -1;
    if (index < 0)
        return false;
    cboPaper->setCurrentIndex(index);
    cboPaper_Click();
    return true;
}

QSize frmPageSetup::chosenPage() const
{
    // the printer still has its own orientation until OK; margins are measured on the page as it will print
    const bool turned = m_printer && iOrientation != 0 && iOrientation != m_printer->orientation();
    // For example, a portrait Letter of 12240×15840 twips with Landscape chosen measures
    // 15840×12240, so left and right are clamped against 15840.
    return turned ? QSize(lngPaperHeight, lngPaperWidth) : QSize(lngPaperWidth, lngPaperHeight);
}

// The chosen paper is set on the printer immediately, not on OK. The size read back follows the
// printer's current orientation, which chosenPage turns when needed.
void frmPageSetup::cboPaper_Click()
{
    if (!bProbingPapers && m_printer && cboPaper->currentIndex() >= 0) {
        if (const auto size = qel::pageSizeOfPaperCode(cboPaper->currentData().toInt()))
            m_printer->printer()->setPageSize(*size);
        const QSize page = m_printer->pageSizeTwips();
        lngPaperWidth = page.width();
        lngPaperHeight = page.height();
    }
    ClampMargins(0, 1);
    ClampMargins(2, 3);
}

void frmPageSetup::ReselectPaper()
{
    cboPaper_Click();
}

void frmPageSetup::ClampMargins(int changed, int other)
{
    // With no measured paper, as when there is no printer, the margins are left as typed.
    if (lngPaperWidth <= 0 || lngPaperHeight <= 0)
        return;
    const QSize page = chosenPage();
    const int dimension = changed < 2 ? page.width() : page.height();
    const MarginPair fitted
        = clampMargins(marginValue(txtMargins[changed]), marginValue(txtMargins[other]), dimension, unitTwips());
    // Only boxes whose value really changes are rewritten, which avoids needless textChanged
    // passes.
    if (fitted.a != marginValue(txtMargins[changed]))
        setMargin(changed, fitted.a);
    if (fitted.b != marginValue(txtMargins[other]))
        setMargin(other, fitted.b);
}

void frmPageSetup::clampPairOf(int Index)
{
    ClampMargins(Index, partnerOf(Index));
}

void frmPageSetup::setMargin(int Index, double value)
{
    txtMargins[Index]->setText(generalNumber(value));
}

void frmPageSetup::imgOrientation_Click(int Index)
{
    // Indexes other than 0 or 1 keep the current orientation but still refresh both pictures and
    // the paper.
    if (Index == 0) {
        iOrientation = Portrait;
        m_shownPicture = {Picture::PortraitSelected, Picture::LandscapeUnselected};
    } else if (Index == 1) {
        iOrientation = Landscape;
        m_shownPicture = {Picture::PortraitUnselected, Picture::LandscapeSelected};
    }
    imgOrientation[0]->setPixmap(imgOrientation[m_shownPicture[0]]->pixmap());
    imgOrientation[1]->setPixmap(imgOrientation[m_shownPicture[1]]->pixmap());
    // Re-measures the paper and clamps the margins against the page turned to the new orientation.
    ReselectPaper();
}

void frmPageSetup::imgSpinner_MouseDown(int Index, double y)
{
    // Stored as Index+1 so that 0 means no spinner is being dragged.
    btDragSpinner = static_cast<std::uint8_t>(Index + 1);
    sngDragY = y;
}

void frmPageSetup::imgSpinner_MouseMove(int Index, double y)
{
    if (btDragSpinner != Index + 1)
        return;
    // The origin moves on every move, so each step counts only the distance since the last event.
    // For example, 20 twips up from 1 gives spinnerStep(-20) = 0.2, so the box shows 1.2.
    const double step = spinnerStep(y - sngDragY);
    sngDragY = y;
    if (step != 0)
        setMargin(Index, marginValue(txtMargins[Index]) + step);
    // Clamped on every move, so a drag cannot push the pair past the page.
    clampPairOf(Index);
}

void frmPageSetup::imgSpinner_MouseUp()
{
    btDragSpinner = 0;
}

void frmPageSetup::imgSpinner_DblClick(int Index)
{
    txtMargins[Index]->setText(QStringLiteral("1"));
}

void frmPageSetup::txtMargins_Change(int Index)
{
    // Set while this handler writes "0", so its own setText does not run it again.
    if (m_changing)
        return;
    QLineEdit *box = txtMargins[Index];
    const QString text = box->text();
    // Lets the user keep typing a decimal after "0.".
    if (text == QLatin1String("0."))
        return;
    QString digits = text;
    digits.remove(u'.');
    const std::optional<double> value = numberIn(digits);
    // Points are removed before reading, so "0.0" is read as "00". Any reading below 0.1, or no
    // number at all, turns the box into "0" with the cursor after it.
    if (!value || *value < MarginStep) {
        m_changing = true;
        box->setText(QStringLiteral("0"));
        box->setCursorPosition(1);
        m_changing = false;
    }
}

void frmPageSetup::txtMargins_DragDrop(int target, int source)
{
    if (target == source || target < 0 || target > 3 || source < 0 || source > 3)
        return;
    txtMargins[target]->setText(txtMargins[source]->text());
    // Only the target's pair is clamped, since the source box is unchanged.
    clampPairOf(target);
}

void frmPageSetup::cmdApply_Click()
{
    for (int i = 0; i < 4; ++i) {
        // The first box without a number gets the message and the focus, and the dialog stays
        // open.
        if (!numberIn(txtMargins[i]->text())) {
            m_core.ShowMsgBox(QStringLiteral("The %1 margin is not a number.").arg(QLatin1String(MarginNames[i])),
                QStringLiteral("Please enter the margin as a number such as 1 or 2.5."), MsgStyle::Exclamation,
                QString(), QString(), QStringLiteral("&OK"), 0);
            txtMargins[i]->setFocus();
            txtMargins[i]->selectAll();
            return;
        }
    }
    // The orientation reaches the printer only here. Re-reading the paper makes it match the
    // printer, so chosenPage no longer turns it.
    if (m_printer && (iOrientation == Portrait || iOrientation == Landscape)) {
        m_printer->setOrientation(iOrientation);
        const QSize page = m_printer->pageSizeTwips();
        lngPaperWidth = page.width();
        lngPaperHeight = page.height();
    }
    // margins typed wider than the page would leave no line to print on
    ClampMargins(0, 1);
    ClampMargins(2, 3);
    if (m_document) {
        const int unit = unitTwips();
        // Units become rounded twips; for example, 1.25 in at 1440 gives 1800.
        const auto twips = [this, unit](int i) { return qel::vbRound(marginValue(txtMargins[i]) * unit); };
        if (m_printer)
            m_document->setPaper(chosenPage());
        m_document->setPageMargins(twips(0), twips(1), twips(2), twips(3));
        (void)m_document->UpdatePrint(); // a failed re-layout leaves the margins set, as each step stands alone
    }
    accept();
}

void frmPageSetup::cmdClose_Click()
{
    reject();
}

bool frmPageSetup::eventFilter(QObject *watched, QEvent *event)
{
    // Gives the watched control's position in the array, or -1.
    const auto indexIn = [watched](const auto &controls) {
        for (int i = 0; i < int(controls.size()); ++i) {
            if (controls[i] == watched)
                return i;
        }
        return -1;
    };
    const QEvent::Type type = event->type();

    if (const int picture = indexIn(imgOrientation); picture == 0 || picture == 1) {
        // A click counts only when the button is released inside the picture, so pressing and then
        // sliding off chooses nothing.
        if (type == QEvent::MouseButtonRelease
            && imgOrientation[picture]->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            imgOrientation_Click(picture);
        return QDialog::eventFilter(watched, event);
    }

    if (const int spinner = indexIn(imgSpinner); spinner >= 0) {
        const QMouseEvent *mouse = qel::mouseEventOf(event);
        if (!mouse)
            return QDialog::eventFilter(watched, event);
        switch (type) {
        case QEvent::MouseButtonPress:
            // The pixel y is rounded and turned into twips so that spinnerStep's 10-twip steps
            // hold at any resolution.
            imgSpinner_MouseDown(spinner, qel::pixelsToTwips(qel::vbRound(mouse->position().y())));
            return true;
        case QEvent::MouseMove:
            imgSpinner_MouseMove(spinner, qel::pixelsToTwips(qel::vbRound(mouse->position().y())));
            return true;
        case QEvent::MouseButtonRelease:
            imgSpinner_MouseUp();
            return true;
        case QEvent::MouseButtonDblClick:
            imgSpinner_DblClick(spinner);
            return true;
        default:
            return QDialog::eventFilter(watched, event);
        }
    }

    const int box = indexIn(txtMargins);
    if (box < 0)
        return QDialog::eventFilter(watched, event);
    QLineEdit *edit = txtMargins[box];
    if (type == QEvent::FocusIn) {
        // Deferred until Qt has finished its own focus handling, then the cursor is moved to the
        // end without a selection.
        QTimer::singleShot(0, edit, [edit] { edit->end(false); });
    } else if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            StepTextBox(edit, key->key() == Qt::Key_Up ? qel::VirtualKeys::VK_UP : qel::VirtualKeys::VK_DOWN, MarginStep);
            return true;
        }
        const int k = key->key();
        // Returning false lets these keys reach the box, and through it the dialog's default
        // button, Escape and focus changes.
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Tab
            || k == Qt::Key_Backtab)
            return false;
        const QString typed = key->text();
        // Typed characters other than digits, points and backspace are swallowed. Keys with no
        // text, such as Left or Delete, pass through.
        for (const QChar c : typed) {
            if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'\b'))
                return true;
        }
    } else if (type == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Alt-press on a non-empty box starts a copy drag instead of placing the cursor.
        if ((mouse->modifiers() & Qt::AltModifier) && !edit->text().isEmpty()) {
            m_dragBox = box;
            return true;
        }
    } else if (type == QEvent::MouseButtonRelease && m_dragBox >= 0) {
        const int source = m_dragBox;
        m_dragBox = -1;
        const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        for (int i = 0; i < 4; ++i) {
            // The pointer's screen position is mapped into each box; the box under it takes the
            // source's text, and DragDrop ignores a drop on the source box itself.
            if (txtMargins[i]->rect().contains(txtMargins[i]->mapFromGlobal(at)))
                txtMargins_DragDrop(i, source);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace penwhistle
