#include "translator/lookup/WordListModel.h"

namespace translator {

void WordListModel::setEntries(std::vector<WordEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void WordListModel::clear()
{
    setEntries({});
}

const WordEntry *WordListModel::entryAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<std::size_t>(row)];
}

int WordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int WordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WordListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    const WordEntry *entry = entryAt(index.row());
    if (!entry)
        return {};
    switch (index.column()) {
    case ColumnNumber:
        return QString::number(index.row() + 1);
    case ColumnWord:
        return entry->word;
    case ColumnMeaning:
        return entry->meaning;
    case ColumnKey:
        return entry->id;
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
    default:
        return QString();
    }
}

} // namespace translator
