/*
 * Turns each signal of a speech voice into one line of text, appended to lines in the order the
 * signals arrive, so tests can check events as strings. count matches lines by their kind followed
 * by a space. only keeps the lines whose whole first word is one of the kinds given.
 */
#pragma once

#include "platform/speech/AbstractSpeechVoice.h"

#include <QStringList>
#include <ostream>

// Writes each event of a voice as one line: "Word 1 4410 5 6" (stream, position, then the event's values).
class EventRecorder
{
public:
    // Every connection uses m_context as its context object, so all of them are dropped when the
    // recorder and its m_context are destroyed, even if the voice lives on.
    explicit EventRecorder(qel::speech::AbstractSpeechVoice &voice)
    {
        using V = qel::speech::AbstractSpeechVoice;
        QObject::connect(&voice, &V::StartStream, &m_context, [this](int32_t s, qint64 p) { add("Start", s, p, {}); });
        QObject::connect(&voice, &V::EndStream, &m_context, [this](int32_t s, qint64 p) { add("End", s, p, {}); });
        QObject::connect(
            &voice, &V::VoiceChange, &m_context, [this](int32_t s, qint64 p, const qel::speech::VoiceToken &v) {
                add("VoiceChange", s, p, {v.description});
            });
        QObject::connect(&voice, &V::Bookmark, &m_context, [this](int32_t s, qint64 p, const QString &b, int32_t id) {
            add("Bookmark", s, p, {b, QString::number(id)});
        });
        QObject::connect(&voice, &V::Word, &m_context, [this](int32_t s, qint64 p, int32_t at, int32_t length) {
            add("Word", s, p, {QString::number(at), QString::number(length)});
        });
        QObject::connect(&voice, &V::Sentence, &m_context, [this](int32_t s, qint64 p, int32_t at, int32_t length) {
            add("Sentence", s, p, {QString::number(at), QString::number(length)});
        });
        QObject::connect(&voice, &V::Phoneme, &m_context,
            [this](int32_t s, qint64 p, int16_t duration, int16_t next, int32_t feature, int16_t current) {
                add("Phoneme", s, p,
                    {QString::number(duration), QString::number(next), QString::number(feature),
                        QString::number(current)});
            });
        QObject::connect(&voice, &V::Viseme, &m_context,
            [this](int32_t s, qint64 p, int32_t duration, int32_t next, int32_t feature, int32_t current) {
                add("Viseme", s, p,
                    {QString::number(duration), QString::number(next), QString::number(feature),
                        QString::number(current)});
            });
        QObject::connect(&voice, &V::AudioLevel, &m_context,
            [this](int32_t s, qint64 p, int32_t level) { add("AudioLevel", s, p, {QString::number(level)}); });
    }

    QStringList lines;

    int count(const QString &kind) const
    {
        // The space after the kind keeps 'Word' from counting lines of a kind that merely begins
        // with 'Word'.
        return int(
            std::count_if(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.startsWith(kind + ' '); }));
    }
    QStringList only(const QStringList &kinds) const
    {
        // Unlike count, this compares the whole first word and keeps the recorded order.
        QStringList out;
        for (const QString &line : lines) {
            if (kinds.contains(line.section(' ', 0, 0)))
                out.append(line);
        }
        return out;
    }

private:
    // A value with spaces, such as a voice description like 'English (America)', adds several
    // words to a line. Word positions after the stream and position therefore line up only for
    // events whose values have no spaces.
    void add(const char *kind, int32_t stream, qint64 position, const QStringList &values)
    {
        QStringList parts {QLatin1String(kind), QString::number(stream), QString::number(position)};
        parts.append(values);
        lines.append(parts.join(' '));
    }

    QObject m_context;
};

// Readable QStrings in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
