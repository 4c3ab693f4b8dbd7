/*
 * Implements the recording test voice. Each method first appends a line naming the call and its
 * argument to `calls`. The five methods that can fail (SetVoice, SetAudioOutput,
 * SetAudioOutputFormat, SetAudioOutputStream and Speak) then look up `m_failures` and return the
 * stored error without changing any state. Otherwise the method stores the new value, so the
 * matching getter returns it. Nothing is synthesised or played.
 */
#include "platform/speech/FakeSpeechVoice.h"

#include "platform/speech/AudioFormat.h"
#include "platform/speech/WaveFileStream.h"

namespace qel::speech {

// Starts with two voices and one speaker output whose device is a default-constructed, null
// QAudioDevice; the current voice is the first one listed.
FakeSpeechVoice::FakeSpeechVoice(QObject *parent)
    : AbstractSpeechVoice(parent)
    , voices({{QStringLiteral("fake/en"), QStringLiteral("Fake English")},
          {QStringLiteral("fake/id"), QStringLiteral("Fake Indonesian")}})
    , outputs({{"fake-speakers", QStringLiteral("Fake Speakers"), {}}})
    , m_voice(voices.first())
    , m_format(SpeechAudioFormatType::Default)
{
}

void FakeSpeechVoice::setFailure(const QString &method, std::optional<VbError> error)
{
    // A present error replaces any earlier one for the method; std::nullopt removes it, so later
    // calls succeed again.
    if (error)
        m_failures[method] = *error;
    else
        m_failures.erase(method);
}

Status FakeSpeechVoice::failure(const QString &method) const
{
    // A method with no stored error gives std::nullopt, which callers read as success.
    const auto found = m_failures.find(method);
    if (found == m_failures.end())
        return std::nullopt;
    return found->second;
}

Status FakeSpeechVoice::SetVoice(const VoiceToken &voice)
{
    calls.append(QStringLiteral("SetVoice(%1)").arg(voice.description));
    if (auto error = failure(QStringLiteral("SetVoice")))
        return error;
    m_voice = voice;
    return std::nullopt;
}

Status FakeSpeechVoice::SetAudioOutput(const std::optional<AudioOutputToken> &output)
{
    // The log names the output's description, or "default" when no output is chosen.
    calls.append(QStringLiteral("SetAudioOutput(%1)").arg(output ? output->description : QStringLiteral("default")));
    if (auto error = failure(QStringLiteral("SetAudioOutput")))
        return error;
    m_output = output;
    // Choosing a device drops the file stream, so later speech is meant for the device.
    m_stream.reset();
    return std::nullopt;
}

void FakeSpeechVoice::SetAllowAudioOutputFormatChangesOnNextSet(bool allow)
{
    calls.append(QStringLiteral("SetAllowAudioOutputFormatChangesOnNextSet(%1)").arg(allow));
    m_allow = allow;
}

Status FakeSpeechVoice::SetAudioOutputFormat(int32_t type)
{
    calls.append(QStringLiteral("SetAudioOutputFormat(%1)").arg(type));
    if (auto error = failure(QStringLiteral("SetAudioOutputFormat")))
        return error;
    m_format = type;
    return std::nullopt;
}

Status FakeSpeechVoice::SetAudioOutputStream(std::shared_ptr<WaveFileStream> stream)
{
    calls.append(stream ? QStringLiteral("SetAudioOutputStream(%1)").arg(stream->fileName())
                        : QStringLiteral("SetAudioOutputStream(device)"));
    if (auto error = failure(QStringLiteral("SetAudioOutputStream")))
        return error;
    m_stream = std::move(stream);
    return std::nullopt;
}

void FakeSpeechVoice::SetRate(int rate)
{
    calls.append(QStringLiteral("SetRate(%1)").arg(rate));
    m_rate = rate;
}

void FakeSpeechVoice::SetVolume(int volume)
{
    calls.append(QStringLiteral("SetVolume(%1)").arg(volume));
    m_volume = volume;
}

Result<int32_t> FakeSpeechVoice::Speak(const QString &text, int32_t flags)
{
    // A null QString is logged as "null" so tests can tell it from an empty string.
    calls.append(QStringLiteral("Speak(%1, %2)").arg(text.isNull() ? QStringLiteral("null") : text).arg(flags));
    if (auto error = failure(QStringLiteral("Speak")))
        return *error;
    // Null text gets stream number 0 without using up a number; any other text, even empty, gets
    // the next number, starting at 1.
    return text.isNull() ? 0 : ++m_streams;
}

void FakeSpeechVoice::Pause()
{
    calls.append(QStringLiteral("Pause"));
}

void FakeSpeechVoice::Resume()
{
    calls.append(QStringLiteral("Resume"));
}

bool FakeSpeechVoice::WaitUntilDone(int msTimeout)
{
    calls.append(QStringLiteral("WaitUntilDone(%1)").arg(msTimeout));
    // Always reports completion at once, since nothing is ever queued.
    return true;
}

} // namespace qel::speech
