/*
 * Holds two frame modes; each setter stores and signals only a real change, so setting the same
 * value again emits nothing.
 */
#include "penwhistle/frame/FrameModes.h"

namespace penwhistle {

void FrameModes::setLiveWordCount(bool on)
{
    if (on == m_liveWordCount)
        return;
    m_liveWordCount = on;
    emit liveWordCountChanged(on);
}

void FrameModes::setElasticTable(bool on)
{
    if (on == m_elasticTable)
        return;
    m_elasticTable = on;
    emit elasticTableChanged(on);
}

} // namespace penwhistle
