#pragma once

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfTableRows.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <gtest/gtest.h>

namespace qel::test {

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(QEL_SOURCE_DIR "/tests/fixtures/rtf/") + name;
}

// Letters without a space, or words of seven letters and a space: a long paragraph's text.
inline QString longText(int length, bool words)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text += words && i % 8 == 7 ? QChar(u' ') : QChar(u'a' + i % 26);
    return text;
}

// Lines of words, as many as asked: a text long enough to be saved or copied in steps.
inline QString sentences(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Sentence %1 of the long text, with words enough to wrap.\n").arg(i);
    return text;
}

inline QString fixture(const QString &name)
{
    QFile file(fixturePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromLatin1(file.readAll());
}

// The font-table head as commands cut it: up to and including the ";" of the first ";}}".
inline QString fontTableHead(const QString &rtf)
{
    const qsizetype end = rtf.indexOf(QLatin1String(";}}"));
    return end < 0 ? QString() : rtf.left(end + 1);
}

// A file in the folder of the given number of one-line paragraphs "line 0", "line 1"…, each followed by the words
// given; empty when it cannot be written.
inline QString linesFile(const QTemporaryDir &dir, int lines, const QByteArray &words = {})
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 0; i < lines; ++i)
        rtf += "line " + QByteArray::number(i) + words + "\\par\r\n";
    rtf += '}';
    const QString path = dir.filePath(QStringLiteral("lines.rtf"));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size() ? path : QString();
}

// A rich text box of one fixed size, so that its lines wrap alike in every test.
struct Box
{
    Box() { box.resize(600, 400); }
    RichTextBox box;
};

// How deep the Qt tables of a frame nest.
inline int qtTableDepth(const QTextFrame *frame)
{
    int deepest = 0;
    for (const QTextFrame *child : frame->childFrames())
        deepest = std::max(deepest, (qobject_cast<const QTextTable *>(child) ? 1 : 0) + qtTableDepth(child));
    return deepest;
}

// The tables of a document's text, outside other tables.
inline QList<QTextTable *> tablesOf(const QTextDocument &doc)
{
    QList<QTextTable *> tables;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            tables.append(table);
    }
    return tables;
}

// The text of a table cell.
inline QString cellText(QTextTable *table, int row, int column)
{
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// The right boundary of a table cell as its row was defined (0 where none is kept), and a row's words.
inline int cellBoundary(QTextTable *table, int row, int column)
{
    return RtfTableRows(table).boundary(table->cellAt(row, column)).value_or(0);
}

inline RtfRowWords rowWords(QTextTable *table, int row)
{
    return RtfTableRows(table).words(row);
}

inline void select(RichTextBox &box, int start, int length)
{
    box.SetSelStart(start);
    box.SetSelLength(length);
}

} // namespace qel::test
