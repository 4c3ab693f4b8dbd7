#include "platform/richtext/LayoutHold.h"

#include "platform/richtext/RichTextLayout.h"

#include <QTextDocument>

namespace qel {

LayoutHold::LayoutHold(const QTextDocument &document)
    : m_layout(qobject_cast<RichTextLayout *>(document.documentLayout()))
{
    if (m_layout)
        m_layout->hold();
}

LayoutHold::~LayoutHold()
{
    if (m_layout)
        m_layout->release();
}

} // namespace qel
