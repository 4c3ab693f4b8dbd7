#pragma once

#include "platform/richtext/RtfFormatMap.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextObjectInterface>
#include <functional>

class QPainter;
class QRectF;
class QTextBlock;
class QTextDocument;

namespace qel {

class ListNumberMarks;

// Where a document's markers stand: on screen, or on paper, where a page shows the document's text alone.
enum class MarkersShown { OnScreen, NotOnPaper };

// Draws the markers of kept groups (footnotes, comments, headers…) as small labelled boxes in the text; hidden
// text and deletions take no room and show nothing. On paper no marker takes room or shows: they tell the user on
// screen what the file keeps, and are none of the document's content.
class MarkerObjects final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit MarkerObjects(MarkersShown shown, QObject *parent = nullptr);

    // Lets the document's layout draw markers (a document's layout is made anew for a copy of it).
    static void install(QTextDocument &document, MarkersShown shown = MarkersShown::OnScreen);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

private:
    // The word the marker shows where it is drawn; empty where it shows nothing and takes no room.
    QString labelOf(const QTextFormat &format) const;

    const MarkersShown m_shown;
};

// The first paragraph laid out whose bottom is at or below y, in the document's coordinates (or one a little before
// it: the first paragraph of the table it stands in).
QTextBlock firstBlockBelow(const QTextDocument &document, qreal y);

// Draws the labels of numbered and bulleted paragraphs (which are no text of the document) at each paragraph's
// first-line indent, for the paragraphs that meet the clip rectangle; coordinates are the document's. Gives the number
// of paragraphs it walked over.
int paintListLabels(QPainter &painter, QTextDocument &document, const QRectF &clip);

// The first paragraph of the list a paragraph stands in (the paragraph itself where the one before has no numbering).
QTextBlock listStartOf(QTextBlock block);
// Walks the paragraphs from `block` on (a list's start), numbering the lists as they come: `visit` is given each
// paragraph's first piece, its format and its label (the pieces after the first are neither counted nor labelled),
// until it returns false. The pieces after a paragraph's first are given to `goOn` where there is one, which ends the
// walk by returning false (a long paragraph holds thousands). A walk from a place kept in a list starts with the
// numbering kept there; with marks, the walk keeps places of its own on the way. Where `counted` is given, the walk
// counts there, so that `visit` finds in it the numbering after the paragraph it is given, and a walk may go on from
// it at the paragraph after the last one visited.
void walkListLabels(QTextBlock block,
    const std::function<bool(const QTextBlock &block, const RtfParaState &para, const QString &label)> &visit,
    const std::function<bool(const QTextBlock &piece)> &goOn = {}, ListNumbering numbering = {},
    ListNumberMarks *marks = nullptr, ListNumbering *counted = nullptr);

// A paragraph's list label as it is drawn: the text (a number with its texts, or the bullet), its font and colour.
struct ShownLabel
{
    QString text;
    QFont font;
    QColor color;
};
ShownLabel shownLabel(const QTextBlock &block, const RtfParaState &para, const QString &label);

// Where a numbered paragraph's label ends, with the room of a blank after it, in twips from the margin: what the text
// after it must clear (applyParaState's labelEnd).
int listLabelEnd(const QTextBlock &block, const RtfParaState &para, const QString &label);

// The character that shows a bullet kept in a symbol font's numbering.
QString shownBullet(const QString &bullet);

} // namespace qel
