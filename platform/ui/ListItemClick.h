#pragma once

#include <QModelIndex>
#include <QObject>

class QAbstractItemView;

namespace qel {

// The desktop list control's item click: raised for a row clicked with the mouse and for a row the keyboard chooses
// (the arrows, Home, End, the page keys and Space), so that a keyboard user opens a row as a click opens it. Made
// with its list, and goes with it.
class ListItemClick final : public QObject
{
    Q_OBJECT

public:
    explicit ListItemClick(QAbstractItemView *list);

signals:
    void ItemClick(const QModelIndex &index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_list;
};

} // namespace qel
