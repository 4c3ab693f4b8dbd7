#include "platform/speech/recognition/PocketSphinxRecognizer.h"

#include <QDir>
#include <QFile>

#include <pocketsphinx.h>

namespace qel::speech {

namespace {

struct ModelFiles
{
    QString hmm;
    QString lm;
    QString dict;
};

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
    if (m_decoder)
        return true;
    if (!isAvailable(error))
        return false;
    const ModelFiles files = modelFiles(modelDir());
    const QByteArray hmm = QFile::encodeName(files.hmm);
    const QByteArray lm = QFile::encodeName(files.lm);
    const QByteArray dict = QFile::encodeName(files.dict);
    auto decoder = std::make_unique<Decoder>();
    decoder->config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
                                  dict.constData(), "-logfn", "/dev/null", nullptr);
    if (decoder->config)
        decoder->ps = ps_init(decoder->config);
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
        m_reader.close();
        if (error)
            *error = QStringLiteral("The sound of %1 cannot be converted for the recogniser.").arg(wavPath);
        return false;
    }
    m_decoder->startUtterance();
    m_wasInSpeech = false;
    m_feed.start();
    return true;
}

void PocketSphinxRecognizer::stop()
{
    ++m_run;
    m_feed.stop();
    if (m_decoder)
        m_decoder->endUtterance();
    m_reader.close();
    m_resampler.reset();
    m_wasInSpeech = false;
}

void PocketSphinxRecognizer::runToEnd()
{
    while (m_feed.isActive() && feedSlice()) {
    }
}

bool PocketSphinxRecognizer::feedSlice()
{
    if (!m_reader.isOpen())
        return false;
    const qint64 rate = m_reader.info().sampleRate;
    const qint64 step = std::max<qint64>(1, rate * StepMilliseconds / 1000);
    for (int done = 0; done < SliceMilliseconds; done += StepMilliseconds) {
        if (m_reader.framesRead() >= m_reader.info().frames)
            return finishStream();
        if (!feedStep(step))
            return false;
    }
    return true;
}

bool PocketSphinxRecognizer::feedStep(qint64 frames)
{
    m_source.clear();
    m_pcm.clear();
    const qint64 got = m_reader.readMono(m_source, frames);
    if (got <= 0)
        return finishStream();
    m_resampler->process(m_source.data(), m_source.size(), false, m_pcm);
    if (!m_pcm.empty())
        ps_process_raw(m_decoder->ps, m_pcm.data(), m_pcm.size(), FALSE, FALSE);
    const bool inSpeech = ps_get_in_speech(m_decoder->ps) != 0;
    const bool phraseEnded = m_wasInSpeech && !inSpeech;
    m_wasInSpeech = inSpeech;
    if (phraseEnded) {
        const quint64 run = m_run;
        if (!emitPhrase(run))
            return false;
        m_decoder->startUtterance();
    }
    return true;
}

bool PocketSphinxRecognizer::emitPhrase(quint64 run)
{
    const QString text = m_decoder->endUtterance();
    if (text.isEmpty() || !m_dictation)
        return true;
    emit recognition(m_reader.bytesRead(), text);
    return run == m_run;
}

bool PocketSphinxRecognizer::finishStream()
{
    const quint64 run = m_run;
    m_pcm.clear();
    m_resampler->process(nullptr, 0, true, m_pcm);
    if (!m_pcm.empty())
        ps_process_raw(m_decoder->ps, m_pcm.data(), m_pcm.size(), FALSE, FALSE);
    if (!emitPhrase(run))
        return false;
    const qint64 end = m_reader.bytesRead();
    m_feed.stop();
    m_reader.close();
    m_resampler.reset();
    m_wasInSpeech = false;
    emit endStream(end);
    return false;
}

} // namespace qel::speech
