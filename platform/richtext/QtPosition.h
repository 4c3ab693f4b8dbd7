#pragma once

class QTextBlock;
class QTextCursor;

namespace qel {

// A position of Qt's document. It counts a block end where two pieces of a long paragraph meet (ParagraphPieces.h),
// which the user's positions (plain numbers, what the model hands out) do not: the two are told apart by their type,
// so that one cannot be handed where the other is meant. A number becomes one only on purpose, where Qt gives it
// (a block's or a cursor's position), and goes between the two only through the model (RichDocument::userPosition
// and RichDocument::documentPosition, PieceIndex inside it).
class QtPosition
{
public:
    constexpr explicit QtPosition(int value)
        : m_value(value)
    {
    }

    constexpr int value() const { return m_value; }

    // (no operator<=>: moc reads this header, and <compare> is more than it can read)
    friend constexpr bool operator==(QtPosition a, QtPosition b) { return a.m_value == b.m_value; }
    friend constexpr bool operator!=(QtPosition a, QtPosition b) { return a.m_value != b.m_value; }
    friend constexpr bool operator<(QtPosition a, QtPosition b) { return a.m_value < b.m_value; }
    friend constexpr bool operator<=(QtPosition a, QtPosition b) { return a.m_value <= b.m_value; }
    friend constexpr bool operator>(QtPosition a, QtPosition b) { return a.m_value > b.m_value; }
    friend constexpr bool operator>=(QtPosition a, QtPosition b) { return a.m_value >= b.m_value; }

private:
    int m_value = 0;
};

// Where a block starts, and where its end stands (the paragraph's end, or the end where its piece meets the next).
QtPosition startOf(const QTextBlock &block);
QtPosition endOf(const QTextBlock &block);
// A cursor's selection as Qt's positions: its start and end, and its anchor and active end.
QtPosition startOf(const QTextCursor &cursor);
QtPosition endOf(const QTextCursor &cursor);
QtPosition anchorOf(const QTextCursor &cursor);
QtPosition positionOf(const QTextCursor &cursor);

} // namespace qel
