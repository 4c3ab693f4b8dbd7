#pragma once

// The floor of Qt's document model: a bare document built from the paragraphs and tables the RTF parser reads,
// with nothing but Qt.

#include "platform/richtext/RtfFormatMap.h"
#include "platform/richtext/RtfItems.h"
#include "platform/richtext/RtfParser.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace qel::bench {

// What the parser reads from a file: its paragraphs and tables.
inline QList<RtfItem> parsedItems(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QList<RtfItem> items;
    RtfParser parser(RtfInput(QByteArrayView(bytes)), [&items](const QList<RtfItem> &read) { items += read; });
    parser.parse();
    return items;
}

inline QTextCharFormat floorCharFormat(const RtfRun &run)
{
    QTextCharFormat format = charFormatOf(run.chr);
    for (const QString &entry : run.fields) {
        const KeptRtf instruction = KeptRtf::fromSerialized(entry.mid(entry.indexOf(FieldIdSeparator) + 1));
        if (const QString target = hyperlinkTarget(keptPlainText(instruction)); !target.isEmpty()) {
            format.setAnchor(true);
            format.setAnchorHref(target);
        }
    }
    return format;
}

// The paragraphs and tables built at a cursor: a block and its formats a paragraph, the runs inserted with their
// formats, each table's cells filled in turn.
inline void insertItems(QTextCursor &cursor, const QList<RtfItem> &items, bool &first)
{
    for (const RtfItem &item : items) {
        if (const auto *para = std::get_if<RtfPara>(&item)) {
            QTextBlockFormat block;
            applyParaState(block, para->para);
            if (first)
                cursor.setBlockFormat(block);
            else
                cursor.insertBlock(block, charFormatOf(para->mark));
            first = false;
            for (const RtfRun &run : para->runs)
                cursor.insertText(run.text, floorCharFormat(run));
            continue;
        }
        const RtfTable &table = std::get<RtfTable>(item);
        int columns = 1;
        for (const RtfRow &row : table.rows)
            columns = std::max(columns, static_cast<int>(row.cells.size()));
        QTextTable *qtable = cursor.insertTable(static_cast<int>(table.rows.size()), columns);
        for (int r = 0; r < table.rows.size(); ++r) {
            for (int c = 0; c < table.rows[r].cells.size(); ++c) {
                QTextCursor cell = qtable->cellAt(r, c).firstCursorPosition();
                bool firstInCell = true;
                insertItems(cell, table.rows[r].cells[c].items, firstInCell);
            }
        }
        cursor.setPosition(qtable->lastPosition() + 1);
        first = false;
    }
}

// The bare document of the items, built through a cursor without undo.
inline void buildFloor(const QList<RtfItem> &items, QTextDocument &doc)
{
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    bool first = true;
    insertItems(cursor, items, first);
    cursor.endEditBlock();
}

} // namespace qel::bench
