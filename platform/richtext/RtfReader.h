#pragma once

#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>
#include <QTextCursor>
#include <memory>

class QTextCursor;
class QTextDocument;

namespace qel {

class RtfFileBytes;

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

// Reads the bytes of an RTF file into a document in steps, so that a long load can show its progress and the
// program can go on between steps. The first step replaces the document's content; the document is whole once a
// step returns true. The document is the same as readBytes gives.
class RtfReading final
{
public:
    RtfReading(QByteArray bytes, QTextDocument &document);
    // The same for a file, read as the reading reaches it.
    RtfReading(std::unique_ptr<RtfFileBytes> file, QTextDocument &document);
    ~RtfReading();
    RtfReading(const RtfReading &) = delete;
    RtfReading &operator=(const RtfReading &) = delete;

    // Reads on for about the given number of bytes, and on in parts of that size until the deadline has passed;
    // true once the whole input is read. What the first step reads is one change of the document (its contentsChange
    // and layout update); what the later steps read is one more change, delivered by the last step or by settle().
    // Between those steps the document is inside that open change: it is whole and may be laid out, shown and
    // read, but its change signals wait.
    bool step(qsizetype bytes, QDeadlineTimer deadline = QDeadlineTimer(0));
    // The last step then leaves its change open too, for the owner to deliver with settle() when it suits it (a
    // change as large as the whole file is best delivered with no page to lay it out on).
    void keepLastChangeOpen();
    // True when something other than the reading changed the document's text or added a format while a change was
    // open; its owner settles the change then, so the edit is not taken for part of the file.
    bool editedBetweenSteps() const;
    // Takes the edits made since the last step as told by the owner: they stay in the open change, delivered with it.
    void acceptEdits();
    // Delivers what the steps have read so far as one change now; the next step opens a new one.
    void settle();
    // True while what the steps read is not delivered yet (settle() would deliver it).
    bool hasOpenChange() const;
    // Between steps: where the paragraph that the next step adds to begins (the text before it is whole and the
    // reading will not touch it again); -1 before the first step and once all is read.
    int addingFrom() const;
    qsizetype position() const;
    qsizetype size() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// Reads RTF (or text that is not RTF, as plain text) into a document at a cursor in steps, as RtfReader::insert() does
// at once: the first step replaces the cursor's selection, and the cursor stands after what was read after each. The
// caller holds the edit block that makes the steps one change.
class RtfInserting final
{
public:
    RtfInserting(QString text, const QTextCursor &cursor);
    // The bytes of RTF read as Windows-1252 characters, as a clipboard holds them.
    RtfInserting(QByteArray bytes, const QTextCursor &cursor);
    ~RtfInserting();
    RtfInserting(const RtfInserting &) = delete;
    RtfInserting &operator=(const RtfInserting &) = delete;

    // Reads on for about the given number of characters, and on in parts of that size until the deadline has
    // passed; true once the whole input is read.
    bool step(qsizetype count, QDeadlineTimer deadline);
    const QTextCursor &cursor() const;
    qsizetype position() const;
    qsizetype size() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

} // namespace qel
