/*
 * Drives espeak-ng through one process-wide library object, initialised on first use in
 * synchronous mode and terminated at exit. synthesize holds the library mutex for the whole call,
 * sets the voice, rate, volume and punctuation, then runs espeak_Synth. During that call the
 * library repeatedly calls the static callback with a block of samples and an event list. The
 * SynthContext passed as user data carries the sink and the map from the engine's code-point
 * positions to text offsets. The callback turns events into EngineEvents, forwards the samples,
 * and returns 1 to stop synthesis when the sink is cancelled or refuses samples.
 */
#include "platform/speech/EspeakEngine.h"

#include "platform/speech/TextPositions.h"

#include <espeak-ng/speak_lib.h>
#include <mutex>

namespace qel::speech {

namespace {

// The library's one instance for this process: initialised on first use, terminated at exit.
class EspeakLibrary
{
public:
    static EspeakLibrary &instance()
    {
        // The function-local static is built once and destroyed at process exit, and its
        // destructor terminates the library.
        static EspeakLibrary library;
        return library;
    }

    ~EspeakLibrary()
    {
        // The library is terminated only if initialisation succeeded.
        if (m_sampleRate > 0)
            espeak_Terminate();
    }

    EspeakLibrary(const EspeakLibrary &) = delete;
    EspeakLibrary &operator=(const EspeakLibrary &) = delete;

    bool ok() const { return m_sampleRate > 0; }
    int sampleRate() const { return m_sampleRate; }
    const QList<VoiceToken> &voices() const { return m_voices; }
    std::mutex &mutex() { return m_mutex; }

private:
    EspeakLibrary()
    {
        // Synchronous output hands the samples to the callback instead of playing them. Buffer
        // length 0 leaves the size to the library. DONT_EXIT keeps a failed start from ending the
        // process. The return value is the sample rate, and 0 or less means failure: then ok() is
        // false and the voice list stays empty.
        m_sampleRate = espeak_Initialize(
            AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
        if (m_sampleRate <= 0)
            return;
        espeak_SetSynthCallback(&EspeakLibrary::callback);
        listVoices();
    }

    void listVoices()
    {
        const espeak_VOICE **list = espeak_ListVoices(nullptr);
        for (; list && *list; ++list) {
            const VoiceToken token {QString::fromUtf8((*list)->identifier), QString::fromUtf8((*list)->name)};
            // The voice with the default name goes to the front so that it is listed first; if
            // several match, the last one found ends up first.
            if (token.description == QLatin1String(EspeakEngine::DefaultVoiceName))
                m_voices.prepend(token);
            else
                m_voices.append(token);
        }
    }

    static int callback(short *wave, int count, espeak_EVENT *events);

    int m_sampleRate = 0;
    QList<VoiceToken> m_voices;
    std::mutex m_mutex;
};

// What one synthesis call hands to the callback through the events' user data.
struct SynthContext
{
    SynthSink &sink;
    const TextPositions &positions;
};

int EspeakLibrary::callback(short *wave, int count, espeak_EVENT *events)
{
    // Every event in a call carries the same user data, so the context is read from the first one.
    // With no events or no context the callback returns 0 and synthesis goes on.
    auto *context = events ? static_cast<SynthContext *>(events->user_data) : nullptr;
    if (!context)
        return 0;
    // The event array ends with a LIST_TERMINATED entry.
    for (espeak_EVENT *event = events; event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        EngineEvent out;
        out.sample = event->sample;
        // The engine counts code points from 1.
        out.position = context->positions.offsetOf(event->text_position);
        switch (event->type) {
        case espeakEVENT_WORD:
            out.kind = EngineEvent::Kind::Word;
            // The length is also converted from code points to text units, starting at the word's
            // position.
            out.length = context->positions.lengthOf(event->text_position, event->length);
            break;
        case espeakEVENT_SENTENCE:
            out.kind = EngineEvent::Kind::Sentence;
            break;
        case espeakEVENT_MARK:
            out.kind = EngineEvent::Kind::Bookmark;
            out.name = QString::fromUtf8(event->id.name);
            break;
        case espeakEVENT_PHONEME:
            out.kind = EngineEvent::Kind::Phoneme;
            // The phoneme name sits in a fixed-size field that may fill it without a terminating
            // null, so qstrnlen bounds the read.
            out.name = QString::fromUtf8(event->id.string, qstrnlen(event->id.string, sizeof event->id.string));
            break;
        // Other event kinds are skipped and never reach the sink.
        default:
            continue;
        }
        context->sink.event(out);
    }
    // Events are delivered before the cancel check, and a return of 1 makes espeak stop
    // synthesising.
    if (context->sink.cancelled())
        return 1;
    if (wave && count > 0 && !context->sink.samples(wave, count))
        return 1;
    return 0;
}

} // namespace

EspeakEngine::EspeakEngine()
{
    // Building an engine initialises the library at once rather than at the first speech call.
    EspeakLibrary::instance();
}

bool EspeakEngine::available() const
{
    return EspeakLibrary::instance().ok();
}

QList<VoiceToken> EspeakEngine::voices() const
{
    return EspeakLibrary::instance().voices();
}

int EspeakEngine::sampleRate() const
{
    return EspeakLibrary::instance().sampleRate();
}

Status EspeakEngine::synthesize(const SynthRequest &request, SynthSink &sink)
{
    auto &library = EspeakLibrary::instance();
    if (!library.ok())
        return VbError {SpeechErrorNumber::NoEngine, QStringLiteral("No speech engine is available")};

    // The voice, parameters and callback are library-wide, so the lock covers the whole synthesis
    // and other synthesize calls wait.
    std::lock_guard lock(library.mutex());
    if (espeak_SetVoiceByName(request.voiceId.toUtf8().constData()) != EE_OK)
        return VbError {
            SpeechErrorNumber::InvalidCall, QStringLiteral("The voice %1 cannot be loaded").arg(request.voiceId)};
    espeak_SetParameter(espeakRATE, request.wordsPerMinute, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0); // the voice applies its own volume to the samples
    espeak_SetParameter(espeakPUNCTUATION, request.speakPunctuation ? espeakPUNCT_ALL : espeakPUNCT_NONE, 0);

    const TextPositions positions(request.text);
    SynthContext context {sink, positions};
    const QByteArray text = request.text.toUtf8();
    // ENDPAUSE adds a pause at the end of the text; SSML is enabled only for markup.
    const unsigned int options = espeakCHARS_UTF8 | espeakENDPAUSE | (request.markup ? espeakSSML : 0);
    unsigned int identifier = 0;
    const espeak_ERROR result = espeak_Synth(
        text.constData(), std::size_t(text.size()) + 1, 0, POS_CHARACTER, 0, options, &identifier, &context);
    // A failure after the sink cancelled is treated as a stop and returns success.
    if (result != EE_OK && !sink.cancelled())
        return VbError {SpeechErrorNumber::InvalidCall, QStringLiteral("The speech engine failed to speak the text")};
    return std::nullopt;
}

} // namespace qel::speech
