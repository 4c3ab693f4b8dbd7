#pragma once

#include "translator/lookup/WordDatabase.h"

#include <QAbstractTableModel>

#include <vector>

namespace translator {

// The rows of the lookup's result list: a running number from 1, the headword, then the meaning and the
// key, which the list holds but does not show.
class WordListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { ColumnNumber, ColumnWord, ColumnMeaning, ColumnKey, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces every row at once, so that thousands of matches list quickly.
    void setEntries(std::vector<WordEntry> entries);
    void clear();
    const WordEntry *entryAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<WordEntry> m_entries;
};

} // namespace translator
