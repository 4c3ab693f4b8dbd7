#pragma once

#include <QObject>

namespace penwhistle {

// The frame's modes that its commands switch and that the status line and the documents follow: Tools > Live Word
// Count and Table > Elastic Table. Each is written by its own command alone, and says when it changes.
class FrameModes final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool liveWordCount() const { return m_liveWordCount; }
    void setLiveWordCount(bool on);
    bool elasticTable() const { return m_elasticTable; }
    void setElasticTable(bool on);

signals:
    void liveWordCountChanged(bool on);
    void elasticTableChanged(bool on);

private:
    bool m_liveWordCount = false;
    bool m_elasticTable = false;
};

} // namespace penwhistle
