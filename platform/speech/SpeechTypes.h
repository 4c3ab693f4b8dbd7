#pragma once

#include "platform/core/VbError.h"

#include <QAudioDevice>
#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <cstdint>

namespace qel::speech {

// The speak flags of a voice; they combine as bits.
enum SpeechVoiceSpeakFlags : int32_t {
    SVSFDefault = 0,
    SVSFlagsAsync = 1,
    SVSFPurgeBeforeSpeak = 2,
    SVSFIsFilename = 4,
    SVSFIsXML = 8,
    SVSFIsNotXML = 16,
    SVSFPersistXML = 32, // accepted; markup state is not kept between calls
    SVSFNLPSpeakPunc = 64,
};

// File stream open modes; only writing is supported.
enum SpeechStreamFileMode : int32_t {
    SSFMOpenForRead = 0,
    SSFMOpenReadWrite = 1,
    SSFMCreate = 2,
    SSFMCreateForWrite = 3,
};

// Error numbers of the speech layer, beside the file errors of platform/core.
namespace SpeechErrorNumber {
constexpr long InvalidCall = 5;
constexpr long NoEngine = 429;
constexpr long NoDevice = 0x8004503A; // the audio device could not be opened
constexpr long BadFormat = 0x80045003;
constexpr long StreamClosed = 0x80045035;
} // namespace SpeechErrorNumber

struct VoiceToken
{
    QString id; // what the engine selects the voice by
    QString description; // what a user reads in the voice list

    bool operator==(const VoiceToken &) const = default;
};

struct AudioOutputToken
{
    QByteArray id;
    QString description;
    QAudioDevice device; // null for outputs that are not Qt devices (tests)

    bool operator==(const AudioOutputToken &other) const { return id == other.id; }
};

// How the voice is running: queued streams, the stream being spoken and where it is.
struct SpeechStatus
{
    bool running = false; // a stream is being synthesised or played
    int32_t currentStreamNumber = 0;
    int32_t lastStreamNumberQueued = 0;
    qint64 streamPosition = 0; // bytes of the current stream played or written so far
};

} // namespace qel::speech

Q_DECLARE_METATYPE(qel::speech::VoiceToken)
