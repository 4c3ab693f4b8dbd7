#pragma once

#include "translator/lookup/WordLookup.h"
#include "translator/pages/EnglishDefinitions.h"
#include "translator/pages/OnlineLookups.h"
#include "translator/pages/ReferencePages.h"
#include "translator/reader/TextReader.h"

namespace translator {

// The controls the main window makes for its feature classes, gathered while it makes them.
struct FeatureControls
{
    LookupControls lookup;
    EnglishDefinitionControls definitions;
    ReferencePageControls references;
    OnlineLookupControls online;
    TextReaderControls reader;
};

} // namespace translator
