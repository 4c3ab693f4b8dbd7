#pragma once

#include "translator/services/LearningServices.h"

#include <QRandomGenerator>

#include <memory>

class QSoundEffect;

namespace translator {

class ClockRandomSource final : public RandomSource
{
public:
    void seedFromClock() override;
    double next() override;

private:
    QRandomGenerator m_generator;
};

// One sound effect, kept alive between plays so the sound is not cut off.
class EffectSoundPlayer final : public SoundPlayer
{
public:
    EffectSoundPlayer();
    ~EffectSoundPlayer() override;
    void playAsync(const QString &path) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace translator
