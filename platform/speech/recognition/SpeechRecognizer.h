#pragma once

#include <QObject>
#include <QString>

namespace qel::speech {

// Dictation from a wave file: one recognition per spoken phrase, with the stream position (bytes of the
// file's data chunk consumed) at which the phrase ended. Events arrive on the UI thread, never from inside
// the call that started the stream, and none arrives after stop() or after a new startFile().
class SpeechRecognizer : public QObject
{
    Q_OBJECT

public:
    explicit SpeechRecognizer(QObject *parent = nullptr);
    ~SpeechRecognizer() override;

    // Whether the engine and its model are there; `why` receives the reason when they are not.
    virtual bool isAvailable(QString *why = nullptr) const = 0;
    // While dictation is inactive no recognition is emitted.
    virtual void setDictationActive(bool active) = 0;
    virtual bool dictationActive() const = 0;
    // Starts reading the file, replacing a stream under way; false with the reason when it cannot.
    virtual bool startFile(const QString &wavPath, QString *error) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The byte rate of the current file's format (sample rate x block align); 0 before any file.
    virtual qint64 byteRate() const = 0;

signals:
    void recognition(qint64 streamPosition, const QString &text);
    void endStream(qint64 streamPosition);
};

} // namespace qel::speech
