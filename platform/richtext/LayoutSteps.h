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

    QTextDocument &m_document;
    QObject *m_layout = nullptr;
};

} // namespace qel
