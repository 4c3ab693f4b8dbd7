/*
 * Runs pocketsphinx dictation over a wave file. WavReader yields mono floats, Resampler turns them
 * into 16-bit samples at ModelRate in m_pcm, and each block goes to the decoder, whose
 * voice-activity detector decides where phrases end. A zero-interval timer calls feedSlice, so
 * decoding proceeds in slices on the object's thread; runToEnd loops over the same slices. The
 * decoder is built on first use and kept, while resetStream clears the per-file state. m_run
 * increases on every stop, so a handler that stops or restarts during an emitted signal is noticed
 * and the slice returns at once.
 */
#include "platform/speech/recognition/PocketSphinxRecognizer.h"

#include <QDir>
#include <QFile>

#include <pocketsphinx.h>

#include <algorithm>

namespace qel::speech {

namespace {

struct ModelFiles
{
    QString hmm;
    QString lm;
    QString dict;
};

// Returns the acoustic-model folder, the binary language model and the dictionary of the US
// English model under dir.
ModelFiles modelFiles(const QString &dir)
{
    return {dir + QStringLiteral("/en-us/en-us"), dir + QStringLiteral("/en-us/en-us.lm.bin"),
            dir + QStringLiteral("/en-us/cmudict-en-us.dict")};
}

} // namespace

// One pocketsphinx decoder with its configuration.
struct PocketSphinxRecognizer::Decoder
{
    cmd_ln_t *config = nullptr;
    ps_decoder_t *ps = nullptr;
    bool inUtterance = false;

    ~Decoder()
    {
        if (ps)
            ps_free(ps);
        if (config)
            cmd_ln_free_r(config);
    }

    void startUtterance()
    {
        // A second start is ignored. inUtterance stays false if the engine refuses to start.
        if (!inUtterance && ps_start_utt(ps) == 0)
            inUtterance = true;
    }
    // Ends the utterance and returns its words (empty when nothing was heard).
    QString endUtterance()
    {
        if (!inUtterance)
            return {};
        inUtterance = false;
        ps_end_utt(ps);
        int32 score = 0;
        const char *hyp = ps_get_hyp(ps, &score);
        return hyp ? QString::fromUtf8(hyp).trimmed() : QString();
    }
};

PocketSphinxRecognizer::PocketSphinxRecognizer(QObject *parent)
    : SpeechRecognizer(parent)
{
    // With interval 0 the timer fires whenever the event loop has no other events waiting.
    m_feed.setInterval(0);
    connect(&m_feed, &QTimer::timeout, this, [this] { feedSlice(); });
}

PocketSphinxRecognizer::~PocketSphinxRecognizer()
{
    m_feed.stop();
}

QString PocketSphinxRecognizer::modelDir()
{
    const QString fromEnvironment = qEnvironmentVariable(ModelDirVariable);
    return fromEnvironment.isEmpty() ? QStringLiteral(QEL_POCKETSPHINX_MODELDIR) : fromEnvironment;
}

bool PocketSphinxRecognizer::isAvailable(QString *why) const
{
    const ModelFiles files = modelFiles(modelDir());
    // The acoustic model is a folder, so its mdef file is what gets checked.
    for (const QString &path : {files.hmm + QStringLiteral("/mdef"), files.lm, files.dict}) {
        if (!QFile::exists(path)) {
            if (why)
                *why = QStringLiteral("The speech recognition model is not installed (%1 is missing).")
                           .arg(QDir::toNativeSeparators(path));
            return false;
        }
    }
    return true;
}

bool PocketSphinxRecognizer::ensureDecoder(QString *error)
{
    // The decoder is built once and reused for every later file.
    if (m_decoder)
        return true;
    if (!isAvailable(error))
        return false;
    const ModelFiles files = modelFiles(modelDir());
    const QByteArray hmm = QFile::encodeName(files.hmm);
    const QByteArray lm = QFile::encodeName(files.lm);
    const QByteArray dict = QFile::encodeName(files.dict);
    auto decoder = std::make_unique<Decoder>();
    // Engine logging goes to /dev/null, and the variadic argument list ends with a null pointer.
    decoder->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
                                  dict.constData(), "-logfn", "/dev/null", nullptr);
    if (decoder->config)
        decoder->ps = ps_init(decoder->config);
    // A failed config leaves ps null, so this one check covers both failures. The Decoder's
    // destructor frees whatever was made.
    if (!decoder->ps) {
        if (error)
            *error = QStringLiteral("The speech recogniser could not be started.");
        return false;
    }
    m_decoder = std::move(decoder);
    return true;
}

bool PocketSphinxRecognizer::startFile(const QString &wavPath, QString *error)
{
    // Stopping first increments m_run, so no event of the old stream arrives after this call.
    stop();
    if (!ensureDecoder(error))
        return false;
    if (const Status opened = m_reader.open(wavPath)) {
        if (error)
            *error = opened->description;
        return false;
    }
    m_resampler = std::make_unique<Resampler>(m_reader.info().sampleRate, ModelRate);
    if (!m_resampler->isValid()) {
        resetStream();
        if (error)
            *error = QStringLiteral("The sound of %1 cannot be converted for the recogniser.").arg(wavPath);
        return false;
    }
    m_decoder->startUtterance();
    m_feed.start();
    return true;
}

void PocketSphinxRecognizer::stop()
{
    ++m_run;
    m_feed.stop();
    if (m_decoder)
        m_decoder->endUtterance();
    resetStream();
}

void PocketSphinxRecognizer::resetStream()
{
    m_reader.close();
    m_resampler.reset();
    m_pcm.clear();
    m_decodedSamples = 0;
    m_sourceEnded = false;
    m_inPhrase = false;
}

void PocketSphinxRecognizer::runToEnd()
{
    // The loop ends when feedSlice reports the end of the stream, or when a handler's stop()
    // deactivates the timer.
    while (m_feed.isActive() && feedSlice()) {
    }
}

bool PocketSphinxRecognizer::feedSlice()
{
    if (!m_reader.isOpen())
        return false;
    for (int block = 0; block < BlocksPerSlice; ++block) {
        fillBlock();
        if (m_pcm.empty())
            return finishStream();
        if (!feedBlock())
            return false;
    }
    return true;
}

void PocketSphinxRecognizer::fillBlock()
{
    const qint64 rate = m_reader.info().sampleRate;
    // about one block's worth of source frames per read
    const qint64 frames = std::max<qint64>(1, rate * BlockSamples / ModelRate);
    while (m_pcm.size() < size_t(BlockSamples) && !m_sourceEnded) {
        // Cleared before each read because readMono appends.
        m_source.clear();
        const qint64 got = m_reader.readMono(m_source, frames);
        m_sourceEnded = got <= 0;
        // the last call lets the converter's tail out
        m_resampler->process(m_source.data(), m_source.size(), m_sourceEnded, m_pcm);
    }
}

bool PocketSphinxRecognizer::feedBlock()
{
    const size_t count = std::min(m_pcm.size(), size_t(BlockSamples));
    ps_process_raw(m_decoder->ps, m_pcm.data(), count, FALSE, FALSE);
    m_pcm.erase(m_pcm.begin(), m_pcm.begin() + std::ptrdiff_t(count));
    m_decodedSamples += qint64(count);
    // While speech goes on nothing is emitted. The phrase ends at the first block after which the
    // detector hears none, and a new utterance starts straight away.
    if (ps_get_in_speech(m_decoder->ps)) {
        m_inPhrase = true;
        return true;
    }
    // Silence before any speech keeps the current utterance open.
    if (!m_inPhrase)
        return true;
    m_inPhrase = false;
    if (!emitPhrase())
        return false;
    m_decoder->startUtterance();
    return true;
}

bool PocketSphinxRecognizer::emitPhrase()
{
    // Taking m_run before emitting lets the return value show whether a connected handler called
    // stop or startFile.
    const quint64 run = m_run;
    const QString text = m_decoder->endUtterance();
    // The utterance is ended even when its text is dropped because it is empty or dictation is
    // off.
    if (text.isEmpty() || !m_dictation)
        return true;
    emit recognition(decodedBytes(), text);
    return run == m_run;
}

qint64 PocketSphinxRecognizer::decodedBytes() const
{
    const WavInfo &info = m_reader.info();
    // For example, 44100 Hz mono 16-bit: 16000 decoded samples → 44100 frames → 88200 bytes. The
    // result is capped at the frames actually read from the file.
    const qint64 frames = m_decodedSamples * info.sampleRate / ModelRate;
    return std::min(frames, m_reader.framesRead()) * info.blockAlign;
}

bool PocketSphinxRecognizer::finishStream()
{
    // an utterance the detector never heard speech in is dropped, as the command-line decoder drops it
    if (m_inPhrase) {
        m_inPhrase = false;
        if (!emitPhrase())
            return false;
    } else {
        m_decoder->endUtterance();
    }
    // Read before resetStream clears the reader's count.
    const qint64 end = m_reader.bytesRead();
    m_feed.stop();
    resetStream();
    emit endStream(end);
    // Always false, so feedSlice and runToEnd stop.
    return false;
}

} // namespace qel::speech
