/*
 * Gives a page view (a WebView) its own accessible interface through a factory that Qt consults
 * whenever it makes one. PageViewInterface lists the page's document as child 0, then the view's
 * own child widgets, and leaves out the engine view between them. PageDocument fetches the
 * engine's document afresh on every call and forwards the call to it. It changes only focus and
 * visibility, using the view's real focus and whether the view is shown. exposePageView installs
 * the factory and drops any interface already cached for the view, so the next query builds a
 * PageViewInterface.
 */
#include "platform/web/PageAccessibility.h"

#include "platform/web/WebView.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QWebEngineView>

namespace qel {

namespace {

// Only a direct child counts, and a null view gives null. Every caller can therefore test the
// result without checking the view first.
QWebEngineView *engineOf(const QWidget *view)
{
    return view ? view->findChild<QWebEngineView *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The page's document as the engine shows it, asked anew at every call (each page loaded has a document of its
// own), except that it is focused only while its view holds the focus.
class PageDocument final : public QAccessibleInterface
{
public:
    explicit PageDocument(QWidget *view)
        : m_view(view)
    {
    }

    // The engine view's interface holds the page's document as its first child. This gives null
    // while no engine exists, while it has no children yet, or while that child is invalid; every
    // forwarding method below then returns an empty answer.
    QAccessibleInterface *document() const
    {
        QWebEngineView *engine = engineOf(m_view);
        QAccessibleInterface *shown = engine ? QAccessible::queryAccessibleInterface(engine) : nullptr;
        if (!shown || shown->childCount() < 1)
            return nullptr;
        QAccessibleInterface *page = shown->child(0);
        return page && page->isValid() ? page : nullptr;
    }

    // A PageDocument stays valid only while a document can be reached, so the registry reports it
    // invalid before a page loads and after the view is gone.
    bool isValid() const override { return document() != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QAccessibleInterface *page = document();
        return page ? page->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>();
    }

    QAccessibleInterface *focusChild() const override
    {
        QAccessibleInterface *page = document();
        return page && viewFocused() ? page->focusChild() : nullptr;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *page = document();
        return page ? page->childAt(x, y) : nullptr;
    }

    // The parent is the page view's interface and not the engine's, so walking up from the
    // document skips the engine view, as PageViewInterface's children do.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }

    QAccessibleInterface *child(int index) const override
    {
        QAccessibleInterface *page = document();
        return page ? page->child(index) : nullptr;
    }

    int childCount() const override
    {
        QAccessibleInterface *page = document();
        return page ? page->childCount() : 0;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QAccessibleInterface *page = document();
        return page ? page->indexOfChild(child) : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        QAccessibleInterface *page = document();
        return page ? page->text(t) : QString();
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (QAccessibleInterface *page = document())
            page->setText(t, text);
    }

    QRect rect() const override
    {
        QAccessibleInterface *page = document();
        return page ? page->rect() : QRect();
    }

    QAccessible::Role role() const override
    {
        QAccessibleInterface *page = document();
        // With no document the role still reads WebDocument, so the node's kind does not change
        // while a page loads.
        return page ? page->role() : QAccessible::WebDocument;
    }

    QAccessible::State state() const override
    {
        QAccessibleInterface *page = document();
        QAccessible::State state = page ? page->state() : QAccessible::State();
        // The engine's focused flag is kept only when the focus widget lies inside this view, so
        // two views never both report a focused document.
        state.focused = state.focused && viewFocused();
        // the engine keeps a page it does not show as it was; a page whose view is not shown (on a tab behind
        // another) is not showing
        if (!m_view || !m_view->isVisible()) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        QAccessibleInterface *page = document();
        return page ? page->interface_cast(type) : nullptr;
    }

private:
    bool viewFocused() const
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus && m_view && m_view->isAncestorOf(focus);
    }

    // The pointer becomes null when the view is destroyed; document() then finds no engine and
    // every method gives an empty answer.
    QPointer<QWidget> m_view;
};

// A page view: its page's document first, then its own controls; the engine's view in between is left out.
class PageViewInterface final : public QAccessibleWidget
{
public:
    // The registry takes ownership of the PageDocument and returns an id, which is kept instead of
    // a pointer; the destructor deletes the document by that id.
    explicit PageViewInterface(QWidget *view)
        : QAccessibleWidget(view, QAccessible::Pane)
        , m_page(QAccessible::registerAccessibleInterface(new PageDocument(view)))
    {
    }

    ~PageViewInterface() override { QAccessible::deleteAccessibleInterface(m_page); }

    int childCount() const override { return (page() ? 1 : 0) + int(controls().size()); }

    // With a document and two controls, index 0 is the document and indexes 1 and 2 are
    // controls[0] and controls[1]. With no document, index 0 is controls[0].
    QAccessibleInterface *child(int index) const override
    {
        QAccessibleInterface *shown = page();
        if (shown && index == 0)
            return shown;
        const QList<QWidget *> own = controls();
        index -= shown ? 1 : 0;
        return index >= 0 && index < own.size() ? QAccessible::queryAccessibleInterface(own[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QAccessibleInterface *shown = page();
        // A null child gives 0 when a document exists, the same as the document itself, and -1
        // otherwise.
        if (!child || (shown && child == shown))
            return shown ? 0 : -1;
        const int index = int(controls().indexOf(qobject_cast<QWidget *>(child->object())));
        return index < 0 ? -1 : index + (shown ? 1 : 0);
    }

    QAccessibleInterface *focusChild() const override
    {
        QAccessibleInterface *shown = page();
        const QWidget *focus = QApplication::focusWidget();
        // Focus anywhere inside the engine view makes the document the focus child. Focus in one
        // of the view's own controls falls through to the widget default.
        if (shown && focus && engineOf(widget()) && engineOf(widget())->isAncestorOf(focus))
            return shown;
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Controls are checked first because they can lie over the page, so a point on a control
        // never reaches the document below it.
        for (QWidget *control : controls()) {
            if (control->isVisible() && QRect(control->mapToGlobal(QPoint(0, 0)), control->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(control);
        }
        QAccessibleInterface *shown = page();
        return shown && shown->rect().contains(x, y) ? shown : nullptr;
    }

private:
    QAccessibleInterface *page() const
    {
        // The id is resolved on each call, so the result is null once the registry has dropped the
        // interface or the document is invalid.
        QAccessibleInterface *shown = QAccessible::accessibleInterface(m_page);
        return shown && shown->isValid() ? shown : nullptr;
    }

    QList<QWidget *> controls() const
    {
        QList<QWidget *> own;
        // Only direct children count, in children() order; top-level windows and the engine view
        // are skipped.
        for (QObject *child : widget()->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (control && !control->isWindow() && !qobject_cast<QWebEngineView *>(control))
                own << control;
        }
        return own;
    }

    QAccessible::Id m_page;
};

QAccessibleInterface *pageViewFactory(const QString &className, QObject *object)
{
    // the factory is asked about every object, some half made or being destroyed (the engine's among them): the
    // class name the query gives says what it is before any member is called
    if (className != QLatin1String(WebView::staticMetaObject.className()))
        return nullptr;
    // The class name matched above, so the cast is to a WebView.
    return new PageViewInterface(static_cast<WebView *>(object));
}

} // namespace

void exposePageView(QWidget *view)
{
    // installing twice keeps one entry
    QAccessible::installFactory(pageViewFactory);
    // an interface made while the view was still being built is a plain widget's
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(view))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace qel
