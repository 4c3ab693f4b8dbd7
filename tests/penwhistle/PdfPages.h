#pragma once

#include <QByteArray>
#include <QRegularExpression>

namespace penwhistle::fakes {

// The pages of a PDF file as Qt writes it: the number of page objects ("/Type /Page", not the "/Pages" tree)
// and the count that the page tree gives. Qt writes the object dictionaries uncompressed.
struct PdfPages
{
    int objects = 0;
    int treeCount = -1;
};

inline PdfPages pdfPages(const QByteArray &pdf)
{
    const QString text = QString::fromLatin1(pdf);
    PdfPages pages;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    auto matches = page.globalMatch(text);
    while (matches.hasNext()) {
        matches.next();
        ++pages.objects;
    }
    static const QRegularExpression tree(QStringLiteral("/Type\\s*/Pages\\b[^>]*?/Count\\s+(\\d+)"));
    const QRegularExpressionMatch count = tree.match(text);
    if (count.hasMatch())
        pages.treeCount = count.captured(1).toInt();
    return pages;
}

} // namespace penwhistle::fakes
