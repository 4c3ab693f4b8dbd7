#include "platform/richtext/LongRuns.h"

#include <QTextBoundaryFinder>

namespace qel {

bool holdsLongRun(QStringView text, qsizetype length)
{
    // a long paragraph of words has spaces well within the length: only a stretch without one that a line may
    // break at is looked at closely
    qsizetype sinceSpace = 0;
    bool spaceless = false;
    for (const QChar c : text) {
        const bool breakableSpace = c.isSpace() && c.decompositionTag() != QChar::NoBreak;
        sinceSpace = breakableSpace ? 0 : sinceSpace + 1;
        if (sinceSpace >= length) {
            spaceless = true;
            break;
        }
    }
    if (!spaceless)
        return false;
    // the break opportunities are the ones the layout breaks lines at (after hyphens, between ideographs, ...)
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), text.size());
    qsizetype previous = 0;
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        if (next - previous >= length)
            return true;
        previous = next;
    }
    return false;
}

} // namespace qel
