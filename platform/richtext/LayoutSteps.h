#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QSizeF>
#include <QTimer>

#include <functional>

class QTextBlock;
class QTextDocument;

namespace qel {

// The first block not laid out yet, as Qt lays a document out from its start (invalid when all are laid out).
QTextBlock firstBlockNotLaidOut(const QTextDocument &document);

// Qt lays a document out lazily, from a timer of its layout, in steps that double up to 200,000 characters: on a
// document of many short paragraphs one such step holds the program up for half a second and more. LayoutSteps
// takes the place of those steps for one document: each of its steps lays out a bounded amount at a time, block
// after block ahead of where the layout stands, until its time is up. What is shown or asked for is still laid out
// at once, as Qt does it.
// After each change of the layout it also mends what Qt's layout leaves wrong: pages it took away, and a lazy layout
// an edit ended early.
class LayoutSteps final : public QObject
{
public:
    explicit LayoutSteps(QTextDocument &document);

    // The page a document is laid out on: Qt's unbounded height (a negative one) becomes pages of a bounded height,
    // as Qt lays an unpaged document out only so far.
    static QSizeF pagedSize(QSizeF page);
    // Gives the document pages of a bounded height again after Qt's relayout took them away.
    void keepPaged();

    // Qt's layout positions end at 33,554,431 pixels, and a layout that goes past them never returns. The
    // paragraphs that would begin below this height are hidden instead: they are kept and saved, but not shown.
    // When the text above them shrinks, they are shown again as far as there is room.
    static constexpr qreal LayoutHeightLimit = 33'300'000;
    qreal heightLimit() const { return m_heightLimit; }
    // Tests try the limit on short documents.
    void setHeightLimit(qreal height) { m_heightLimit = height; }
    // Called with the number of paragraphs hidden below the limit whenever it changes (0: none).
    void onHiddenChanged(std::function<void(int)> hiddenChanged) { m_hiddenChanged = std::move(hiddenChanged); }
    int hiddenParagraphs() const;
    // The last paragraph shown: the last one, unless paragraphs are hidden below the height limit.
    QTextBlock lastShownBlock() const;
    static QTextBlock lastShownBlock(const QTextDocument &document);

    // Lays out on from where the layout stands for about the given time; false when it stands at the end.
    bool step(int milliseconds);
    // Lays a paged document out on from where its layout stands, until the deadline, the paragraph holding
    // position `upTo` (-1: the end) or its end, and hides the paragraphs below the height limit; returns how many it
    // hid.
    static int layOut(
        QTextDocument &document, QDeadlineTimer deadline, qreal heightLimit = LayoutHeightLimit, int upTo = -1);
    // Lays the document out at once as far as the paragraph holding a position, and never past the height limit.
    void reach(int position);

    // Whether the layout has come as far as the paragraph holding a position.
    bool hasReached(int position) const;
    // Lays out in steps, each from its own turn of the event loop, until the layout has reached the document's
    // end, then runs `then`: a jump to the end waits for the layout instead of laying everything out at once. A
    // new call takes the place of a waiting one; a step that brings a paged layout no further runs `then` at once.
    void reachEnd(std::function<void()> then);
    bool isReaching() const { return static_cast<bool>(m_then); }
    // Drops a waiting reachEnd without running it.
    void stopReaching();

    // Watches the document's layout (again, after a view's own watch, so that Qt's handling of its changes comes
    // first).
    void watchLayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reachStep();
    // Qt takes the pages away where it lays the document out again for a new width, also where the box hears of no
    // resize (a scroll bar shown or hidden while the layout goes on): each change of the layout ends with its update,
    // where this brings them back and resumes a layout an edit cut short.
    void mendLayout();
    // An edit made while Qt's lazy layout is under way ends that layout where it stood: Qt takes the blocks it had
    // not reached yet for laid out, with no lines and no height, and the rest of the text is no longer shown. The
    // layout is then started again, from the top and lazily as ever.
    void resumeCutLayout();
    static int hideFrom(QTextDocument &document, const QTextBlock &first);
    // After a change: tells a new number of hidden paragraphs, and shows hidden paragraphs again where the text
    // above them left room.
    void followHidden();
    void revealWhereRoom();
    void tellHidden();

    QTextDocument &m_document;
    QObject *m_layout = nullptr;
    bool m_resuming = false;
    qreal m_heightLimit = LayoutHeightLimit;
    QTimer m_reaching;
    QTimer m_revealing;
    QTimer m_mending;
    std::function<void()> m_then;
    std::function<void(int)> m_hiddenChanged;
    int m_hiddenTold = 0;
};

} // namespace qel
