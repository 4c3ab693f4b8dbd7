#pragma once

#include <QObject>
#include <QTextBlock>
#include <QTextObjectInterface>

class QPainter;
class QRectF;
class QTextBlock;
class QTextDocument;

namespace qel {

// Draws the markers of kept groups (footnotes, comments, headers…) as small labelled boxes in the text; hidden
// text and deletions take no room and show nothing.
class MarkerObjects final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit MarkerObjects(QObject *parent = nullptr);

    // Lets the document's layout draw markers (a document's layout is made anew for a copy of it).
    static void install(QTextDocument &document);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;
};

// The first paragraph laid out whose bottom is at or below y, in the document's coordinates (or one a little before
// it: the first paragraph of the table it stands in).
QTextBlock firstBlockBelow(const QTextDocument &document, qreal y);

// Draws the labels of numbered and bulleted paragraphs (which are no text of the document) at each paragraph's
// first-line indent, for the paragraphs that meet the clip rectangle; coordinates are the document's.
void paintListLabels(QPainter &painter, QTextDocument &document, const QRectF &clip);

// The character that shows a bullet kept in a symbol font's numbering.
QString shownBullet(const QString &bullet);

} // namespace qel
