#pragma once

#include <QLabel>
#include <QPointer>
#include <vector>

namespace qel {

// A short label in a crowded panel that shows the whole of a longer note: while its text fits its place it keeps
// that place; a text that does not fit widens it to a left edge given and wraps it upward from the place's foot,
// over what stands beside its place, and what stands above the place moves up as far to make room, until a text
// that fits comes back and everything returns to its place.
class NoteLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit NoteLabel(QWidget *parent = nullptr);

    // The label's present geometry becomes the place it keeps; widestLeft is the edge (in its parent) it may
    // widen to.
    void keepPlace(int widestLeft);
    // Shows the text, in its place or widened as it needs.
    void SetCaption(const QString &text);

private:
    void giveBackRoom();
    void makeRoomAbove(const QRect &note);

    QRect m_place;
    int m_widestLeft = 0;
    // what moved up to make room, and where it stood
    std::vector<std::pair<QPointer<QWidget>, QPoint>> m_moved;
};

} // namespace qel
