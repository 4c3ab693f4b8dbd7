#include "penwhistle/document/RulerWidget.h"

#include "platform/core/Twips.h"
#include "platform/core/VbRound.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/FormColours.h"
#include "platform/ui/FormLayout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace penwhistle {

namespace {

constexpr int TabMarkerTop = 105;
const QColor Grey(128, 128, 128);

int px(double twips)
{
    return qel::vbRound(twips / qel::TwipsPerPixel);
}

double twipsOf(double pixels)
{
    return pixels * qel::TwipsPerPixel;
}

// the tab-stop marker: an upright stroke with a foot to the right
QPixmap tabPicture()
{
    QPixmap picture(7, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 2, 12, Qt::black);
    painter.fillRect(0, 10, 7, 2, Qt::black);
    return picture;
}

// the indent markers: triangles pointing down (first line) or up (right), a block for the hanging indent
QPixmap indentPicture(int k)
{
    const QSize size = k == 2 ? QSize(11, 4) : QSize(11, 7);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(192, 192, 192));
    if (k == 2) {
        painter.drawRect(0, 0, 10, 3);
        return picture;
    }
    QPainterPath path;
    if (k == 0) {
        path.moveTo(0, 0);
        path.lineTo(10, 0);
        path.lineTo(5, 6);
    } else {
        path.moveTo(5, 0);
        path.lineTo(10, 6);
        path.lineTo(0, 6);
    }
    path.closeSubpath();
    painter.drawPath(path);
    return picture;
}

} // namespace

RulerWidget::RulerWidget(RulerHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("pctRuler"));
    qel::setOwnGround(this, Qt::white);
    setMouseTracking(true);

    auto *number = new QLabel(QStringLiteral("-1"), this);
    number->setObjectName(QStringLiteral("lblNumber(0)"));
    number->move(px(360), 0);
    number->hide();
    lblNumber.push_back(number);

    auto *tab = new QLabel(this);
    tab->setObjectName(QStringLiteral("imgTab(0)"));
    tab->setPixmap(tabPicture());
    tab->setGeometry(qel::TwipsRect {0, TabMarkerTop, 105, 180}.toPixels());
    tab->hide();
    imgTab.push_back(tab);

    const qel::TwipsRect indents[3] = {{1440, 180, 165, 105}, {5100, 180, 165, 105}, {1440, 135, 165, 60}};
    for (int k = 0; k < 3; ++k) {
        imgLRindent[k] = new QLabel(this);
        imgLRindent[k]->setObjectName(qel::arrayName(QStringLiteral("imgLRindent"), k));
        imgLRindent[k]->setPixmap(indentPicture(k));
        imgLRindent[k]->setGeometry(indents[k].toPixels());
        imgLRindent[k]->installEventFilter(this);
        m_markers.left[k] = indents[k].left;
    }
}

int RulerWidget::innerWidthTwips() const
{
    return qel::pixelsToTwips(width());
}

void RulerWidget::pctRuler_Paint()
{
    if (!m_host.rulerNumbersMade())
        makeNumbers();
    update();
}

void RulerWidget::makeNumbers()
{
    const std::vector<RulerLabel> labels = rulerLabels(m_host.rulerScaleMode(), m_host.screenWidthTwips());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (lblNumber.size() <= i + 1) {
            auto *label = new QLabel(this);
            label->setObjectName(qel::arrayName(QStringLiteral("lblNumber"), int(i + 1)));
            label->setFont(lblNumber[0]->font());
            lblNumber.push_back(label);
        }
        QLabel *label = lblNumber[i + 1];
        label->setText(labels[i].caption);
        label->adjustSize();
        label->move(px(labels[i].left), 0);
        label->show();
        label->lower(); // markers stay on top
    }
    m_host.rulerNumbersMade() = true;
}

void RulerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(Grey);
    const int width = innerWidthTwips();
    const int base = px(Ruler::BaseLine);
    painter.drawLine(0, base, px(width), base);
    for (const RulerLine &line : rulerLines(m_host.rulerScaleMode(), width, qel::pixelsToTwips(height()))) {
        const int x = px(line.x);
        painter.drawLine(x, px(line.top), x, px(line.bottom));
    }
    if (!m_host.rulerNumbersMade()) {
        // labels are widgets: make them after this paint, not inside it
        QTimer::singleShot(0, this, [this] {
            if (!m_host.rulerNumbersMade())
                makeNumbers();
        });
    }
}

void RulerWidget::placeIndentMarkers(const IndentValues &values)
{
    if (m_grab)
        return; // a drag in progress keeps its markers
    m_markers
        = penwhistle::placeIndentMarkers(values, m_host.rightIndentBasis(), innerWidthTwips(), m_markers.lHangingGap);
    showIndentMarkers();
}

void RulerWidget::showIndentMarkers()
{
    for (int k = 0; k < 3; ++k)
        imgLRindent[k]->move(px(m_markers.left[k]), imgLRindent[k]->y());
}

void RulerWidget::followSelection()
{
    m_followPending = false;
    const qel::RichTextBox &box = m_host.rulerTextBox();
    const auto indent = box.SelIndent();
    const auto hanging = box.SelHangingIndent();
    const auto right = box.SelRightIndent();
    // paragraphs that differ leave the markers where they were
    if (indent && hanging && right)
        placeIndentMarkers({*indent, *hanging, *right});
    RefreshTabMarkers();
}

void RulerWidget::followTextBox()
{
    qel::RichTextBox &box = m_host.rulerTextBox();
    box.viewport()->installEventFilter(this);
    // a format command, an undo or a load changes the paragraphs without moving the caret; one look once the
    // change is done serves a whole series of them
    connect(&box.richDocument(), &qel::RichDocument::contentChanged, this, &RulerWidget::followSelectionLater);
    m_following = true;
}

void RulerWidget::followSelectionLater()
{
    if (std::exchange(m_followPending, true))
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_followPending)
            followSelection();
    });
}

std::vector<int> RulerWidget::selectionTabStops() const
{
    const qel::RichTextBox &box = m_host.rulerTextBox();
    const int count = box.SelTabCount().value_or(0);
    std::vector<int> stops;
    for (int i = 0; i < count; ++i)
        stops.push_back(box.SelTabs(i));
    return stops;
}

void RulerWidget::RefreshTabMarkers()
{
    if (bTabDrag)
        return;
    m_tabs = selectionTabStops();
    const int count = int(m_tabs.size());
    while (int(imgTab.size()) > count + 1) {
        QLabel *gone = imgTab.back();
        imgTab.pop_back();
        gone->hide();
        gone->deleteLater();
    }
    for (int i = 1; i <= count; ++i) {
        if (int(imgTab.size()) <= i) {
            auto *marker = new QLabel(this);
            marker->setObjectName(qel::arrayName(QStringLiteral("imgTab"), i));
            marker->setPixmap(imgTab[0]->pixmap());
            marker->resize(imgTab[0]->size());
            marker->installEventFilter(this);
            imgTab.push_back(marker);
        }
        imgTab[i]->move(px(m_tabs[i - 1]), px(TabMarkerTop));
        imgTab[i]->setToolTip(QString::number(i));
        // a stop at 0 gets no marker of its own
        imgTab[i]->setVisible(m_tabs[i - 1] != 0);
        imgTab[i]->raise();
    }
    m_tabLeft.assign(m_tabs.begin(), m_tabs.end());
    m_tabLeft.insert(m_tabLeft.begin(), 0.0);
}

void RulerWidget::writeTabStops(const std::vector<int> &stops)
{
    m_host.rulerTextBox().setSelTabStops(stops);
    RefreshTabMarkers();
}

void RulerWidget::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (bTabDrag)
        return; // another button during a drag adds nothing
    // any button adds a tab stop where it went down, to the stops the selection has now
    const int x = qel::vbRound(twipsOf(event->position().x()));
    writeTabStops(movedTabStops(selectionTabStops(), -1, x));
}

void RulerWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (bTabDrag) {
        const QPointF at = event->position() - QPointF(imgTab[m_dragTab]->pos());
        imgTab_MouseMove(m_dragTab, twipsOf(at.x()), twipsOf(at.y()));
        return;
    }
    m_host.rulerPointerMoved();
}

void RulerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (bTabDrag)
        imgTab_MouseUp(m_dragTab);
}

bool RulerWidget::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide && bTabDrag) {
        // a ruler hidden during a drag drops the drag; the stops stay as they were
        releaseMouse();
        bTabDrag = false;
        bTabRemove = false;
    }
    const bool handled = QWidget::event(event);
    // the right indent's marker depends on the ruler's and the text's size, which are final only once shown
    if (m_following && (type == QEvent::Show || type == QEvent::Resize))
        followSelection();
    return handled;
}

bool RulerWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize && m_following && watched == m_host.rulerTextBox().viewport()) {
        followSelection();
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const double x = twipsOf(mouse->position().x());
    for (int k = 0; k < 3; ++k) {
        if (watched != imgLRindent[k])
            continue;
        if (type == QEvent::MouseButtonPress)
            imgLRindent_MouseDown(k, x);
        else if (type == QEvent::MouseMove)
            imgLRindent_MouseMove(k, x);
        else
            imgLRindent_MouseUp(k);
        return true;
    }
    for (int i = 1; i < int(imgTab.size()); ++i) {
        if (watched != imgTab[i])
            continue;
        if (type == QEvent::MouseButtonPress) {
            if (!bTabDrag)
                imgTab_MouseDown(i);
        } else if (bTabDrag) {
            // the ruler holds the mouse during a drag; what still reaches the marker is taken as the ruler's
            QMouseEvent onRuler(type, mouse->position() + QPointF(imgTab[i]->pos()), mouse->globalPosition(),
                mouse->button(), mouse->buttons(), mouse->modifiers());
            if (type == QEvent::MouseMove)
                mouseMoveEvent(&onRuler);
            else
                mouseReleaseEvent(&onRuler);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RulerWidget::imgTab_MouseDown(int index)
{
    bTabDrag = true;
    m_moved = false;
    m_dragTab = index;
    // the marker hides while it is below the ruler, so the ruler holds the mouse until the button comes up,
    // wherever that is
    grabMouse();
}

void RulerWidget::imgTab_MouseMove(int index, double x, double y)
{
    if (!bTabDrag)
        return;
    if (x != 0)
        m_moved = true;
    m_tabLeft[index] += x;
    imgTab[index]->move(px(m_tabLeft[index]), imgTab[index]->y());
    bTabRemove = y > Ruler::TabRemoveDepth;
    if (bTabRemove)
        m_moved = true;
    imgTab[index]->setVisible(!bTabRemove);
}

void RulerWidget::imgTab_MouseUp(int index)
{
    releaseMouse();
    const bool wasDragged = bTabDrag && m_moved;
    bTabDrag = false;
    const bool remove = bTabRemove;
    bTabRemove = false;
    imgTab[index]->show();
    // a caret moved by the keys during the drag leaves the new paragraph's stops alone
    if (!wasDragged || selectionTabStops() != m_tabs) {
        RefreshTabMarkers();
        return;
    }
    const std::optional<int> position
        = remove ? std::nullopt : std::optional<int>(std::max(qel::vbRound(m_tabLeft[index]), 0));
    // the selection's stops, the one dragged moved or taken off; other paragraphs keep theirs
    writeTabStops(movedTabStops(m_tabs, index - 1, position));
}

void RulerWidget::imgLRindent_MouseDown(int, double x)
{
    m_grab = x;
    m_moved = false;
}

void RulerWidget::imgLRindent_MouseMove(int index, double x)
{
    // markers move only while held; hovering leaves them where the selection put them
    if (!m_grab)
        return;
    const double newLeft = m_markers.left[index] + x - *m_grab;
    const IndentMarkers before = m_markers;
    dragIndentMarker(m_markers, index, newLeft, innerWidthTwips());
    if (m_markers != before)
        m_moved = true;
    showIndentMarkers();
}

void RulerWidget::imgLRindent_MouseUp(int)
{
    if (!m_grab)
        return;
    m_grab.reset();
    if (!m_moved)
        return;
    m_moved = false;
    const IndentValues values = indentValuesOf(m_markers, m_host.rightIndentBasis());
    qel::RichTextBox &box = m_host.rulerTextBox();
    box.richDocument().asOneEdit([&box, &values] {
        box.SetSelIndent(values.indent);
        box.SetSelRightIndent(values.right);
        box.SetSelHangingIndent(values.hanging);
    });
}

} // namespace penwhistle
