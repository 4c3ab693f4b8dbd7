#pragma once

#include <QString>
#include <optional>
#include <utility>

class QTextDocument;

namespace qel {

// A link's range of positions, [first, second).
using LinkRange = std::pair<int, int>;

// The run of text around a position that a hyperlink field of the document makes a link, or nothing.
std::optional<LinkRange> fieldLinkAt(const QTextDocument &document, int position);
// Where the hyperlink field at a position leads; empty where there is none.
QString fieldLinkTarget(QTextDocument &document, int position);
// The web or mail address in the text that holds a position, or nothing.
std::optional<LinkRange> addressAt(const QString &text, int position);

} // namespace qel
