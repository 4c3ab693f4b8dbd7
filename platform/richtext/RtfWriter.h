#pragma once

#include "platform/richtext/QtPosition.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QTextDocument;

namespace qel {

// Writes a document, or the part of it between two positions, as one complete RTF document.
//
// The shape is fixed because commands edit the RTF as text: the font table is the first group and ends at the
// first ";}}" of the output, its entries are "{\fN" + words + one blank + name + ";}" numbered from 0; "\pard"
// opens a paragraph's properties (again only when they change); "\par" and CR LF end every paragraph; a run of
// same-format text is never split; pictures are "{\pict" + words + "\picwgoalN\pichgoalN" + blank + hex + "}".
class RtfWriter final
{
public:
    static QString write(const QTextDocument &document);
    // Paragraph ends inside [from, to) are written as "\par"; table rows touched by [from, to] are written whole.
    static QString write(const QTextDocument &document, QtPosition from, QtPosition to);

    // The RTF of a whole document as bytes, in two parts that follow one another: the tables and document-wide
    // groups, and the body. The body is written first (the tables name what it uses) and never copied.
    struct Bytes
    {
        QByteArray head;
        QByteArray body;

        QString text() const;
    };
    static Bytes writeBytes(const QTextDocument &document);
    // The same handed to write part by part, the head first, so that the whole text is never held: a first pass
    // over the document finds its tables, a second writes. False once a write has failed.
    using Sink = std::function<bool(QByteArrayView part)>;
    static bool writeTo(const QTextDocument &document, const Sink &write);
};

} // namespace qel
