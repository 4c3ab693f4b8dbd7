/*
 * Holds the constructor and destructor of the abstract recognizer base; the constructor only
 * passes the parent on to QObject.
 */
#include "platform/speech/recognition/SpeechRecognizer.h"

namespace qel::speech {

SpeechRecognizer::SpeechRecognizer(QObject *parent)
    : QObject(parent)
{
}

SpeechRecognizer::~SpeechRecognizer() = default;

} // namespace qel::speech
