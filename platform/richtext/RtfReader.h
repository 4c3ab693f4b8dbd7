#pragma once

#include <QByteArrayView>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace qel {

// Reads RTF into a document. It never fails: unknown words and "{\*…}" destinations are skipped, unbalanced
// braces and out-of-range numbers tolerated, loose table code read leniently; input that is not RTF becomes
// plain text.
class RtfReader final
{
public:
    static bool isRtf(const QString &text);
    // Replaces the whole content of the document.
    static void read(const QString &text, QTextDocument &document);
    // The same for the bytes of a file, taken as Windows-1252 characters as the reading reaches them.
    static bool isRtfBytes(QByteArrayView bytes);
    static void readBytes(QByteArrayView bytes, QTextDocument &document);
    // Replaces the cursor's selection; a final "\par" gives a paragraph break. The cursor ends after the content.
    static void insert(const QString &text, QTextCursor &cursor);
};

} // namespace qel
