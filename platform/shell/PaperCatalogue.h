#pragma once

#include <QPageSize>
#include <optional>

class QPrinter;

namespace qel {

// The Windows paper-size codes 1 to 41 and the pages they stand for.
namespace PaperCode {
constexpr int First = 1;
constexpr int Last = 41;
} // namespace PaperCode

// The page of a paper code, width and height as the code gives them; nothing for a code outside 1 to 41.
std::optional<QPageSize> pageSizeOfPaperCode(int code);

// The lowest paper code of a page of this size (either way round); 0 when none matches.
int paperCodeOf(const QPageSize &size);

// Whether the printer takes this paper: a PDF printer takes every paper; a printer of the print system those its
// driver lists (all, when it lists none).
bool printerAcceptsPaper(const QPrinter &printer, const QPageSize &size);

} // namespace qel
