#pragma once

#include <QString>

#include <optional>

namespace translator {

class RandomSource;

struct PickedWord
{
    qint64 WordId = 0;
    QString Word;

    bool operator==(const PickedWord &) const = default;
};

// A word fit for the board: trimmed and upper-cased, only A to Z, 1 to 15 letters; nothing otherwise.
std::optional<QString> playableWord(const QString &stored);

// Picks a word from table tblWordList of the word list at `path`, opened read-only: a uniform draw over
// the rows that exist (gaps in WordId do not matter). Words that cannot be played are drawn again a few
// times, then the first playable word in WordId order is taken. Nothing when the file is missing or
// holds no playable word.
std::optional<PickedWord> SelectRandomWord(const QString &path, RandomSource &random);

} // namespace translator
