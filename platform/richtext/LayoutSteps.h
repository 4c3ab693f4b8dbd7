#pragma once

#include "platform/richtext/QtPosition.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <optional>

class QTextDocument;

namespace qel {

class RichTextLayout;

// The time of one step of the work a document does in the background (its layout, the room of its list labels, the
// look for addresses): a key that comes during a step waits for its end, and for the steps of the next turn of the event
// loop too (the key is read in one turn and handled in the next), so a step takes a small part of the time the window
// has to answer a key in (the key's own work and the paint after it take the rest); the work still moves on, as a
// step costs little beside what it does.
constexpr int BackgroundStepMs = 2;

// The first block not laid out yet, as a document's layout lays it out from its start (invalid when all are laid
// out).
QTextBlock firstBlockNotLaidOut(const QTextDocument &document);

// Lays a document out in steps from the event loop: each step lays out what its time allows, so that the window
// answers while a long text is laid out in the background; what is shown or asked for is laid out at once. The steps
// also keep the text within the height the layout keeps positions for: the paragraphs that would begin below it are
// hidden (kept and saved, but not shown), and shown again where the text above them shrinks.
class LayoutSteps final : public QObject
{
public:
    LayoutSteps(QTextDocument &document, RichTextLayout &layout);

    // The layout keeps positions up to RichTextLayout::MaxHeight: the paragraphs that would begin below this height
    // are hidden instead: they are kept and saved, but not shown.
    static constexpr qreal LayoutHeightLimit = 66'000'000;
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
    // Lays out a document (whose layout is a RichTextLayout) from where its layout stands, until the deadline, the
    // paragraph holding position `upTo` (none: the end) or its end, and hides the paragraphs below the height limit;
    // returns how many it hid.
    static int layOut(QTextDocument &document, QDeadlineTimer deadline, qreal heightLimit = LayoutHeightLimit,
        std::optional<QtPosition> upTo = std::nullopt);
    // Lays the document out at once as far as the paragraph holding a position, and never past the height limit.
    void reach(QtPosition position);

    // Whether the layout has come as far as the paragraph holding a position.
    bool hasReached(QtPosition position) const;
    // Lays out in steps, each from its own turn of the event loop, until the layout has reached the document's
    // end, then runs `then`: a jump to the end waits for the layout instead of laying everything out at once. A
    // new call takes the place of a waiting one.
    void reachEnd(std::function<void()> then);
    bool isReaching() const { return static_cast<bool>(m_then); }
    // Drops a waiting reachEnd without running it.
    void stopReaching();

private:
    // The layout is not held.
    bool isFree() const;
    void reachStep();
    static int hideFrom(QTextDocument &document, const QTextBlock &first);
    // After a change: tells a new number of hidden paragraphs, and shows hidden paragraphs again where the text
    // above them left room.
    void followHidden();
    void revealWhereRoom();
    void tellHidden();

    QTextDocument &m_document;
    RichTextLayout &m_layout;
    qreal m_heightLimit = LayoutHeightLimit;
    QTimer m_stepping;
    QTimer m_reaching;
    QTimer m_revealing;
    std::function<void()> m_then;
    std::function<void(int)> m_hiddenChanged;
    int m_hiddenTold = 0;
};

} // namespace qel
