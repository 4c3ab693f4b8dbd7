#include "platform/ui/NoteLabel.h"

#include <QFontMetrics>
#include <algorithm>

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
    giveBackRoom();
    const QSize atHome = wrappedSize(*this, text, m_place.width());
    if (atHome.width() <= m_place.width() && atHome.height() <= m_place.height()) {
        setAutoFillBackground(false);
        setGeometry(m_place);
        return;
    }
    const int width = m_place.right() - m_widestLeft + 1;
    const int height = std::max(m_place.height(), wrappedSize(*this, text, width).height());
    const QRect note(m_widestLeft, std::max(0, m_place.bottom() + 1 - height), width, height);
    makeRoomAbove(note);
    // drawn over what stands beside its place, so the note reads alone
    setAutoFillBackground(true);
    setGeometry(note);
    raise();
}

void NoteLabel::makeRoomAbove(const QRect &note)
{
    QWidget *panel = parentWidget();
    if (!panel)
        return;
    // the controls above the place that the note reaches move up together, as far as the lowest of them needs
    std::vector<QWidget *> inTheWay;
    int lowest = note.top() - 1;
    for (QObject *child : panel->children()) {
        auto *sibling = qobject_cast<QWidget *>(child);
        if (!sibling || sibling == this || sibling->isWindow() || sibling->isHidden())
            continue;
        const QRect stands = sibling->geometry();
        if (stands.bottom() < m_place.top() && stands.intersects(note)) {
            inTheWay.push_back(sibling);
            lowest = std::max(lowest, stands.bottom());
        }
    }
    const int rise = lowest - note.top() + 1;
    for (QWidget *sibling : inTheWay) {
        m_moved.emplace_back(sibling, sibling->pos());
        sibling->move(sibling->x(), sibling->y() - rise);
    }
}

void NoteLabel::giveBackRoom()
{
    for (const auto &[sibling, stood] : m_moved) {
        if (sibling)
            sibling->move(stood);
    }
    m_moved.clear();
}

} // namespace qel
