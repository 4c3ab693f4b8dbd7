#pragma once

#include "penwhistle/document/DocumentHost.h"

#include <QStringList>

namespace penwhistle::fakes {

// The host of a document window that stands alone, without a frame: it records what the window asks of it.
class FakeDocumentHost final : public DocumentHost
{
public:
    QStringList statuses;
    int saves = 0;
    bool live = false;
    bool elastic = false;

    bool saveDocument(DocumentWindow &, SaveAs) override
    {
        ++saves;
        return false;
    }
    void showStatus(const QString &text) override { statuses << text; }
    void showProgress(const QString &text) override { statuses << text; }
    void endProgress() override { }
    bool liveWordCount() const override { return live; }
    void restartLiveWordCount() override { }
    void countWordsIfLive() override { }
    bool elasticTable() const override { return elastic; }
    void ChangeFont(int) override { }
    void findPrevious() override { }
    void closeAllDocuments() override { }
    void popupRightClick(const QPoint &) override { }
    bool ownsShortcut(const QKeySequence &) const override { return false; }
    void takeKey(QKeyEvent &) override { }
};

} // namespace penwhistle::fakes
