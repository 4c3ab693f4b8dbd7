# the editor's dialogs

# file information, RTF code, About, document statistics and font replacement
target_sources(penwhistle_lib PRIVATE
    dialogs/DialogPlacement.cpp
    dialogs/DocumentStatistics.cpp
    dialogs/FileInfoRules.cpp
    dialogs/frmAbout.cpp
    dialogs/frmGetInfo.cpp
    dialogs/frmReplaceFonts.cpp
    dialogs/frmRTFCode.cpp
    dialogs/frmWordCount.cpp)

# insert table, page setup, character picker and citation
target_sources(penwhistle_lib PRIVATE
    dialogs/DialogNumbers.cpp
    dialogs/frmCharacters.cpp
    dialogs/frmCitation.cpp
    dialogs/frmPageSetup.cpp
    dialogs/frmTables.cpp)

# preferences
target_sources(penwhistle_lib PRIVATE dialogs/frmPrefs.cpp)

# paragraph and character, tab stops
target_sources(penwhistle_lib PRIVATE
    dialogs/frmFormat.cpp
    dialogs/frmTabStops.cpp)
