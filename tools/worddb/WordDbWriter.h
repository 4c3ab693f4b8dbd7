#pragma once

#include "tools/worddb/DictdReader.h"

#include <QString>

#include <optional>
#include <vector>

namespace qel::tools {

struct WordRow
{
    QString word;
    QString meaning;
};

// The English headword rows: one per entry, the meaning naming translations and what each sense means.
std::vector<WordRow> englishRows(const std::vector<DictEntry> &entries);
// The Indonesian rows: every translation word points back to the English headwords it translates.
std::vector<WordRow> indonesianRows(const std::vector<DictEntry> &entries);

// Writes a fresh word database (tables EngToIndo and IndoToEng) to path, replacing it whole.
// Returns an error text on failure.
std::optional<QString> writeWordDatabase(const QString &path, const std::vector<WordRow> &engToIndo,
                                         const std::vector<WordRow> &indoToEng);

} // namespace qel::tools
