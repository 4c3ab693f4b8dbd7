#pragma once

#include <QLabel>

namespace qel {

// A short label in a crowded panel that shows the whole of a longer note: while its text fits its place it keeps
// that place; a text that does not fit widens it to a left edge given and wraps it upward from the place's foot,
// drawn over what lies there, until a text that fits comes back.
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
    QRect m_place;
    int m_widestLeft = 0;
};

} // namespace qel
