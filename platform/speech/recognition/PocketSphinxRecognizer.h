#pragma once

#include "platform/speech/recognition/Resampler.h"
#include "platform/speech/recognition/SpeechRecognizer.h"
#include "platform/speech/recognition/WavReader.h"

#include <QTimer>

#include <memory>
#include <vector>

namespace qel::speech {

// Dictation with pocketsphinx and its US English model. The file is decoded on the UI thread in small
// slices from a zero-interval timer, so the window stays responsive; a phrase ends where pocketsphinx's
// voice-activity detection leaves speech (its default settings).
class PocketSphinxRecognizer final : public SpeechRecognizer
{
    Q_OBJECT

public:
    static constexpr int ModelRate = 16000;
    // Source audio decoded per timer tick, and per check for the end of a phrase.
    static constexpr int SliceMilliseconds = 250;
    static constexpr int StepMilliseconds = 50;
    static constexpr const char *ModelDirVariable = "QEL_POCKETSPHINX_MODELDIR";

    explicit PocketSphinxRecognizer(QObject *parent = nullptr);
    ~PocketSphinxRecognizer() override;

    // The model folder: $QEL_POCKETSPHINX_MODELDIR, else the one pocketsphinx was installed with.
    static QString modelDir();

    bool isAvailable(QString *why = nullptr) const override;
    void setDictationActive(bool active) override { m_dictation = active; }
    bool dictationActive() const override { return m_dictation; }
    bool startFile(const QString &wavPath, QString *error) override;
    void stop() override;
    bool isRunning() const override { return m_feed.isActive(); }
    qint64 byteRate() const override { return m_reader.info().byteRate; }

    // Decodes the whole current stream at once, emitting as the timer would (benchmarks, command-line use).
    void runToEnd();

private:
    struct Decoder;

    bool ensureDecoder(QString *error);
    // Decodes one slice; false once the stream has ended or was replaced.
    bool feedSlice();
    bool feedStep(qint64 frames);
    bool finishStream();
    // Emits the finished phrase, if any; false when a handler replaced or stopped the stream.
    bool emitPhrase(quint64 run);

    std::unique_ptr<Decoder> m_decoder;
    WavReader m_reader;
    std::unique_ptr<Resampler> m_resampler;
    QTimer m_feed;
    std::vector<float> m_source;
    std::vector<int16_t> m_pcm;
    bool m_dictation = false;
    bool m_wasInSpeech = false;
    quint64 m_run = 0;
};

} // namespace qel::speech
