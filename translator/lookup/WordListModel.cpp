/*
 * Presents a WordRows as a flat Qt table. Rows exist only under the invisible root. data builds
 * each cell's text from the row buffers when a view asks for it. setRows swaps a whole new result
 * in between one model reset, so views query everything again at once.
 */
#include "translator/lookup/WordListModel.h"

namespace translator {

void WordListModel::setRows(WordRows rows)
{
    beginResetModel();
    // The old rows end up in the parameter and are freed when it goes out of scope, after
    // endResetModel has already told the views about the reset.
    std::swap(m_rows, rows);
    endResetModel();
}

void WordListModel::clear()
{
    setRows({});
}

std::optional<WordEntry> WordListModel::entryAt(int row) const
{
    // Bounds are checked here because WordRows::entry does no check of its own; row -1 or row
    // size() gives none.
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.entry(row);
}

int WordListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a row is being asked for children; this flat list has none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int WordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WordListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= m_rows.size())
        return {};
    // a screen reader names a row by its word, not by its running number
    if (role == Qt::AccessibleTextRole && index.column() == ColumnNumber)
        return m_rows.word(row);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColumnNumber:
        // Shows the position plus one, so numbering restarts at 1 after each setRows; row 0 shows
        // "1".
        return QString::number(row + 1);
    case ColumnWord:
        return m_rows.word(row);
    case ColumnMeaning:
        return m_rows.meaning(row);
    case ColumnKey:
        return m_rows.id(row);
    default:
        return {};
    }
}

QVariant WordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColumnNumber:
        return QStringLiteral("No.");
    case ColumnWord:
        return QStringLiteral("Word");
    // The meaning and key columns get an empty title.
    default:
        return QString();
    }
}

} // namespace translator
