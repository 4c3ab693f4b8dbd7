#pragma once

#include "tools/spanishdb/SpanishSeed.h"

#include <QString>
#include <optional>
#include <vector>

namespace qel::tools {

// Writes a fresh span.qel to path, replacing it whole: table EngToMalay (Id INTEGER PRIMARY KEY AUTOINCREMENT,
// Istilah TEXT, IstilahDesc TEXT) holding the entries in order, keys from 1. Returns an error text on failure;
// then path is left as it was.
std::optional<QString> writeSpanDatabase(const QString &path, const std::vector<SeedEntry> &entries);

} // namespace qel::tools
