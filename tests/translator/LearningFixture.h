/*
 * Test doubles for the services the translator's learning section uses: a random source fed from a
 * queue, a sound player, link opener and file dialog that record their calls, and a speech
 * recogniser whose events the test triggers by hand. LearningServices builds a Services object
 * holding one of each fake. It keeps a raw pointer to each fake so a test can script answers and
 * inspect calls after ownership has moved into Services. Its recogniser factory makes a new fake
 * on each call and remembers only the last one. writeBytes puts a file on disk for tests that need
 * one.
 */
#pragma once

#include "platform/shell/FileDialogService.h"
#include "platform/speech/recognition/SpeechRecognizer.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/QtPrinters.h"
#include "translator/services/LearningServices.h"
#include "translator/services/Services.h"

#include <QFile>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace translator::test {

// Returns queued values front first, and each seedFromClock call only bumps a counter, so a test
// can check that seeding happened without any real randomness.
struct ScriptedRandom final : RandomSource
{
    std::deque<double> values;
    int seeds = 0;
    void seedFromClock() override { ++seeds; }
    double next() override
    {
        // A drained queue yields 0.0 instead of failing: with values {0.7}, next() returns 0.7 and
        // then 0.0 on every later call.
        if (values.empty())
            return 0.0;
        const double value = values.front();
        values.pop_front();
        return value;
    }
};

// Records each path in call order; onPlay, when set, runs after the path is recorded, so a test
// can act at the moment a sound starts.
struct RecordingSound final : SoundPlayer
{
    QStringList played;
    std::function<void()> onPlay;
    void playAsync(const QString &path) override
    {
        played.append(path);
        if (onPlay)
            onPlay();
    }
};

struct RecordingOpener final : qel::LinkOpener
{
    QList<QUrl> opened;
    // Always reports success and opens nothing, so callers only ever take their success path.
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
};

struct ScriptedFileDialog final : qel::FileDialogService
{
    std::deque<QStringList> answers;
    int runs = 0;
    std::vector<qel::FileDialogRequest> asked;
    // Each call is counted and its request kept even when no answers remain; answers are used up
    // front first, and once they run out an empty list is returned.
    QStringList run(const qel::FileDialogRequest &request) override
    {
        ++runs;
        asked.push_back(request);
        if (answers.empty())
            return {};
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A recogniser driven by the test: it records calls, and the test emits its events.
class FakeRecognizer final : public qel::speech::SpeechRecognizer
{
public:
    bool available = true;
    QString startError; // non-empty: startFile fails with it
    qint64 rate = 44100;
    bool dictation = false;
    bool running = false;
    QStringList started;
    int stops = 0;

    bool isAvailable(QString *) const override { return available; }
    void setDictationActive(bool active) override { dictation = active; }
    bool dictationActive() const override { return dictation; }
    // The path is recorded even when the start fails; on failure error is written through without
    // a null check, so callers must pass a valid pointer whenever startError is set.
    bool startFile(const QString &path, QString *error) override
    {
        started.append(path);
        if (!startError.isEmpty()) {
            *error = startError;
            return false;
        }
        running = true;
        return true;
    }
    void stop() override
    {
        ++stops;
        running = false;
    }
    bool isRunning() const override { return running; }
    qint64 byteRate() const override { return rate; }

    // Emits as the real one does: only while running and dictating.
    void hear(qint64 position, const QString &text)
    {
        if (running && dictation)
            emit recognition(position, text);
    }
    void end(qint64 position)
    {
        // A second end without a new startFile emits nothing, so endStream fires at most once per
        // run.
        if (!running)
            return;
        running = false;
        emit endStream(position);
    }
};

// Services of fakes; pointers to each fake for the test to script and inspect.
struct LearningServices
{
    std::unique_ptr<Services> services = std::make_unique<Services>();
    qel::test::FakeMessageBox *messages = nullptr;
    ScriptedRandom *random = nullptr;
    RecordingSound *sound = nullptr;
    RecordingOpener *opener = nullptr;
    ScriptedFileDialog *files = nullptr;
    FakeRecognizer *recognizer = nullptr; // the last one made

    // Each fake is made, its pointer kept, and only then moved into Services, because the
    // unique_ptr is empty after the move.
    LearningServices()
    {
        auto messageBox = std::make_unique<qel::test::FakeMessageBox>(QStringLiteral("qelDictionary"));
        messages = messageBox.get();
        services->messageBox = std::move(messageBox);
        auto randomSource = std::make_unique<ScriptedRandom>();
        random = randomSource.get();
        services->random = std::move(randomSource);
        auto player = std::make_unique<RecordingSound>();
        sound = player.get();
        services->sound = std::move(player);
        auto urlOpener = std::make_unique<RecordingOpener>();
        opener = urlOpener.get();
        services->urlOpener = std::move(urlOpener);
        auto dialog = std::make_unique<ScriptedFileDialog>();
        files = dialog.get();
        services->fileDialog = std::move(dialog);
        // The factory captures this, so this object must stay at its address for as long as
        // Services may make a recogniser; moving it would leave the factory writing through a
        // stale pointer.
        services->recognizers = [this] {
            auto made = std::make_unique<FakeRecognizer>();
            recognizer = made.get();
            return made;
        };
    }
};

// True only if the file opened and every byte was written; with Qt's WriteOnly any old content is
// cut away, and an empty array writes 0 of 0 bytes and still returns true.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace translator::test
