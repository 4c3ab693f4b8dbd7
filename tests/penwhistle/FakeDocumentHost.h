#pragma once

#include "penwhistle/document/DocumentHost.h"

#include <QStringList>

namespace penwhistle::fakes {

// The host of a document window that stands alone, without a frame: it records what the window asks of it.
class FakeDocumentHost final : public DocumentHost
{
public:
    QStringList statuses;
    QStringList notices;
    // each error reported: its action, its file and its number
    QStringList errors;
    int saves = 0;
    bool live = false;
    bool elastic = false;

    void saveDocument(DocumentWindow &, SaveAs, SaveEnded ended) override
    {
        ++saves;
        if (ended)
            ended(SaveEnd::NotSaved);
    }
    void showStatus(const QString &text) override { statuses << text; }
    void showProgress(const QString &text) override { statuses << text; }
    void endProgress() override { }
    int statusWrites() const override { return int(statuses.size()); }
    void showNotice(const QString &text) override { notices << text; }
    void reportError(const QString &action, const QString &file, const qel::VbError &error) override
    {
        errors << action + u'|' + file + u'|' + QString::number(error.number);
    }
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
