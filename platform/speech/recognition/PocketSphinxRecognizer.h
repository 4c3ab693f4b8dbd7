#pragma once

#include "platform/speech/recognition/Resampler.h"
#include "platform/speech/recognition/SpeechRecognizer.h"
#include "platform/speech/recognition/WavReader.h"

#include <QTimer>

#include <memory>
#include <vector>

namespace qel::speech {

// Dictation with pocketsphinx and its US English model, segmented and decoded as pocketsphinx's own
// command-line decoder does it: the engine's default settings, the sound at 16 kHz handed over in blocks of
// BlockSamples, and after each block the engine's voice-activity detector decides whether a phrase has
// begun or ended. A phrase ends at the first block after which the detector no longer hears speech, so a
// 16 kHz file gives the same phrases and words as `pocketsphinx_continuous -infile` with the same model
// (block size and sample scaling both change the words). The file is decoded on the UI thread a few blocks
// per tick of a zero-interval timer, so the window stays responsive.
class PocketSphinxRecognizer final : public SpeechRecognizer
{
    Q_OBJECT

public:
    static constexpr int ModelRate = 16000;
    // Samples at ModelRate per call into the engine and per voice-activity check (128 ms).
    static constexpr int BlockSamples = 2048;
    // Blocks decoded per timer tick.
    static constexpr int BlocksPerSlice = 2;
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
    // Reads and converts the source until a whole block waits or the source is exhausted.
    void fillBlock();
    // Decodes the next block (the last one may be shorter); false when a handler replaced or stopped the stream.
    bool feedBlock();
    bool finishStream();
    // Ends the utterance and emits its words, if any; false when a handler replaced or stopped the stream.
    bool emitPhrase();
    // The bytes of the data chunk whose sound the engine has been given.
    qint64 decodedBytes() const;
    void resetStream();

    std::unique_ptr<Decoder> m_decoder;
    WavReader m_reader;
    std::unique_ptr<Resampler> m_resampler;
    QTimer m_feed;
    std::vector<float> m_source;
    std::vector<int16_t> m_pcm; // converted samples waiting for the engine
    qint64 m_decodedSamples = 0; // samples at ModelRate given to the engine
    bool m_sourceEnded = false;
    bool m_dictation = false;
    bool m_inPhrase = false; // the detector has heard speech since the utterance began
    quint64 m_run = 0;
};

} // namespace qel::speech
