#pragma once

#include <QObject>

class QTextBlock;
class QTextDocument;

namespace qel {

// The first block not laid out yet, as Qt lays a document out from its start (invalid when all are laid out).
QTextBlock firstBlockNotLaidOut(const QTextDocument &document);

// Qt lays a document out lazily, from a timer of its layout, in steps that double up to 200,000 characters: on a
// document of many short paragraphs one such step holds the program up for half a second and more. LayoutSteps
// takes the place of those steps for one document: each of its steps lays out a bounded amount at a time, block
// after block ahead of where the layout stands, until its time is up. What is shown or asked for is still laid out
// at once, as Qt does it.
class LayoutSteps final : public QObject
{
public:
    explicit LayoutSteps(QTextDocument &document);

    // Lays out on from where the layout stands for about the given time; false when it stands at the end.
    bool step(int milliseconds);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchLayout();
    // An edit made while Qt's lazy layout is under way ends that layout where it stood: Qt takes the blocks it had
    // not reached yet for laid out, with no lines and no height, and the rest of the text is no longer shown. The
    // layout is then started again, from the top and lazily as ever.
    void resumeCutLayout();

    QTextDocument &m_document;
    QObject *m_layout = nullptr;
    bool m_resuming = false;
};

} // namespace qel
