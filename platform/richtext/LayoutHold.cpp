/*
 * Scoped guards on a document's RichTextLayout: one holds the layout while it lives, and the other
 * turns off laying out when asked until it ends; a document with any other layout is left
 * untouched.
 */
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

NoLayoutWhenAsked::NoLayoutWhenAsked(const QTextDocument &document)
    : m_layout(qobject_cast<RichTextLayout *>(document.documentLayout()))
{
    if (!m_layout)
        return;
    // The earlier setting is kept so that nested guards each put back what the guard outside them
    // set, not simply true.
    m_laidOutBefore = m_layout->laysOutWhenAsked();
    m_layout->setLaysOutWhenAsked(false);
}

NoLayoutWhenAsked::~NoLayoutWhenAsked()
{
    if (m_layout)
        m_layout->setLaysOutWhenAsked(m_laidOutBefore);
}

} // namespace qel
