#pragma once

#include <QList>
#include <QPointF>
#include <QTextOption>
#include <QtGlobal>

class QPainter;
class QTextBlock;

namespace qel {

// The alignment a paragraph's lines are laid out with: what its format says, turned for a right-to-left paragraph
// where the format does not say it is absolute, and justified lines as Qt justifies them (Qt justifies a line only
// where the horizontal alignment is exactly AlignJustify, while a paragraph read from a file says it is absolute).
Qt::Alignment lineAlignment(Qt::Alignment format, Qt::LayoutDirection direction);

// How far right a line laid out without a width (in a view that does not wrap) moves in its paragraph's room, so
// that it stands where it would in a line of that room: centred, at the right, or, justified in a right-to-left
// paragraph, at its start. A line wider than its room stays at its start.
qreal unwrappedLineShift(Qt::Alignment alignment, Qt::LayoutDirection direction, qreal room, qreal lineWidth);

// A paragraph's tab stops as its lines are laid out with them: a stop that aligns the text before it at its place
// (right, centre, decimal) but lies past the end of the room of the first line, where tabs stand, is moved to that
// end, so that its text ends the line as other word processors set it, where Qt would put it on a line of its own.
QList<QTextOption::Tab> lineTabs(const QList<QTextOption::Tab> &stops, qreal firstLineRoom);

// Draws the leaders (dots, hyphens, a line, a thick line or a double line) of a paragraph's tab stops in the space
// each tab that reaches such a stop fills. origin is where the paragraph's layout stands.
void drawTabLeaders(QPainter *painter, const QTextBlock &block, QPointF origin);

// A page starts at this paragraph (a page break before it, or after the paragraph before it); in a table, only at
// its first paragraph, which starts the page with the whole table.
bool startsPage(const QTextBlock &block);
// Draws the mark of a page break across the text, as draft views show it: a dotted line at height y.
void drawPageBreakMark(QPainter *painter, qreal y, qreal left, qreal right);

} // namespace qel
