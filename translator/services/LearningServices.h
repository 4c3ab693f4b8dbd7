#pragma once

#include <QString>


namespace translator {

// Pseudo-random numbers in [0, 1), seeded from the clock once per game window.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual double next() = 0;
};

// Plays a sound file in the background; a file that cannot be played gives the desktop's beep.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    virtual void playAsync(const QString &path) = 0;
};

} // namespace translator
