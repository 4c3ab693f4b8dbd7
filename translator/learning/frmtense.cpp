/*
 * Builds the language-learning main window: three menus, each popped up under its own button and
 * also placed on the menu bar, two page views that share one area, and a group box of clickable
 * category labels. Only one view shows at a time. Lesson actions navigate brtsH and hide the
 * dictionary side, the pict action shows webPictDict with the category box, and a category click
 * navigates webPictDict and colours that label. m_positioner is filled in Form_Load and stretches
 * both views on each resize.
 */
#include "translator/learning/frmtense.h"

#include "controls/qelButton/qelButton.h"
#include "platform/core/Colors.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PropertyBag.h"
#include "platform/web/WebView.h"
#include "translator/services/ProgramPages.h"

#include <QAction>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>

namespace translator {

namespace {

using qel::TwipsRect;

// The client area in twips, set below the menu bar once everything else is built.
constexpr int FormWidth = 13125;
constexpr int FormHeight = 8775;
// The Style property given to the three menu buttons.
constexpr int ThemedStyle = 6;
// Category label i sits at top CategoryFirstTop + i × CategoryRowHeight twips: i = 2 gives 600 +
// 720 = 1320, and the last label, i = 10, gives 4200, inside the group box's height of 4815.
constexpr int CategoryLeft = 360;
constexpr int CategoryFirstTop = 600;
constexpr int CategoryRowHeight = 360;

// the marked category in dark red, the others in the button-text colour
constexpr qel::OleColor MarkedCategoryColor = 192;
constexpr qel::OleColor CategoryColor = qel::systemColorRef(qel::COLOR_BTNTEXT);

// Creates a qelButton at a twip rectangle inside parent and sets its look through one property
// bag: the themed style, the caption, the icon alignment and an 8-point Verdana font.
qelButton *menuButton(QWidget *parent, const QString &name, const TwipsRect &place, const QString &caption)
{
    auto *button = qel::placedControl<qelButton>(parent, name, place);
    button->ReadProperties(qel::PropertyBag {
        {"Style", ThemedStyle},
        {"Caption", caption},
        {"IconAlign", 1},
        {"Font", QFont(QStringLiteral("Verdana"), 8)},
    });
    return button;
}

// The section's icon: an open book.
QIcon bookIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 120), 1.5));
    painter.setBrush(QColor(250, 250, 240));
    painter.drawPolygon(QPolygonF({{16, 8}, {3, 5}, {3, 26}, {16, 29}}));
    painter.drawPolygon(QPolygonF({{16, 8}, {29, 5}, {29, 26}, {16, 29}}));
    painter.setPen(QPen(QColor(192, 0, 0), 1.5));
    // Draws three ruled lines per page at y = 12, 17 and 22, each slanting down toward the spine
    // at x = 16.
    for (int y = 12; y <= 22; y += 5) {
        painter.drawLine(QPointF(6, y - 1), QPointF(13, y + 1));
        painter.drawLine(QPointF(19, y + 1), QPointF(26, y - 1));
    }
    return QIcon(picture);
}

// The pointer over the category labels: a pointing hand with a red cuff, hot spot at the finger tip.
QCursor categoryCursor()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.moveTo(9, 1);
    hand.cubicTo(12, 1, 12, 3, 12, 4);
    hand.lineTo(12, 12);
    hand.lineTo(22, 13);
    hand.cubicTo(25, 14, 25, 16, 25, 18);
    hand.lineTo(24, 25);
    hand.lineTo(11, 25);
    hand.lineTo(5, 17);
    hand.cubicTo(4, 15, 6, 13, 8, 15);
    hand.lineTo(6, 4);
    hand.cubicTo(6, 2, 7, 1, 9, 1);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(hand);
    painter.setBrush(QColor(192, 0, 0));
    painter.drawRect(QRectF(11, 25, 13, 5));
    return QCursor(picture, 9, 1);
}

// Sets only the WindowText role of the label's own palette, the role a QLabel draws its text with.
void setForeground(QLabel *label, qel::OleColor color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, qel::toQColor(color));
    label->setPalette(palette);
}

} // namespace

// The order matters: connectHandlers connects to the menu actions and controls made by the two
// calls before it, and Form_Load runs last, after the window has been sized.
frmtense::frmtense(Services &services, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmtense"));
    setWindowTitle(QStringLiteral("Language Learning Section"));
    setWindowIcon(bookIcon());
    createMenus();
    createControls();
    connectHandlers();
    qel::resizeTwipsBelowMenu(this, FormWidth, FormHeight);
    Form_Load();
}

frmtense::~frmtense() = default;

void frmtense::createMenus()
{
    Eng = qel::addSubMenu(this, QStringLiteral("Eng"), QStringLiteral("English "));
    tense = qel::addMenuItem(Eng, QStringLiteral("tense"), QStringLiteral("16 Tense Grammar"));
    qel::addSeparator(Eng, QStringLiteral("spar1"));
    // A doubled ampersand shows as one literal & in a Qt menu caption instead of marking a
    // shortcut key.
    brit = qel::addMenuItem(Eng, QStringLiteral("brit"), QStringLiteral("British && American"));
    qel::addSeparator(Eng, QStringLiteral("spar2"));
    pict = qel::addMenuItem(Eng, QStringLiteral("pict"), QStringLiteral("Picture Diveviveve"));
    comm = qel::addMenuItem(Eng, QStringLiteral("comm"), QStringLiteral("Most Common Word - English"));

    Ind = qel::addSubMenu(this, QStringLiteral("Ind"), QStringLiteral("Indonesia"));
    pedd = qel::addMenuItem(Ind, QStringLiteral("pedd"), QStringLiteral("Pedoman Umum EYD"));
    qel::addSeparator(Ind, QStringLiteral("spar3"));
    voc2 = qel::addMenuItem(Ind, QStringLiteral("voc2"), QStringLiteral("Vocab berdasarkan kategori"));
    voc1 = qel::addMenuItem(Ind, QStringLiteral("voc1"), QStringLiteral("Vocab kata paling sering digunakan"));

    gene = qel::addSubMenu(this, QStringLiteral("gene"), QStringLiteral("General"));
    numm = qel::addMenuItem(gene, QStringLiteral("numm"), QStringLiteral("Numeric Tables"));

    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    // The three menus the buttons pop up also become the menu bar's entries, in this order.
    for (QMenu *menu : {Eng, Ind, gene})
        bar->addMenu(menu);
    qel::markKeyboardTitle(bar);
}

void frmtense::createControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);

    qelButton1 = menuButton(central, QStringLiteral("qelButton1"), {120, 120, 1215, 495}, QStringLiteral("English"));
    qelButton2 = menuButton(central, QStringLiteral("qelButton2"), {1320, 120, 1215, 495}, QStringLiteral("Indonesia"));
    qelButton3 = menuButton(central, QStringLiteral("qelButton3"), {2520, 120, 1215, 495}, QStringLiteral("General"));

    Label1 = new QLabel(QStringLiteral("Press CTRL + F to find"), central);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->adjustSize();
    Label1->move(TwipsRect {3840, 360, 0, 0}.toPixels().topLeft());

    // Uses the page-view factory from the services when one is set, and a plain qel::WebView
    // otherwise; either way the view is a child of central.
    const auto pageView = [this, central](const QString &name, const TwipsRect &place) {
        qel::WebPane *view = m_services.webView ? m_services.webView(central) : new qel::WebView(central);
        view->setObjectName(name);
        qel::placeTwips(view, place);
        return view;
    };
    // brtsH spans the full width. webPictDict starts at 3480, right of the group box that ends at
    // 3135. Both share the top at 720 and the bottom at 8655, so they overlap and are shown one at
    // a time.
    brtsH = pageView(QStringLiteral("brtsH"), {120, 720, 12855, 7935});
    webPictDict = pageView(QStringLiteral("webPictDict"), {3480, 720, 9495, 7935});

    GroupBox1 = new QGroupBox(central);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    qel::placeTwips(GroupBox1, {120, 720, 3015, 4815});

    Label3 = new qel::ClickLabel(QStringLiteral("Choose Category :"), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont heading(QStringLiteral("Segoe UI Semibold"), 12);
    heading.setBold(true);
    Label3->setFont(heading);
    Label3->adjustSize();
    Label3->move(TwipsRect {120, 120, 0, 0}.toPixels().topLeft());

    // One cursor is built and shared by all eleven labels.
    const QCursor pointer = categoryCursor();
    for (std::size_t i = 0; i < CategoryLabels.size(); ++i) {
        auto *label = new qel::ClickLabel(QString::fromLatin1(CategoryLabels[i].caption), GroupBox1);
        label->setObjectName(QString::fromLatin1(CategoryLabels[i].label));
        label->setFont(QFont(QStringLiteral("Segoe UI"), 12));
        label->adjustSize();
        const int top = CategoryFirstTop + static_cast<int>(i) * CategoryRowHeight;
        label->move(TwipsRect {CategoryLeft, top, 0, 0}.toPixels().topLeft());
        label->setCursor(pointer);
        // m_categories follows the order of CategoryLabels, so index i names both the label and
        // its page in showCategory and markCategory.
        m_categories[i] = label;
    }
}

void frmtense::connectHandlers()
{
    connect(qelButton1, &qelButton::Click, this, [this] { popUp(Eng, qelButton1); });
    connect(qelButton2, &qelButton::Click, this, [this] { popUp(Ind, qelButton2); });
    connect(qelButton3, &qelButton::Click, this, [this] { popUp(gene, qelButton3); });
    // Each entry's item is the object name of an action made in createMenus, and its page is
    // captured by value. pict has no entry, since it switches views rather than showing a lesson.
    for (const LessonItem &lesson : LessonItems) {
        QAction *item = qel::findMenuItem(this, QString::fromLatin1(lesson.item));
        const QString page = QString::fromLatin1(lesson.page);
        connect(item, &QAction::triggered, this, [this, page] { showLesson(page); });
    }
    connect(pict, &QAction::triggered, this, &frmtense::pict_Click);
    // i is captured by value, so each label reports its own index, from 0 to 10.
    for (std::size_t i = 0; i < m_categories.size(); ++i)
        connect(m_categories[i], &qel::ClickLabel::clicked, this, [this, i] { showCategory(static_cast<int>(i)); });
    connect(Label3, &qel::ClickLabel::clicked, this, &frmtense::Label3_Click);
}

// Opens the start page in brtsH, registers the resize rules and leaves the lesson side showing.
void frmtense::Form_Load()
{
    brtsH->Navigate(programPage(QString::fromLatin1(LearningStartPage)));
    // both views keep their right and bottom margins to the window's inner edges
    m_positioner.AddAssignment(brtsH, this, clsAutoPositioner::WidthKeepsRightMargin);
    m_positioner.AddAssignment(brtsH, this, clsAutoPositioner::HeightKeepsBottomMargin);
    m_positioner.AddAssignment(webPictDict, this, clsAutoPositioner::WidthKeepsRightMargin);
    m_positioner.AddAssignment(webPictDict, this, clsAutoPositioner::HeightKeepsBottomMargin);
    brtsH->setVisible(true);
    webPictDict->setVisible(false);
    GroupBox1->setVisible(false);
    // Index 0 is Animal, the same page that PictureStartPage opens, so the first pict click shows
    // the page of the marked category.
    markCategory(0);
}

// Every resize reapplies the margin rules registered in Form_Load to both views.
void frmtense::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    m_positioner.RefreshPositions();
}

void frmtense::popUp(QMenu *menu, QWidget *button)
{
    qel::popupUnder(menu, button);
}

// Any lesson hides the dictionary view and the category box, whichever side was showing before.
void frmtense::showLesson(const QString &page)
{
    brtsH->Navigate(programPage(page));
    brtsH->setVisible(true);
    webPictDict->setVisible(false);
    GroupBox1->setVisible(false);
}

void frmtense::pict_Click()
{
    // the marked category stays as it was
    webPictDict->Navigate(programPage(QString::fromLatin1(PictureStartPage)));
    brtsH->setVisible(false);
    webPictDict->setVisible(true);
    GroupBox1->setVisible(true);
}

// index comes only from the loop in connectHandlers, so it is always 0 to 10 and the unchecked
// lookup stays inside CategoryLabels.
void frmtense::showCategory(int index)
{
    webPictDict->Navigate(programPage(QString::fromLatin1(CategoryLabels[static_cast<std::size_t>(index)].page)));
    markCategory(index);
}

// Shows HeadingPage without changing which label is marked.
void frmtense::Label3_Click()
{
    webPictDict->Navigate(programPage(QString::fromLatin1(HeadingPage)));
}

// Colours the label at index and resets all the others; an index outside 0 to 10, such as -1,
// leaves every label in the plain colour.
void frmtense::markCategory(int index)
{
    for (std::size_t i = 0; i < m_categories.size(); ++i)
        setForeground(m_categories[i], static_cast<int>(i) == index ? MarkedCategoryColor : CategoryColor);
}

} // namespace translator
