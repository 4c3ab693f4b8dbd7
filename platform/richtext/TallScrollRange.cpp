#include "platform/richtext/TallScrollRange.h"

#include "platform/richtext/LayoutSteps.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

TallScrollRange::TallScrollRange(QTextEdit &edit)
    : QObject(&edit)
    , m_edit(edit)
{
    connect(edit.verticalScrollBar(), &QScrollBar::rangeChanged, this, &TallScrollRange::correct);
}

void TallScrollRange::correct(int minimum, int maximum)
{
    const QTextDocument &document = *m_edit.document();
    const QTextBlock next = firstBlockNotLaidOut(document);
    const QTextBlock last = next.isValid() ? next.previous() : document.lastBlock();
    if (!last.isValid())
        return;
    // the bottom of what is laid out; Qt's range is right below the height where its product overflows
    const qreal laidOut = document.documentLayout()->blockBoundingRect(last).bottom();
    if (laidOut <= OverflowHeight)
        return;
    // while the layout goes on, the height is drawn out by the share of the text laid out, as Qt does it, and it
    // ends where the layout stops
    qreal height = laidOut;
    if (next.isValid() && next.position() > 0 && next.isVisible())
        height = std::min(laidOut * document.characterCount() / next.position(), LayoutSteps::LayoutHeightLimit);
    const qreal bottom = std::ceil(height) - m_edit.viewport()->height();
    const int wanted = static_cast<int>(std::clamp<qreal>(bottom, 0, std::numeric_limits<int>::max()));
    if (minimum != 0 || maximum != wanted)
        m_edit.verticalScrollBar()->setRange(0, wanted);
}

} // namespace qel
