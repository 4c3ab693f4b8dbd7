#include "platform/ui/NoteLabel.h"

#include <QFontMetrics>

namespace qel {

namespace {

constexpr int TallestText = 1 << 16;
constexpr int WrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The room the text takes wrapped at that width; wider than it where a word is longer than the width.
QSize wrappedSize(const QLabel &label, const QString &text, int width)
{
    return QFontMetrics(label.font()).boundingRect(QRect(0, 0, width, TallestText), WrapFlags, text).size();
}

} // namespace

NoteLabel::NoteLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void NoteLabel::keepPlace(int widestLeft)
{
    m_place = geometry();
    m_widestLeft = std::min(widestLeft, m_place.left());
}

void NoteLabel::SetCaption(const QString &text)
{
    setText(text);
    if (m_place.isNull())
        return;
    const QSize atHome = wrappedSize(*this, text, m_place.width());
    if (atHome.width() <= m_place.width() && atHome.height() <= m_place.height()) {
        setAutoFillBackground(false);
        setGeometry(m_place);
        return;
    }
    const int width = m_place.right() - m_widestLeft + 1;
    const int height = std::max(m_place.height(), wrappedSize(*this, text, width).height());
    const int top = std::max(0, m_place.bottom() + 1 - height);
    // drawn over what it covers, so the note reads alone
    setAutoFillBackground(true);
    setGeometry(m_widestLeft, top, width, height);
    raise();
}

} // namespace qel
