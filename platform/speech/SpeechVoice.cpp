/*
 * Runs speak requests on a single worker thread and reports their events back on the voice's own
 * thread. Speak copies the current settings into a Job and queues it under m_mutex. The worker in
 * run() takes jobs one at a time and drives a StreamRun, which is the engine's sink. PcmConverter
 * converts the samples, which are then either written to a WaveFileStream or buffered ahead of an
 * IAudioOutput. Engine events wait in a pending queue until the bytes they point to have been
 * heard or written; released events are batched, posted through a queued call and turned into
 * signals by deliver. m_mutex and the condition variable m_changed guard the state both threads
 * share: the queue, the current stream, the position, the pause flag, the volume, the cancel mark,
 * the wake count and the quit flag.
 */
#include "platform/speech/SpeechVoice.h"

#include "platform/core/TextCodec.h"
#include "platform/core/VbRound.h"
#include "platform/speech/EspeakEngine.h"
#include "platform/speech/IAudioOutput.h"
#include "platform/speech/ISpeechEngine.h"
#include "platform/speech/PcmConverter.h"
#include "platform/speech/PhonemeTable.h"
#include "platform/speech/QtAudioBackend.h"
#include "platform/speech/WaveFileStream.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <climits>
#include <cmath>

namespace qel::speech {

// One event on its way from the worker to the user-interface thread.
struct VoiceEvent
{
    enum class Kind { StartStream, EndStream, VoiceChange, Bookmark, Word, Sentence, Phoneme, Viseme, AudioLevel };

    VoiceEvent() = default;
    explicit VoiceEvent(Kind kind)
        : kind(kind)
    {
    }

    Kind kind = Kind::Word;
    int32_t stream = 0;
    qint64 position = 0;
    // a to d carry the numbers for each kind, as emitPending fills them. Words and sentences get
    // text position and length. Bookmarks get the bookmark number and audio levels the level.
    // Phonemes and visemes get duration, next id, feature and current id.
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;
    QString text;
    VoiceToken voice;
};

// Speak copies the settings into a job when it is queued, so later setter calls on the voice do
// not change a stream that is already waiting.
struct SpeechVoice::Job
{
    int32_t number = 0;
    SynthRequest request;
    VoiceToken voice;
    AudioFormat format;
    std::shared_ptr<WaveFileStream> file; // null: play on `device`
    AudioOutputToken device;
    // Already masked to the signals that were connected when the job was made.
    int32_t interests = 0;
};

namespace {

constexpr double DefaultWordsPerMinute = 175.0;
constexpr double RateBase = 3.0;
constexpr qint64 AheadSeconds = 5; // how far synthesis may run ahead of the device
// Consumed bytes at the front of the ahead buffer are removed once they pass 64 KiB or once
// nothing is left to send.
constexpr qsizetype CompactThreshold = 64 * 1024;
constexpr qint64 MillisecondsPerSecond = 1000;

VbError noEngine()
{
    return {SpeechErrorNumber::NoEngine, QStringLiteral("No speech engine is available")};
}

// A bookmark's number is the decimal integer its name starts with, else 0.
int32_t bookmarkId(const QString &name)
{
    qsizetype digits = 0;
    // At most 9 ASCII digits are read, so toInt always fits in int32; isDigit alone would also
    // accept digits of other scripts. Example: "42abc" gives 42, "x1" gives 0.
    while (digits < name.size() && digits < 9 && name.at(digits).isDigit() && name.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : name.left(digits).toInt();
}

QString decodeTextFile(const QByteArray &bytes)
{
    // A UTF-16 byte order mark picks the decoder and is dropped; any other file goes to
    // decodeText.
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless)(bytes.mid(2));
    return decodeText(bytes);
}

// <bookmark mark="x"/> becomes the engine's <mark name="x"/>, padded to the same length so that character
// positions still point into the text as given.
QString bookmarksAsMarks(const QString &text)
{
    // Example: <bookmark mark="a"/> is 20 characters and <mark name="a" is 14, so 4 spaces go
    // before /> and the length stays 20.
    static const QRegularExpression bookmark(QStringLiteral(R"re(<bookmark\s+mark\s*=\s*(["'])(.*?)\1\s*/>)re"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    for (auto it = bookmark.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        QString mark = QStringLiteral(R"(<mark name="%1")").arg(match.captured(2).toHtmlEscaped());
        // Escaping can make the name longer than the bookmark had room for; such a bookmark is
        // left unchanged.
        const qsizetype padding = match.capturedLength() - mark.size() - 2;
        if (padding < 0)
            continue;
        mark += QString(padding, QLatin1Char(' ')) + QStringLiteral("/>");
        // Offsets taken from the match in `text` still fit `out`, because each replacement keeps
        // the length.
        out.replace(match.capturedStart(), match.capturedLength(), mark);
    }
    return out;
}

// Only regular files up to the size limit: a FIFO or a device file would hang or never end.
Result<QString> readTextFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return VbError {ErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(path)};
    if (!info.isFile())
        return VbError {ErrorNumber::PathFileAccess, QStringLiteral("%1 is not a text file").arg(path)};
    if (info.size() > SpeechVoice::MaxTextFileSize)
        return VbError {ErrorNumber::PathFileAccess, QStringLiteral("%1 is too large to be spoken").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return VbError {ErrorNumber::PermissionDenied, QStringLiteral("%1: %2").arg(path, file.errorString())};
    // Reading one byte past the limit catches a file that grew after the size check.
    const QByteArray bytes = file.read(SpeechVoice::MaxTextFileSize + 1);
    if (bytes.size() > SpeechVoice::MaxTextFileSize)
        return VbError {ErrorNumber::PathFileAccess, QStringLiteral("%1 is too large to be spoken").arg(path)};
    return decodeTextFile(bytes);
}

} // namespace

// One stream on the worker: synthesis, conversion, output and the timing of its events.
class SpeechVoice::StreamRun final : public SynthSink
{
public:
    // The ahead limit is five seconds of output bytes, for example 220500 at 44100 bytes per
    // second. m_job is a reference that stays valid because runStream keeps the job alive for the
    // whole run.
    StreamRun(SpeechVoice &voice, const Job &job)
        : m_voice(voice)
        , m_job(job)
        , m_converter(voice.m_engine->sampleRate(), job.format)
        , m_aheadLimit(AheadSeconds * job.format.byteRate())
    {
    }

    void run();

    bool samples(const int16_t *data, int count) override;
    void event(const EngineEvent &event) override;
    bool cancelled() const override;

private:
    // An engine event or audio level held until its sound is heard. position is in output bytes
    // and sample in engine samples. resolved is false while the length still waits for a
    // successor.
    struct Pending
    {
        explicit Pending(VoiceEvent::Kind kind)
            : kind(kind)
        {
        }

        VoiceEvent::Kind kind;
        qint64 position = 0;
        qint64 sample = 0;
        int32_t textPosition = 0;
        int32_t length = 0;
        QString name;
        PhoneInfo phone;
        int32_t nextPhone = 0;
        int32_t nextViseme = 0;
        bool resolved = true;
    };

    bool wants(int32_t interest) const { return (m_job.interests & interest) != 0; }
    void add(VoiceEvent event);
    void flush();
    bool output(const QByteArray &bytes);
    bool play(const QByteArray &bytes);
    void feed();
    bool waitForDevice();
    void drain();
    void release(qint64 reached, bool force);
    void resolveSentence(Pending &sentence, int32_t end);
    void resolvePhoneme(Pending &phoneme, qint64 nextSample, const PhoneInfo &next);
    void emitPending(const Pending &pending);
    qsizetype aheadSize() const { return m_ahead.size() - m_aheadOffset; }

    SpeechVoice &m_voice;
    const Job &m_job;
    PcmConverter m_converter;
    std::unique_ptr<IAudioOutput> m_device;
    bool m_devicePaused = false;
    QByteArray m_chunk;
    QByteArray m_ahead; // converted sound the device has not taken yet
    qsizetype m_aheadOffset = 0;
    qint64 m_aheadLimit;
    qint64 m_total = 0; // bytes produced
    qint64 m_reached = 0; // bytes heard or written, whose events have been released
    qint64 m_engineSamples = 0;
    std::deque<Pending> m_pending; // in the engine's order, waiting for their sound to be heard
    // These point into m_pending; std::deque keeps references to other elements valid across
    // push_back and pop_front.
    Pending *m_openSentence = nullptr; // its length waits for the next sentence
    Pending *m_openPhoneme = nullptr; // its duration and successor wait for the next phoneme
    int32_t m_textEnd = 0; // the end of the furthest word reported
    // Events gathered since the last flush, posted together in one queued call.
    std::vector<VoiceEvent> m_batch;
    // The voice's wake count as last seen by waitForDevice.
    uint64_t m_wakeCount = 0;
    bool m_failed = false;
};

bool SpeechVoice::StreamRun::cancelled() const
{
    std::lock_guard lock(m_voice.m_mutex);
    // True once the voice is quitting or a purge has marked this stream's number or a later one;
    // the engine polls this during synthesis.
    return m_voice.m_quit || m_job.number <= m_voice.m_cancelThrough;
}

void SpeechVoice::StreamRun::add(VoiceEvent event)
{
    event.stream = m_job.number;
    m_batch.push_back(std::move(event));
}

void SpeechVoice::StreamRun::flush()
{
    // std::exchange hands the batch over and leaves it empty for the next events.
    if (!m_batch.empty())
        m_voice.post(std::exchange(m_batch, {}));
    // Reported after the events up to it are on their way.
    std::lock_guard lock(m_voice.m_mutex);
    m_voice.m_position = m_reached;
}

void SpeechVoice::StreamRun::run()
{
    // Only device streams open an output; file streams write through the job's WaveFileStream.
    if (!m_job.file) {
        m_device = m_voice.m_audio->create(m_job.device, m_job.format);
        // The callback bumps the wake count under the lock and notifies, so waitForDevice can wake
        // before its poll interval ends.
        m_device->setWakeUp([voice = &m_voice] {
            {
                std::lock_guard lock(voice->m_mutex);
                ++voice->m_wakeCount;
            }
            voice->m_changed.notify_all();
        });
        // A device that cannot start skips synthesis, but StartStream and EndStream are still
        // raised for the stream.
        m_failed = m_device->start().has_value();
    }
    if (wants(SVEStartInputStream))
        add(VoiceEvent(VoiceEvent::Kind::StartStream));
    // Compared with the voice of the previous stream this worker ran, so the first stream with a
    // new voice reports the change.
    if (m_voice.m_lastVoiceId != m_job.voice.id) {
        m_voice.m_lastVoiceId = m_job.voice.id;
        if (wants(SVEVoiceChange)) {
            VoiceEvent change(VoiceEvent::Kind::VoiceChange);
            change.voice = m_job.voice;
            add(change);
        }
    }
    flush();

    // The engine's status is not checked; the run goes on to finish and end the stream as usual.
    if (!m_failed)
        (void)m_voice.m_engine->synthesize(m_job.request, *this);
    if (!m_failed && !cancelled()) {
        m_chunk.clear();
        const int volume = [this] {
            std::lock_guard lock(m_voice.m_mutex);
            return m_voice.m_volume;
        }();
        // finish returns an error or nothing, so the tail is output only on success.
        if (!m_converter.finish(volume, m_chunk))
            output(m_chunk);
    }
    // File output is complete once written; only a device must be waited on until it has played
    // everything.
    if (m_device && !m_failed && !cancelled())
        drain();

    qint64 endPosition = m_total;
    // Events not yet heard are dropped, and the end position is how far the device actually
    // played; a file stream keeps all bytes written.
    if (cancelled()) {
        m_pending.clear();
        m_openSentence = nullptr;
        m_openPhoneme = nullptr;
        if (m_device)
            endPosition = std::min(m_device->processedBytes(), m_total);
    } else {
        // Otherwise the last sentence runs to the end of the text and the last phoneme to the last
        // engine sample with no successor, and every remaining event is released.
        if (m_openSentence)
            resolveSentence(*m_openSentence, INT32_MAX);
        if (m_openPhoneme)
            resolvePhoneme(*m_openPhoneme, m_engineSamples, {});
        release(LLONG_MAX, true);
    }
    // Stopped before EndStream is posted, so the device is closed before the end event is on its
    // way.
    if (m_device)
        m_device->stop();
    if (wants(SVEEndInputStream)) {
        VoiceEvent end(VoiceEvent::Kind::EndStream);
        end.position = endPosition;
        add(end);
    }
    flush();
}

bool SpeechVoice::StreamRun::samples(const int16_t *data, int count)
{
    // Returning false tells the engine to stop synthesising.
    if (cancelled())
        return false;
    // Volume is read for each block, so SetVolume takes effect in the middle of a stream.
    int volume;
    {
        std::lock_guard lock(m_voice.m_mutex);
        volume = m_voice.m_volume;
    }
    if (wants(SVEAudioLevel) && count > 0) {
        // Example: a peak of 16384 at volume 50 gives 25. Levels run 0..100 and point at the start
        // of this block.
        int peak = 0;
        for (int i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(int(data[i])));
        Pending level(VoiceEvent::Kind::AudioLevel);
        level.position = m_converter.bytePosition(m_engineSamples);
        level.length = vbRound(double(peak) * volume / 32768.0);
        m_pending.push_back(level);
    }
    // Counted before conversion: event samples and phoneme durations use the engine's clock, not
    // the output's.
    m_engineSamples += count;
    m_chunk.clear();
    // A conversion error stops synthesis.
    if (m_converter.convert(data, count, volume, m_chunk))
        return false;
    return output(m_chunk);
}

void SpeechVoice::StreamRun::event(const EngineEvent &event)
{
    Pending pending(VoiceEvent::Kind::Word);
    pending.sample = event.sample;
    pending.position = m_converter.bytePosition(event.sample);
    pending.textPosition = event.position;
    pending.length = event.length;
    switch (event.kind) {
    case EngineEvent::Kind::Word:
        // Tracked even when word events are unwanted, because it bounds a sentence that must be
        // released before its successor arrives.
        m_textEnd = std::max(m_textEnd, event.position + event.length);
        if (!wants(SVEWordBoundary))
            return;
        break;
    case EngineEvent::Kind::Sentence:
        // A new sentence closes the open one at its own start.
        if (m_openSentence)
            resolveSentence(*m_openSentence, event.position);
        if (!wants(SVESentenceBoundary))
            return;
        pending.kind = VoiceEvent::Kind::Sentence;
        pending.resolved = false;
        break;
    case EngineEvent::Kind::Bookmark:
        if (!wants(SVEBookmark))
            return;
        pending.kind = VoiceEvent::Kind::Bookmark;
        pending.name = event.name;
        break;
    case EngineEvent::Kind::Phoneme:
        pending.kind = VoiceEvent::Kind::Phoneme;
        // The phone is looked up before the interest check, so the open phoneme still learns its
        // successor.
        pending.phone = phoneInfo(event.name);
        if (m_openPhoneme)
            resolvePhoneme(*m_openPhoneme, event.sample, pending.phone);
        if (!wants(SVEPhoneme) && !wants(SVEViseme))
            return;
        pending.resolved = false;
        break;
    }
    // The open pointer is taken after push_back, so it refers to the stored copy rather than the
    // local one.
    m_pending.push_back(pending);
    if (!pending.resolved) {
        if (pending.kind == VoiceEvent::Kind::Sentence)
            m_openSentence = &m_pending.back();
        else
            m_openPhoneme = &m_pending.back();
    }
}

void SpeechVoice::StreamRun::resolveSentence(Pending &sentence, int32_t end)
{
    // The sentence runs to the next one's start, or to the end of the text.
    const int32_t stop = end == INT32_MAX ? m_job.request.text.size() : end;
    // Example: a sentence at 10 followed by one at 42 gets length 32; a negative result becomes 0.
    sentence.length = std::max(0, stop - sentence.textPosition);
    sentence.resolved = true;
    m_openSentence = nullptr;
}

void SpeechVoice::StreamRun::resolvePhoneme(Pending &phoneme, qint64 nextSample, const PhoneInfo &next)
{
    // Example: 2205 samples at 22050 Hz is 100 ms. The result is kept within int16 because deliver
    // passes it on as one.
    const qint64 duration = (nextSample - phoneme.sample) * MillisecondsPerSecond / m_voice.m_engine->sampleRate();
    phoneme.length = int32_t(std::clamp<qint64>(duration, 0, SHRT_MAX));
    // The empty PhoneInfo used at the end of a stream gives 0 as the next phone and viseme.
    phoneme.nextPhone = next.phoneId;
    phoneme.nextViseme = next.visemeId;
    phoneme.resolved = true;
    m_openPhoneme = nullptr;
}

void SpeechVoice::StreamRun::emitPending(const Pending &pending)
{
    // No event is ever placed past the bytes produced so far.
    const qint64 position = std::min(pending.position, m_total);
    VoiceEvent out(pending.kind);
    out.position = position;
    switch (pending.kind) {
    case VoiceEvent::Kind::Word:
    case VoiceEvent::Kind::Sentence:
        out.a = pending.textPosition;
        out.b = pending.length;
        add(out);
        break;
    case VoiceEvent::Kind::Bookmark:
        out.text = pending.name;
        out.a = bookmarkId(pending.name);
        add(out);
        break;
    case VoiceEvent::Kind::AudioLevel:
        out.a = pending.length;
        add(out);
        break;
    case VoiceEvent::Kind::Phoneme: {
        // One phoneme can give a Phoneme event, a Viseme event, both, or neither, depending on the
        // interests.
        if (wants(SVEPhoneme)) {
            out.a = pending.length;
            out.b = pending.nextPhone;
            out.c = pending.phone.feature;
            out.d = pending.phone.phoneId;
            add(out);
        }
        if (wants(SVEViseme)) {
            VoiceEvent viseme(VoiceEvent::Kind::Viseme);
            viseme.position = position;
            viseme.a = pending.length;
            viseme.b = pending.nextViseme;
            viseme.c = pending.phone.feature;
            viseme.d = pending.phone.visemeId;
            add(viseme);
        }
        break;
    }
    default:
        break;
    }
}

void SpeechVoice::StreamRun::release(qint64 reached, bool force)
{
    // Events leave in the engine's order; an unresolved event at the front holds back all later
    // ones unless force is set.
    while (!m_pending.empty() && m_pending.front().position <= reached) {
        Pending &front = m_pending.front();
        if (!front.resolved) {
            if (!force)
                return;
            // Heard before its successor was made (a very long sentence): give what is known.
            if (&front == m_openSentence)
                resolveSentence(front, std::max(m_textEnd, front.textPosition));
            else if (&front == m_openPhoneme)
                resolvePhoneme(front, m_engineSamples, {});
        }
        emitPending(front);
        m_pending.pop_front();
    }
    // Capped so that a forced release with LLONG_MAX reports no more than was produced.
    m_reached = std::min(reached, m_total);
}

bool SpeechVoice::StreamRun::output(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    // Counted before writing, so positions include bytes still buffered ahead of the device.
    m_total += bytes.size();
    if (m_device)
        return play(bytes);
    // A file write error ends the stream: m_failed skips finish and drain.
    if (m_job.file->write(bytes.constData(), bytes.size())) {
        m_failed = true;
        return false;
    }
    // Written bytes count as reached at once, but without force an open sentence or phoneme waits
    // for its successor.
    release(m_total, false);
    flush();
    return true;
}

void SpeechVoice::StreamRun::feed()
{
    // While paused nothing is written, so a suspended device gets no new data.
    if (m_devicePaused)
        return;
    const int block = m_job.format.blockAlign();
    while (aheadSize() > 0) {
        qint64 room = m_device->bytesFree();
        // Only whole frames are written: 1003 free bytes at a blockAlign of 4 allow 1000.
        room -= room % block;
        if (room <= 0)
            break;
        const qint64 size = std::min<qint64>(room, aheadSize());
        const qint64 written = m_device->write(m_ahead.constData() + m_aheadOffset, size);
        if (written <= 0)
            break;
        m_aheadOffset += written;
    }
    // Compacting only at the threshold avoids moving the whole buffer after every write.
    if (m_aheadOffset > 0 && (aheadSize() == 0 || m_aheadOffset > CompactThreshold)) {
        m_ahead.remove(0, m_aheadOffset);
        m_aheadOffset = 0;
    }
}

bool SpeechVoice::StreamRun::play(const QByteArray &bytes)
{
    m_ahead.append(bytes);
    while (true) {
        feed();
        // Forced, so a long sentence that is heard before its successor arrives is still reported
        // on time.
        release(m_device->processedBytes(), true);
        flush();
        // Synthesis goes on while less than the ahead limit is waiting; otherwise it blocks here,
        // which keeps the engine from running far ahead of the sound.
        if (aheadSize() < m_aheadLimit)
            return true;
        if (!waitForDevice())
            return false;
    }
}

// Waits until the device may have moved on, a pause changed or the stream was cancelled.
bool SpeechVoice::StreamRun::waitForDevice()
{
    // Polled before taking the lock, so the device's own events are handled without holding the
    // voice's mutex.
    m_device->poll();
    std::unique_lock lock(m_voice.m_mutex);
    const auto stop = [this] { return m_voice.m_quit || m_job.number <= m_voice.m_cancelThrough; };
    const auto changed
        = [this, &stop] { return stop() || m_voice.m_wakeCount != m_wakeCount || m_voice.m_paused != m_devicePaused; };
    // Wakes after the poll interval, or earlier on a wake-up, a pause change or a cancel.
    m_voice.m_changed.wait_for(lock, m_device->pollInterval(), changed);
    m_wakeCount = m_voice.m_wakeCount;
    const bool paused = m_voice.m_paused;
    const bool stopped = stop();
    lock.unlock();
    // The device is suspended or resumed outside the lock. Pause reaches only device streams; file
    // writing never waits here.
    if (paused != m_devicePaused) {
        m_devicePaused = paused;
        if (paused)
            m_device->suspend();
        else
            m_device->resume();
    }
    // false makes play and drain give up on the stream.
    return !stopped;
}

void SpeechVoice::StreamRun::drain()
{
    while (true) {
        feed();
        const qint64 played = m_device->processedBytes();
        release(played, true);
        flush();
        // Done once everything has been sent and heard.
        if (aheadSize() == 0 && played >= m_total)
            return;
        // A device stalled for over 3 s ends the stream rather than being waited on forever.
        if (m_device->stalled() && !m_devicePaused)
            return;
        if (!waitForDevice())
            return;
    }
}

// Uses EspeakEngine for synthesis and QtAudioBackend for playback.
SpeechVoice::SpeechVoice(QObject *parent)
    : SpeechVoice(std::make_shared<EspeakEngine>(), std::make_shared<QtAudioBackend>(), parent)
{
}

SpeechVoice::SpeechVoice(std::shared_ptr<ISpeechEngine> engine, std::shared_ptr<IAudioBackend> audio, QObject *parent)
    : AbstractSpeechVoice(parent)
    , m_engine(std::move(engine))
    , m_audio(std::move(audio))
    , m_formatType(SpeechAudioFormatType::Default)
{
    // Voices are read once; the engine lists its default first, and that voice becomes the current
    // one.
    if (m_engine->available()) {
        m_voices = m_engine->voices();
        if (!m_voices.isEmpty())
            m_voice = m_voices.first();
    }
    // The worker starts last, after every member it reads has been set.
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->start();
}

SpeechVoice::~SpeechVoice()
{
    {
        std::lock_guard lock(m_mutex);
        // Queued jobs are dropped without events; a running stream sees the quit flag through
        // cancelled() and ends.
        m_quit = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    // Joins the worker before the members it uses are destroyed.
    m_thread->wait();
}

int SpeechVoice::wordsPerMinute(int rate)
{
    const int clamped = std::clamp(rate, MinRate, MaxRate);
    // Words per minute are 175 × 3^(rate/10): rate 0 gives 175, 10 gives 525 and -10 gives 58.
    return vbRound(DefaultWordsPerMinute * std::pow(RateBase, clamped / 10.0));
}

bool SpeechVoice::isAvailable() const
{
    return m_engine->available();
}

QList<VoiceToken> SpeechVoice::GetVoices() const
{
    return m_voices;
}

VoiceToken SpeechVoice::Voice() const
{
    return m_voice;
}

Status SpeechVoice::SetVoice(const VoiceToken &voice)
{
    if (!isAvailable())
        return noEngine();
    const auto found
        = std::find_if(m_voices.cbegin(), m_voices.cend(), [&](const VoiceToken &v) { return v.id == voice.id; });
    if (found == m_voices.cend())
        return VbError {
            SpeechErrorNumber::InvalidCall, QStringLiteral("The voice %1 is not installed").arg(voice.description)};
    m_voice = *found;
    return std::nullopt;
}

QList<AudioOutputToken> SpeechVoice::GetAudioOutputs() const
{
    return m_audio->outputs();
}

std::optional<AudioOutputToken> SpeechVoice::AudioOutput() const
{
    return m_output;
}

Status SpeechVoice::SetAudioOutput(const std::optional<AudioOutputToken> &output)
{
    if (output) {
        const auto outputs = m_audio->outputs();
        // Compared by id only, so the backend's current token replaces the one passed in.
        const auto found = std::find(outputs.cbegin(), outputs.cend(), *output);
        if (found == outputs.cend())
            return VbError {SpeechErrorNumber::NoDevice, QStringLiteral("The audio output device is not available")};
        m_output = *found;
    } else {
        m_output.reset();
    }
    // Choosing a device ends output to a file stream.
    m_fileStream.reset();
    return std::nullopt;
}

bool SpeechVoice::AllowAudioOutputFormatChangesOnNextSet() const
{
    return m_allowFormatChanges;
}

void SpeechVoice::SetAllowAudioOutputFormatChangesOnNextSet(bool allow)
{
    m_allowFormatChanges = allow;
}

int32_t SpeechVoice::AudioOutputFormat() const
{
    return m_fileStream ? m_fileStream->formatType() : m_formatType;
}

Status SpeechVoice::SetAudioOutputFormat(int32_t type)
{
    const auto format = AudioFormat::fromType(type);
    if (!format)
        return VbError {SpeechErrorNumber::BadFormat, QStringLiteral("The audio format %1 is not supported").arg(type)};
    // With a file stream set, the format belongs to the stream.
    if (m_fileStream)
        return m_fileStream->setFormatType(type);
    // Checked against the chosen device, or the default one; with no device at all the type is
    // accepted.
    const auto device = m_output ? m_output : m_audio->defaultOutput();
    if (device && !m_audio->isFormatSupported(*device, *format))
        return VbError {SpeechErrorNumber::BadFormat,
            QStringLiteral("The audio output device does not play %1").arg(AudioFormat::typeName(type))};
    m_formatType = type;
    return std::nullopt;
}

std::shared_ptr<WaveFileStream> SpeechVoice::AudioOutputStream() const
{
    return m_fileStream;
}

Status SpeechVoice::SetAudioOutputStream(std::shared_ptr<WaveFileStream> stream)
{
    m_fileStream = std::move(stream);
    return std::nullopt;
}

int SpeechVoice::Rate() const
{
    return m_rate;
}

void SpeechVoice::SetRate(int rate)
{
    m_rate = std::clamp(rate, MinRate, MaxRate);
}

int SpeechVoice::Volume() const
{
    // Locked because the worker reads the volume for every block.
    std::lock_guard lock(m_mutex);
    return m_volume;
}

void SpeechVoice::SetVolume(int volume)
{
    std::lock_guard lock(m_mutex);
    m_volume = std::clamp(volume, 0, MaxVolume);
}

int32_t SpeechVoice::EventInterests() const
{
    return m_interests;
}

void SpeechVoice::SetEventInterests(int32_t interests)
{
    m_interests = interests;
}

int32_t SpeechVoice::connectedInterests() const
{
    // Events that nobody listens to are never made: a long export would otherwise queue them all.
    const std::pair<QMetaMethod, int32_t> signalInterests[] = {
        {QMetaMethod::fromSignal(&AbstractSpeechVoice::StartStream), SVEStartInputStream},
        {QMetaMethod::fromSignal(&AbstractSpeechVoice::EndStream), SVEEndInputStream},
        {QMetaMethod::fromSignal(&AbstractSpeechVoice::VoiceChange), SVEVoiceChange},
        {QMetaMethod::fromSignal(&AbstractSpeechVoice::Bookmark), SVEBookmark},
        {QMetaMethod::fromSignal(&AbstractSpeechVoice::Word), SVEWordBoundary},
        {QMetaMethod::fromSignal(&AbstractSpeechVoice::Sentence), SVESentenceBoundary},
        {QMetaMethod::fromSignal(&AbstractSpeechVoice::Phoneme), SVEPhoneme},
        {QMetaMethod::fromSignal(&AbstractSpeechVoice::Viseme), SVEViseme},
        {QMetaMethod::fromSignal(&AbstractSpeechVoice::AudioLevel), SVEAudioLevel},
    };
    int32_t connected = 0;
    for (const auto &[signal, interest] : signalInterests) {
        // Checked when Speak builds the job, so connecting a handler later adds no events to a
        // stream that is already queued.
        if (isSignalConnected(signal))
            connected |= interest;
    }
    return connected;
}

Result<int32_t> SpeechVoice::Speak(const QString &text, int32_t flags)
{
    if (!isAvailable())
        return noEngine();
    // Purging first lets the new stream survive the purge.
    if (flags & SVSFPurgeBeforeSpeak)
        purge();
    // A null string only purges, or does nothing, and returns stream number 0; an empty string is
    // still queued.
    if (text.isNull())
        return 0;

    Job job;
    job.request.text = text;
    if (flags & SVSFIsFilename) {
        // The path is read now, on the calling thread, and its contents replace the text.
        auto contents = readTextFile(text);
        if (!contents)
            return contents.error();
        job.request.text = *contents;
    }
    if (m_fileStream) {
        if (!m_fileStream->isOpen())
            return VbError {SpeechErrorNumber::StreamClosed, QStringLiteral("The file stream is not open")};
        job.file = m_fileStream;
        job.format = m_fileStream->format();
    } else {
        const auto device = m_output ? m_output : m_audio->defaultOutput();
        if (!device)
            return VbError {SpeechErrorNumber::NoDevice, QStringLiteral("No audio output device is available")};
        job.device = *device;
        job.format = *AudioFormat::fromType(m_formatType);
    }
    // Markup is used when SVSFIsXML is set, or when the text starts with '<' after whitespace and
    // SVSFIsNotXML is not set; " <speak>hi" counts as markup.
    job.request.markup = (flags & SVSFIsXML) != 0
        || ((flags & SVSFIsNotXML) == 0 && job.request.text.trimmed().startsWith(QLatin1Char('<')));
    if (job.request.markup)
        job.request.text = bookmarksAsMarks(job.request.text);
    job.request.speakPunctuation = (flags & SVSFNLPSpeakPunc) != 0;
    job.request.voiceId = m_voice.id;
    job.request.wordsPerMinute = wordsPerMinute(m_rate);
    job.voice = m_voice;
    job.interests = m_interests & connectedInterests();
    // Stream numbers start at 1 and rise with each queued stream.
    job.number = ++m_streamCount;

    const int32_t number = job.number;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
    }
    m_changed.notify_all();

    // A synchronous call waits until the stream is neither queued nor running; its events are
    // still delivered later through the event loop.
    if (!(flags & SVSFlagsAsync)) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this, number] {
            const bool running = m_current == number;
            const bool queued
                = std::any_of(m_queue.cbegin(), m_queue.cend(), [number](const Job &j) { return j.number == number; });
            return !running && !queued;
        });
    }
    return number;
}

void SpeechVoice::purge()
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.clear(); // never started: they raise no events
        // Every stream numbered so far, including the running one, counts as cancelled on the
        // worker.
        m_cancelThrough = m_streamCount;
    }
    // deliver reads this to drop the content events of these streams that are already posted.
    m_purgedThrough = m_streamCount;
    m_changed.notify_all();
}

void SpeechVoice::Pause()
{
    if (!isAvailable())
        return;
    {
        std::lock_guard lock(m_mutex);
        // The worker applies the flag at its next waitForDevice.
        m_paused = true;
    }
    m_changed.notify_all();
}

void SpeechVoice::Resume()
{
    if (!isAvailable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_paused = false;
    }
    m_changed.notify_all();
}

bool SpeechVoice::WaitUntilDone(int msTimeout)
{
    std::unique_lock lock(m_mutex);
    const auto done = [this] { return m_queue.empty() && m_current == 0; };
    // A negative timeout waits with no limit; otherwise the result says whether all work ended in
    // time.
    if (msTimeout < 0) {
        m_changed.wait(lock, done);
        return true;
    }
    return m_changed.wait_for(lock, std::chrono::milliseconds(msTimeout), done);
}

SpeechStatus SpeechVoice::status() const
{
    std::lock_guard lock(m_mutex);
    SpeechStatus status;
    status.running = m_current != 0;
    status.currentStreamNumber = m_current;
    status.lastStreamNumberQueued = m_streamCount;
    // Zero when no stream runs.
    status.streamPosition = m_current != 0 ? m_position : 0;
    return status;
}

void SpeechVoice::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        // Sleeps until a job is queued or the voice quits; quitting wins over queued jobs.
        m_changed.wait(lock, [this] { return m_quit || !m_queue.empty(); });
        if (m_quit)
            return;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_current = job.number;
        // Reset under the lock, so status never shows the previous stream's position for the new
        // one.
        m_position = 0;
        // Unlocked while the stream runs, so the user-interface thread can queue, pause and read
        // status.
        lock.unlock();
        runStream(job);
        lock.lock();
        m_current = 0;
        m_finishedThrough = job.number;
        // Wakes synchronous Speak and WaitUntilDone calls.
        m_changed.notify_all();
    }
}

void SpeechVoice::runStream(const Job &job)
{
    // The job stays alive here for as long as StreamRun refers to it.
    StreamRun run(*this, job);
    run.run();
}

void SpeechVoice::post(std::vector<VoiceEvent> events)
{
    // Queued to the voice's thread, where deliver emits the signals; the events are moved into the
    // call.
    QMetaObject::invokeMethod(
        this, [this, events = std::move(events)] { deliver(events); }, Qt::QueuedConnection);
}

void SpeechVoice::deliver(const std::vector<VoiceEvent> &events)
{
    const QPointer<SpeechVoice> alive(this); // a handler may delete the voice
    for (const VoiceEvent &e : events) {
        if (!alive)
            return;
        // Start, end and voice-change events still arrive for purged streams, so each started
        // stream is still seen to end.
        const bool purged = e.stream <= m_purgedThrough;
        switch (e.kind) {
        case VoiceEvent::Kind::StartStream:
            emit StartStream(e.stream, e.position);
            break;
        case VoiceEvent::Kind::EndStream:
            emit EndStream(e.stream, e.position);
            break;
        case VoiceEvent::Kind::VoiceChange:
            emit VoiceChange(e.stream, e.position, e.voice);
            break;
        case VoiceEvent::Kind::Bookmark:
            if (!purged)
                emit Bookmark(e.stream, e.position, e.text, e.a);
            break;
        case VoiceEvent::Kind::Word:
            if (!purged)
                emit Word(e.stream, e.position, e.a, e.b);
            break;
        case VoiceEvent::Kind::Sentence:
            if (!purged)
                emit Sentence(e.stream, e.position, e.a, e.b);
            break;
        case VoiceEvent::Kind::Phoneme:
            if (!purged)
                emit Phoneme(e.stream, e.position, int16_t(e.a), int16_t(e.b), e.c, int16_t(e.d));
            break;
        case VoiceEvent::Kind::Viseme:
            if (!purged)
                emit Viseme(e.stream, e.position, e.a, e.b, e.c, e.d);
            break;
        case VoiceEvent::Kind::AudioLevel:
            if (!purged)
                emit AudioLevel(e.stream, e.position, e.a);
            break;
        }
    }
}

} // namespace qel::speech
