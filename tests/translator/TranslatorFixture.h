#pragma once

#include "platform/speech/FakeSpeechVoice.h"
#include "platform/web/WebPane.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/QtPrinters.h"
#include "tests/translator/FakePages.h"
#include "translator/main/frmQuorvendal.h"
#include "translator/services/Services.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace translator::test {

struct FakeInstance final : InstanceGuard
{
    bool running = false;
    QStringList asked;
    bool IsAlreadyRunning(const QString &word) override
    {
        asked.append(word);
        return running;
    }
};

struct FakeMover final : qel::WindowMover
{
    int moves = 0;
    bool accepted = true;
    bool startSystemMove(QWidget *) override
    {
        ++moves;
        return accepted;
    }
};

// A fixture row of the word database; a null meaning is stored as NULL.
struct FixtureRow
{
    int id;
    QString word;
    std::optional<QString> meaning;
};

// Writes a word database with the given rows to folder/qeldata.qel.
void writeWordDatabase(const QString &folder, const std::vector<FixtureRow> &engToIndo,
                       const std::vector<FixtureRow> &indoToEng);

// The standard small fixture: upper and lower case, a quote, wildcard characters and a NULL meaning.
void writeStandardDatabase(const QString &folder);

// A main window over fake services, with the program folder in a temporary folder.
class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window and runs its load handler.
    frmQuorvendal::LoadResult loadWindow();

    // The window's control, menu form or feature object of that name; a name the window lacks stops the test.
    template<typename T>
    T *control(const char *name) const
    {
        T *found = m_window ? m_window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
        if (!found)
            throw std::runtime_error(std::string("the main window has no ") + name);
        return found;
    }

    QTemporaryDir m_folder;
    QString m_previousCurrent;
    std::unique_ptr<Services> m_services;
    qel::test::FakeMessageBox *m_messages = nullptr;
    FakeInstance *m_instance = nullptr;
    FakeMover *m_mover = nullptr;
    qel::speech::FakeSpeechVoice *m_voice = nullptr;
    FakeInternet *m_internet = nullptr;
    int m_quits = 0;
    std::unique_ptr<frmQuorvendal> m_window;
};

} // namespace translator::test
