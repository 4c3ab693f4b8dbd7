#pragma once

#include "platform/richtext/RtfKept.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <optional>

namespace qel {

// One style of a style sheet kept as it came ({\stylesheet{…}{…}}), where its group stands in the sheet's text.
struct SheetStyle
{
    enum class Kind { Paragraph, Character, Other };
    Kind kind = Kind::Paragraph;
    int number = 0; // a paragraph style without a number is style 0
    int basedOn = -1;
    QString name; // as the user knows it, without the ";" that ends it
    qsizetype from = 0; // the group, from its "{" to after its "}"
    qsizetype to = 0;
};

// The styles of a style sheet's text, in the order they stand.
QList<SheetStyle> sheetStyles(QStringView sheet);

// The style sheet with only the paragraph and character styles of the numbers given, and those they are based on:
// what a copied part of a document takes with it. Empty where the sheet has none of them.
QString sheetWithStyles(const QString &sheet, const QSet<int> &paragraph, const QSet<int> &character);

// How the styles of pasted RTF become the document's own: a style the document has by kind and name takes its number
// there; one it does not have is added to its sheet, under the number it came with where the document uses that
// number for no style, else under a new one.
struct PastedStyles
{
    QHash<int, int> paragraph; // a pasted number to the document's
    QHash<int, int> character;
    std::optional<KeptRtf> sheet; // the document's sheet with the styles added, where any is added
    // Whether a pasted number stands for another in the document: the pasted text's numbers are then changed.
    bool renumbers = false;
};
PastedStyles pastedStyles(const KeptRtf &documentSheet, const KeptRtf &pastedSheet);

} // namespace qel
