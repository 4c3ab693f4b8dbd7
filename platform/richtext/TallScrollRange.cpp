#include "platform/richtext/TallScrollRange.h"


#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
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
    // the document's height, drawn out by the share of the text laid out while the layout goes on; Qt's range is
    // right below the height where its product overflows
    const qreal height = m_edit.document()->documentLayout()->documentSize().height();
    if (height <= OverflowHeight)
        return;
    const qreal bottom = std::ceil(height) - m_edit.viewport()->height();
    const int wanted = static_cast<int>(std::clamp<qreal>(bottom, 0, std::numeric_limits<int>::max()));
    if (minimum != 0 || maximum != wanted)
        m_edit.verticalScrollBar()->setRange(0, wanted);
}

} // namespace qel
