#pragma once

#include "platform/core/VbError.h"

#include <QString>
#include <vector>

namespace qel::tools {

// One entry of the word list: the Indonesian headword and its Spanish meaning.
struct SeedEntry
{
    QString word;
    QString meaning;

    bool operator==(const SeedEntry &) const = default;
};

// Reads the seed: one entry per line, "word<TAB>meaning"; blank lines and lines starting with "#" are skipped.
// A line with another number of fields, or an empty field, fails with its line number, so that a typo never
// ships as a half entry.
[[nodiscard]] Result<std::vector<SeedEntry>> readSpanishSeed(const QString &text);

} // namespace qel::tools
