#pragma once

#include "penwhistle/core/FrameServices.h"
#include "penwhistle/document/DocumentWindow.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/shell/KeyState.h"
#include "platform/shell/LinkOpener.h"
#include "tests/penwhistle/CoreFixture.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <memory>

namespace penwhistle::fakes {

// Records the folders the file information window asks the desktop to open.
class FakeFolderOpener final : public qel::LinkOpener
{
public:
    QList<QUrl> opened;
    bool succeeds = true;

    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return succeeds;
    }
};

// Esc counts as held from the (upTo + 1)-th question about it on, as if the user pressed it during a count.
class EscapeLater final : public qel::KeyState
{
public:
    explicit EscapeLater(int upTo)
        : m_upTo(upTo)
    {
    }
    bool isKeyDown(int virtualKey) const override
    {
        return virtualKey == qel::VirtualKeys::VK_ESCAPE && ++m_asked > m_upTo;
    }

private:
    int m_upTo;
    mutable int m_asked = 0;
};

// A document window with nothing but its rich text box.
class PlainDocument final : public DocumentWindow
{
public:
    int ruler = 0; // the height of a ruler shown above the text
    PlainDocument() { rtfText = new qel::RichTextBox(this); }
    void rtfText_SelChange() override { }
    qel::Status UpdatePrint() override { return std::nullopt; }
    qel::Status LoadFile(const QString &, int) override { return std::nullopt; }
    QString FileName() const override { return rtfText->FileName(); }
    qel::Status setViewMode(std::uint8_t mode) override
    {
        setViewModeValue(mode);
        return std::nullopt;
    }
    bool rulerShown() const override { return ruler > 0; }
    void setRulerShown(bool shown) override { ruler = shown ? 20 : 0; }
    int rulerHeight() const override { return ruler; }
    void refreshRulerUnits() override { }

protected:
    void bulkEditChanged() override { markChanged(); }
};

// A frame with one document that a test may close at any moment.
class OneDocumentFrame final : public FrameServices
{
public:
    FrameReports reports;
    QPointer<PlainDocument> document = new PlainDocument;
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    QString simple;
    QString status[2];
    QStringList opened;

    ~OneDocumentFrame() override { delete document.data(); }
    DocumentWindow *ActiveForm() const override { return document.data(); }
    bool LoadNewDoc() override { return false; }
    void openInNewWindow(const QString &path) override { opened << path; }
    bool pctStatusVisible() const override { return true; }
    void setLblSimple(const QString &caption) override { simple = caption; }
    QString lblSimple() const override { return simple; }
    void setLblStatus(int index, const QString &caption) override { status[index] = caption; }
    QString lblStatus(int index) const override { return status[index]; }
    void startTmrTimer() override { }
    void showNotice(const QString &text) override { reports.notice(*this, text); }
    void reportError(const QString &action, const QString &file, const qel::VbError &error) override
    {
        reports.error(*this, action, file, error);
    }
    QWidget *frameWidget() override { return widget.get(); }
    int barsHeight() const override { return bars; }
    int bars = 0; // the shown bars' height
};

// Runs queued work until done() holds; gives up after a bounded number of turns.
template <typename Done> bool runUntil(Done done)
{
    for (int turn = 0; turn < 200 && !done(); ++turn)
        QCoreApplication::processEvents();
    return done();
}

} // namespace penwhistle::fakes
