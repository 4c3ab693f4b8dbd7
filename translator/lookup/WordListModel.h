#pragma once

#include "translator/lookup/WordRows.h"

#include <QAbstractTableModel>

#include <optional>

namespace translator {

// The rows of the lookup's result list: a running number from 1, the headword, then the meaning and the
// key, which the list holds but does not show.
class WordListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { ColumnNumber, ColumnWord, ColumnMeaning, ColumnKey, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row in one step, so that thousands of matches list quickly; the rows shown before go with
    // their two buffers.
    void setRows(WordRows rows);
    void clear();
    // The entry at 0-based position row; none when there is no such row.
    std::optional<WordEntry> entryAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    WordRows m_rows;
};

} // namespace translator
