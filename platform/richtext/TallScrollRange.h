#pragma once

#include <QObject>

class QTextEdit;

namespace qel {

// Keeps the vertical scroll range of a text edit right for a document taller than 21,474,836 pixels. Qt's text edit
// works the range out from the height laid out so far times a hundred, in whole numbers: past that height the
// product overflows, the range drops to nothing and the scroll bar is hidden. The text area then grows by the scroll
// bar's width, which makes Qt lay the whole document out again from its start, without the pages the box gives it:
// each move of the caret or the view did it once more, and an edit during such a layout lost the rest of the
// document's layout. The range is set again from the height laid out (and the share of the text laid out) each time
// Qt sets it wrong, before Qt decides whether to show the scroll bar.
class TallScrollRange final : public QObject
{
public:
    explicit TallScrollRange(QTextEdit &edit);

    // The height above which Qt's own range is wrong.
    static constexpr int OverflowHeight = 2'147'483'647 / 100;

private:
    void correct(int minimum, int maximum);

    QTextEdit &m_edit;
};

} // namespace qel
