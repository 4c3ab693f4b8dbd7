#pragma once

#include "platform/richtext/QtPosition.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class QTextDocument;

namespace qel {

// A link's range of positions, [first, second).
using LinkRange = std::pair<int, int>;

// The run of text around a position of the document that a hyperlink field makes a link, [first, second), or nothing.
std::optional<std::pair<QtPosition, QtPosition>> fieldLinkAt(const QTextDocument &document, QtPosition position);
// Where the hyperlink field at a position leads; empty where there is none.
QString fieldLinkTarget(QTextDocument &document, QtPosition position);
// The addresses written in a text: web, mail, news and file addresses (http, https, ftp, file, mailto, news, nntp,
// telnet, gopher) and "www." addresses. An address runs to the next blank; closing punctuation at its end (. , ; :
// ! ? ) ] ' ") is left out, so an address that ends a sentence is taken without the full stop.
QList<LinkRange> findAddresses(const QString &text);
// The address in the text that holds a position, or nothing.
std::optional<LinkRange> addressAt(const QString &text, int position);

} // namespace qel
