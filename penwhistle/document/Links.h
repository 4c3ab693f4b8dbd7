#pragma once

#include <QList>
#include <QString>
#include <QSyntaxHighlighter>

namespace penwhistle {

// A link found in a paragraph's text: where it starts and how long it is.
struct LinkSpan
{
    int start = 0;
    int length = 0;

    bool operator==(const LinkSpan &) const = default;
};

// The links of one paragraph: web, mail, news and file addresses (http, https, ftp, file, mailto, news, nntp,
// telnet, gopher) and "www." addresses. A link runs to the next blank; closing punctuation at its end (. , ; : !
// ? ) ] ' ") is left out, so a link that ends a sentence is taken without the full stop.
QList<LinkSpan> findLinks(const QString &text);

// Shows the links of a document in blue and underlined. The look is an overlay: it is not saved and is no change
// of the document.
class LinkDetector final : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit LinkDetector(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;
};

} // namespace penwhistle
