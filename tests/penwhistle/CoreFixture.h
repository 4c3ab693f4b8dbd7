/*
 * Builds a word-processor core whose desktop services are all fakes, in a fresh temporary program
 * folder, for tests to drive. SetUp checks the folder, points the program folder at it and only
 * then builds the core; TearDown drops the core before clearing the program folder. The core
 * reaches the fakes through pointers to fixture members, so tests script the fakes (answers,
 * printer, file-dialog results) and then read what they recorded. FakeFrame stands in for a frame:
 * it keeps the status-bar writes and hands notices and errors to FrameReports, which records them
 * and forwards them to a core only when one is set.
 */
#pragma once

#include "penwhistle/core/FrameServices.h"
#include "penwhistle/core/MessageBoxes.h"
#include "penwhistle/core/modMain.h"
#include "platform/core/AppPaths.h"
#include "platform/shell/FileDialogService.h"
#include "platform/shell/KeyState.h"
#include "platform/shell/PrinterService.h"
#include "tests/penwhistle/FakeDocumentHost.h"
#include "tests/support/FakeMessageBox.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace penwhistle::fakes {

// Records each own box and answers from a script (1 when the script is empty).
class FakePresenter final : public IMsgBoxPresenter
{
public:
    // Every content presented, in order, including those answered from an empty script.
    std::vector<OwnBoxContent> shown;
    std::deque<int> answers;
    std::function<void()> onPresent;

    // Records, runs the hook, then answers. With answers {2, 3}, three calls return 2, 3 and then
    // 1.
    int present(const OwnBoxContent &content) override
    {
        shown.push_back(content);
        // Runs after the content is recorded, so the hook already finds it in shown.
        if (onPresent)
            onPresent();
        if (answers.empty())
            return 1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class FakePrinter final : public qel::PrinterService
{
public:
    // Left empty, the core sees no default printer.
    std::optional<qel::PrinterFacts> printer;
    std::optional<qel::PrinterFacts> defaultPrinter() const override { return printer; }
};

class FakeFileDialogs final : public qel::FileDialogService
{
public:
    std::vector<qel::FileDialogRequest> asked;
    QStringList answer;
    // Every call is recorded and gets the same answer list until a test changes it.
    QStringList run(const qel::FileDialogRequest &request) override
    {
        asked.push_back(request);
        return answer;
    }
};

// The notices and errors a fake frame is given: recorded, and with a core shown through it to that frame's status
// line, as the frame's own are.
class FrameReports
{
public:
    // While null, notices and errors are only recorded.
    modMain *core = nullptr;
    QStringList notices;
    QStringList errors; // each error reported: its action, its file and its number

    void notice(FrameServices &frame, const QString &text)
    {
        notices << text;
        if (core)
            core->boxes().ShowNotice(text, &frame);
    }
    void error(FrameServices &frame, const QString &action, const QString &file, const qel::VbError &reported)
    {
        // An error for action "Open" on "a.rtf" numbered 53 is kept as "Open|a.rtf|53".
        errors << action + u'|' + file + u'|' + QString::number(reported.number);
        if (core)
            core->errors().HandleError(action, file, reported, &frame);
    }
};

// A frame that records what the core writes into its status bar.
class FakeFrame final : public FrameServices
{
public:
    FrameReports reports;
    bool statusVisible = true;
    QStringList simpleCaptions;
    QString status[2];
    int timerStarts = 0;
    QStringList opened;

    DocumentWindow *ActiveForm() const override { return nullptr; }
    bool LoadNewDoc() override { return false; }
    void openInNewWindow(const QString &path) override { opened << path; }
    bool pctStatusVisible() const override { return statusVisible; }
    void setLblSimple(const QString &caption) override { simpleCaptions << caption; }
    // The caption set last; with none set, value(-1) gives an empty string.
    QString lblSimple() const override { return simpleCaptions.value(simpleCaptions.size() - 1); }
    // Only indexes 0 and 1 exist, and nothing checks the range.
    void setLblStatus(int index, const QString &caption) override { status[index] = caption; }
    QString lblStatus(int index) const override { return status[index]; }
    void startTmrTimer() override { ++timerStarts; }
    void showNotice(const QString &text) override { reports.notice(*this, text); }
    void reportError(const QString &action, const QString &file, const qel::VbError &error) override
    {
        reports.error(*this, action, file, error);
    }
    QWidget *frameWidget() override { return nullptr; }
};

inline QDateTime fixedTime()
{
    // Fixed to the millisecond, so any time the core writes is the same on every run.
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 456));
}

// A temporary program folder and a core whose desktop services are all fakes.
class CoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here stops the test before any core is built.
        ASSERT_TRUE(folder.isValid());
        qel::AppPaths::setProgramFolderForTesting(folder.path());
        makeCore();
    }

    void TearDown() override
    {
        // The core goes first, while the program folder it was built with is still set.
        core.reset();
        qel::AppPaths::setProgramFolderForTesting(QString());
    }

    // Tests may call this again to rebuild the core with changed fakes; the old core is destroyed
    // before the new one is made.
    void makeCore()
    {
        core.reset();
        CoreServices services;
        services.ownBox = &presenter;
        services.systemBox = &systemBox;
        services.keys = &keys;
        services.printer = &printer;
        services.fileDialogs = &fileDialogs;
        services.clock = [] { return fixedTime(); };
        // COMPUTERNAME reads as "host" and any other variable as "user".
        services.environment = [](const char *name) {
            return QString::fromLatin1(name) == QLatin1String("COMPUTERNAME") ? QStringLiteral("host")
                                                                              : QStringLiteral("user");
        };
        core = std::make_unique<modMain>(services);
    }

    QString path(const QString &name) const { return folder.filePath(name); }
    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        // A file that cannot be opened reads as empty, just like an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        // The assertion returns from this helper only; the test carries on after it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
    FakePresenter presenter;
    qel::test::FakeMessageBox systemBox {QString()};
    qel::FixedKeyState keys;
    FakePrinter printer;
    FakeFileDialogs fileDialogs;
    // Declared last, so it is destroyed first, before the fakes it holds pointers to.
    std::unique_ptr<modMain> core;
};

} // namespace penwhistle::fakes
