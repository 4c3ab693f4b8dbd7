/*
 * A null source, or one with no formats, counts as nothing to paste.
 */
#include "platform/ui/PasteSafe.h"

#include <QMimeData>

namespace qel {

bool hasPasteFormats(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}

} // namespace qel
