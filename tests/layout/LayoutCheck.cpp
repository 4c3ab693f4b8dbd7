/*
 * Walks a window's visible widgets and records where its layout fails: a control spilling past its
 * parent, an interactive control drawn under a later sibling, a label or button text needing more
 * room than its contents rect gives, or tree columns wider than their viewport. layoutFindings
 * builds a Checker from the window name and exemptions and visits down from the window; its own
 * rect is not checked, only its descendants. Each finding carries an overflow in pixels, and only
 * positive ones are kept. describe turns the findings into one line each.
 */
#include "tests/layout/LayoutCheck.h"

#include "controls/qelButton/qelButton.h"
#include "platform/ui/WrapLabel.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTreeView>
#include <algorithm>
#include <climits>

namespace qel::test {

namespace {

// The depth of overlap that two touching controls have when their twips edges round to one pixel.
constexpr int SharedEdge = 1;

// Room a text needs: its widest line, and its height down to the last line's baseline, so that a descender
// touching the edge is no finding but a line that loses its letters is.
struct TextNeed
{
    int width = 0;
    int height = 0;
};

// With a wrap width the text is laid out by boundingRect and its lines counted by rounding, e.g.
// spacing 16 and bounds height 47 give (47+8)/16 = 3 lines, so height 2*16 plus ascent; without
// one, lines are counted from newlines.
TextNeed plainNeed(const QFontMetrics &metrics, const QString &text, int wrapWidth, int flags)
{
    // At least 1, so the line count below never divides by zero.
    const int spacing = std::max(1, metrics.lineSpacing());
    if (wrapWidth > 0) {
        // A very tall rect leaves the wrapping bounded by the width alone.
        const QRect bounds = metrics.boundingRect(QRect(0, 0, wrapWidth, INT_MAX / 2), flags | Qt::TextWordWrap, text);
        const int lines = std::max(1, (bounds.height() + spacing / 2) / spacing);
        return {bounds.width(), (lines - 1) * spacing + metrics.ascent()};
    }
    const QSize size = metrics.size(flags, text);
    const int lines = int(text.count(u'\n')) + 1;
    return {size.width(), (lines - 1) * spacing + metrics.ascent()};
}

// Rich text is measured by laying it out in a document with no margin, as wide as its ideal width
// or wrapped at wrapWidth.
TextNeed richNeed(const QFont &font, const QString &html, int wrapWidth)
{
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setHtml(html);
    if (wrapWidth > 0)
        document.setTextWidth(wrapWidth);
    const QFontMetrics metrics(font);
    // the last line needs its ascent only, as for plain text
    return {int(document.idealWidth() + 0.5), int(document.size().height() + 0.5) - metrics.descent()};
}

// The name a finding gives a control: its object name, else its class within its parent's name.
QString controlName(const QWidget *widget)
{
    // Unnamed controls are named through their parents, e.g. an unnamed QLabel in a widget named
    // frame1 gives "QLabel in frame1".
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    const QString type = QString::fromLatin1(widget->metaObject()->className());
    const QWidget *parent = widget->parentWidget();
    return parent ? QStringLiteral("%1 in %2").arg(type, controlName(parent)) : type;
}

// Holds one window's findings; exemptions is a reference, so the checker lives only within
// layoutFindings.
struct Checker
{
    QString window;
    const LayoutExemptions &exemptions;
    std::vector<LayoutFinding> findings;

    void add(const QWidget *widget, const QString &what, int overflow)
    {
        // Zero or negative overflow means the text or control fits, so nothing is recorded.
        if (overflow > 0)
            findings.push_back({window, controlName(widget), what, overflow});
    }

    // A text finding names the face that drew the text, since the fonts decide most of them.
    void addNeed(const QWidget *widget, const TextNeed &need, const QRect &room)
    {
        const QFontInfo face(widget->font());
        const QString drawn = QStringLiteral(" in %1 %2").arg(face.family()).arg(face.pointSizeF());
        add(widget, QStringLiteral("text wider") + drawn, need.width - room.width());
        add(widget, QStringLiteral("text taller") + drawn, need.height - room.height());
    }

    void checkLabel(const QLabel *label)
    {
        // Empty labels and labels showing a pixmap have no text to measure.
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return;
        const int margin = label->margin();
        // The margin is taken off every side of the contents rect.
        QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const QFontMetrics metrics(label->font());
        int indent = label->indent();
        // A negative indent on a framed label is half the width of an x, matching how QLabel
        // indents; the indent is taken from the width only.
        if (indent < 0 && label->frameWidth() > 0)
            indent = metrics.horizontalAdvance(u'x') / 2;
        if (indent > 0)
            room.adjust(0, 0, -indent, 0);
        // AutoText counts as rich when Qt::mightBeRichText says so, the same test QLabel makes.
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        const int wrap = label->wordWrap() ? room.width() : 0;
        if (rich) {
            addNeed(label, richNeed(label->font(), label->text(), wrap), room);
            return;
        }
        // The mnemonic flag is set only when the label has a buddy; otherwise the ampersand is
        // measured as a drawn character.
        int flags = Qt::TextExpandTabs | (label->buddy() ? Qt::TextShowMnemonic : 0);
        // WrapLabel texts are measured with breaks allowed inside words.
        if (qobject_cast<const WrapLabel *>(label))
            flags |= Qt::TextWrapAnywhere;
        addNeed(label, plainNeed(metrics, label->text(), wrap, flags), room);
    }

    void checkButton(const QAbstractButton *button)
    {
        if (button->text().isEmpty())
            return;
        // The option is filled from the button so the style returns the contents rect it would
        // paint into.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // Check boxes and radio buttons have their own contents rects; any other button kind that
        // is not a push button is skipped.
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox *>(button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton *>(button))
            contents = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<const QPushButton *>(button))
            return;
        QRect room = button->style()->subElementRect(contents, &option, button);
        // A push button's icon takes its width plus 4 px from the text's room.
        if (!button->icon().isNull() && contents == QStyle::SE_PushButtonContents)
            room.adjust(0, 0, -(button->iconSize().width() + 4), 0);
        const QFontMetrics metrics(button->font());
        addNeed(button, plainNeed(metrics, button->text(), 0, Qt::TextShowMnemonic), room);
    }

    void checkDrawnButton(const qelButton *button)
    {
        if (button->Caption().isEmpty())
            return;
        const QFontMetrics metrics(button->font());
        // qelButton reports its own caption rect, which is used as the room.
        addNeed(button, plainNeed(metrics, button->Caption(), 0, Qt::TextShowMnemonic), button->captionRect());
    }

    void checkColumns(const QTreeView *view)
    {
        const QHeaderView *header = view->header();
        if (!header || header->count() == 0)
            return;
        // The header length is the sum of its section widths; anything past the viewport width
        // needs sideways scrolling.
        add(view, QStringLiteral("columns wider"), header->length() - view->viewport()->width());
    }

    void checkInside(const QWidget *widget)
    {
        const QWidget *parent = widget->parentWidget();
        if (!parent || exemptions.beyondEdges.contains(widget->objectName()))
            return;
        const QRect area = parent->rect();
        const QRect place = widget->geometry();
        // The worst edge decides, e.g. a parent whose right is 199 and a child at x 190 and 15
        // wide (right 204) overflow by 5; a child fully inside gives a negative value.
        const int overflow = std::max({area.left() - place.left(), area.top() - place.top(),
            place.right() - area.right(), place.bottom() - area.bottom()});
        add(widget, QStringLiteral("outside"), overflow);
    }

    static bool interactive(const QWidget *widget)
    {
        return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const qelButton *>(widget)
            || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
            || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QAbstractSlider *>(widget)
            || qobject_cast<const QAbstractScrollArea *>(widget);
    }

    // Siblings come in drawing order: each later one is drawn over the earlier ones.
    void checkCovered(const QWidget *widget, const QList<QWidget *> &siblings)
    {
        // Only controls the user works with are checked for being covered; a label under another
        // control is no finding.
        if (!interactive(widget))
            return;
        bool above = false;
        for (const QWidget *sibling : siblings) {
            if (sibling == widget) {
                above = true;
                continue;
            }
            // Siblings before the widget are drawn beneath it and cannot hide it; hidden ones,
            // separate windows and named overlays are skipped too.
            if (!above || sibling->isWindow() || !sibling->isVisibleTo(sibling->parentWidget())
                || exemptions.overlays.contains(sibling->objectName()))
                continue;
            // touching controls whose twips edges round to the same pixel share that one line; it hides nothing
            const QRect covered = widget->geometry().intersected(sibling->geometry());
            // Depth is the thinner side of the overlap, so a 1 by 30 strip is a shared edge and a
            // 3 by 30 one is a finding of 3.
            const int depth = covered.isEmpty() ? 0 : std::min(covered.width(), covered.height());
            if (depth > SharedEdge)
                add(widget, QStringLiteral("covered by %1").arg(controlName(sibling)), depth);
        }
    }

    // Controls whose children are their own parts, laid out by Qt, not by the window.
    static bool ownsItsParts(const QWidget *widget)
    {
        // The walk does not descend into these, since their children are their own parts.
        return qobject_cast<const QAbstractScrollArea *>(widget) || qobject_cast<const QComboBox *>(widget)
            || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTabBar *>(widget)
            || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QMenuBar *>(widget)
            || qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const qelButton *>(widget);
    }

    void visit(const QWidget *container)
    {
        QList<QWidget *> children;
        // children() lists them in stacking order, so the list keeps the drawing order
        // checkCovered relies on.
        for (QObject *child : container->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            // Only children shown within this container and not windows of their own are checked.
            if (widget && !widget->isWindow() && widget->isVisibleTo(container))
                children.append(widget);
        }
        for (const QWidget *widget : std::as_const(children)) {
            checkInside(widget);
            checkCovered(widget, children);
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                checkLabel(label);
            else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
                checkButton(button);
            else if (const auto *drawn = qobject_cast<const qelButton *>(widget))
                checkDrawnButton(drawn);
            else if (const auto *tree = qobject_cast<const QTreeView *>(widget))
                checkColumns(tree);
            // Containers are walked depth first, each one's children checked against their own
            // parent.
            if (!ownsItsParts(widget))
                visit(widget);
        }
    }
};

} // namespace

std::vector<LayoutFinding> layoutFindings(
    QWidget *window, const QString &windowName, const LayoutExemptions &exemptions)
{
    Checker checker {windowName, exemptions, {}};
    checker.visit(window);
    return checker.findings;
}

QString describe(const std::vector<LayoutFinding> &findings)
{
    QStringList lines;
    for (const LayoutFinding &finding : findings)
        lines.append(QStringLiteral("%1: %2: %3 by %4 px")
                         .arg(finding.window, finding.control, finding.what)
                         .arg(finding.overflow));
    // No findings give an empty string.
    return lines.join(u'\n');
}

} // namespace qel::test
