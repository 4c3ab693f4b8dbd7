/*
 * Keeps a find bar in the top-right corner of a web view's host and drives the engine's text
 * search from it. Ctrl+F on the host opens and focuses the bar. Return searches forward and
 * Shift+Return backward. Escape or the close button hides the bar and clears the highlight. The
 * host's resizes keep the bar in its corner while it shows.
 */
#include "platform/web/FindBar.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

namespace qel {

namespace {

constexpr int BarWidth = 300;
constexpr int BarMargin = 6;

} // namespace

FindBar::FindBar(QWidget *host, QWebEngineView *engine)
    : QWidget(host)
    , m_host(host)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("findBar"));
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findBox"));
    m_text->setPlaceholderText(tr("Find in page"));
    m_text->setClearButtonEnabled(true);
    // the clear button shows only a picture; screen readers name it by its action
    if (auto *clear = m_text->findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction")))
        clear->setText(tr("Clear"));
    m_matches = new QLabel(this);
    m_matches->setObjectName(QStringLiteral("findMatches"));
    auto *closeButton = new QToolButton(this);
    closeButton->setText(QStringLiteral("x"));
    closeButton->setAutoRaise(true);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_matches);
    layout->addWidget(closeButton);
    hide();

    // Ctrl+F wherever the focus is inside the view, the page included
    auto *shortcut = new QShortcut(QKeySequence::Find, host, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &FindBar::open);
    connect(m_text, &QLineEdit::returnPressed, this, [this] { findMatch(false); });
    connect(closeButton, &QToolButton::clicked, this, &FindBar::dismiss);
    m_text->installEventFilter(this);
    host->installEventFilter(this);
}

void FindBar::open()
{
    placeOverHost();
    show();
    raise();
    m_text->setFocus();
    m_text->selectAll();
}

void FindBar::dismiss()
{
    hide();
    m_matches->clear();
    // An empty search clears the matches highlighted in the page.
    m_engine->findText(QString());
    m_engine->setFocus();
}

void FindBar::findMatch(bool backward)
{
    const QString text = m_text->text();
    if (text.isEmpty())
        return;
    QWebEnginePage::FindFlags flags;
    if (backward)
        flags |= QWebEnginePage::FindBackward;
    // The result arrives later, and the guard drops it if the bar was deleted by then. Example:
    // the third of five matches shows 3/5.
    m_engine->findText(text, flags, [self = QPointer<FindBar>(this)](const QWebEngineFindTextResult &result) {
        if (!self)
            return;
        self->m_matches->setText(result.numberOfMatches() == 0
                ? tr("Not found")
                : QStringLiteral("%1/%2").arg(result.activeMatch()).arg(result.numberOfMatches()));
    });
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // Only while visible, since open places the bar itself before showing it.
    if (watched == m_host && event->type() == QEvent::Resize && isVisible())
        placeOverHost();
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            dismiss();
            return true;
        }
        // Plain Return is left to the line edit, whose returnPressed searches forward.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)) {
            findMatch(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::placeOverHost()
{
    // Example: a host 800 wide gives width min(300, 788) = 300 at x = 494; a host 200 wide gives
    // width 188 at x = 6.
    const int width = qMin(BarWidth, m_host->width() - 2 * BarMargin);
    setGeometry(m_host->width() - width - BarMargin, BarMargin, width, sizeHint().height());
}

} // namespace qel
