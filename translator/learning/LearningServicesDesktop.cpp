/*
 * Provides the desktop random source and sound player. The random source is seeded from the clock
 * and returns doubles. The sound player reuses one sound effect and falls back to a system beep
 * when a file is missing or fails to play.
 */
#include "translator/learning/LearningServicesDesktop.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace translator {

void ClockRandomSource::seedFromClock()
{
    // Only the low 32 bits of the millisecond clock are kept as the seed.
    m_generator.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
}

double ClockRandomSource::next()
{
    // generateDouble yields values in [0, 1).
    return m_generator.generateDouble();
}

EffectSoundPlayer::EffectSoundPlayer() = default;
EffectSoundPlayer::~EffectSoundPlayer() = default;

void EffectSoundPlayer::playAsync(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        QApplication::beep();
        return;
    }
    // The effect is created on the first play that finds a file. Its error handler beeps when
    // loading fails.
    if (!m_effect) {
        m_effect = std::make_unique<QSoundEffect>();
        QObject::connect(m_effect.get(), &QSoundEffect::statusChanged, m_effect.get(), [effect = m_effect.get()] {
            if (effect->status() == QSoundEffect::Error)
                QApplication::beep();
        });
    }
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    // The source is reset only when the path changes, so repeated clicks reuse the loaded sound.
    if (m_effect->source() != url)
        m_effect->setSource(url);
    m_effect->play();
}

} // namespace translator
