#pragma once

#include <QFont>
#include <QString>

namespace qel {

// What HTML from another program (a web page, another word processor) becomes when it is pasted: the RTF of what a
// document of ours holds, so that it is shown, printed, saved and read back alike. Lists become numbered or bulleted
// paragraphs with their labels and indent, a block's indent a left indent, pictures (those given in the HTML itself
// included) pictures in the text, a picture floated to a side a paragraph of its own on that side. Text the HTML gives
// no font is in the document's default font.
QString rtfOfPastedHtml(const QString &html, const QFont &defaultFont);

} // namespace qel
