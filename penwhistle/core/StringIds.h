/*
 * Gives names to string-table ids so that code passes a name to StringTable::text or modMain::str
 * instead of a bare number. The values follow no order, and a name says nothing about its number,
 * so each value must match an id in the table's resource. A constant whose number the table lacks
 * still compiles; modMain::str then shows the number itself as the text.
 */
#pragma once

// Numbers of the string-table texts the program's code uses by name.
namespace penwhistle::StringId {
constexpr int SaveAs = 1005;
constexpr int Save = 1004;
constexpr int UndoCaption = 1014; // "&Undo "
constexpr int DontSave = 1059;
constexpr int Return = 1061;
constexpr int GettingFontsStatus = 1187;

// the Format menu
constexpr int Highlight = 1115;
constexpr int Unhighlight = 1146;
constexpr int AutoCorrectionOff = 1116;
constexpr int AutoCorrectionOn = 1117;
constexpr int GettingFontsInDocument = 1172;
constexpr int UnderlineStyleNoSelection = 1378;
constexpr int UnderlineStyleNoSelectionInfo = 1379;
constexpr int Ok = 1377;

constexpr int Ready = 1181;
constexpr int AllFiles = 1381;
constexpr int SaveAsTitle = 1410;
constexpr int Untitled = 1188;
constexpr int Cancel = 1228;
constexpr int SaveChangesTo = 1357;
constexpr int BeforeClosing = 1358;
constexpr int ChangesWillBeLost = 1359;
constexpr int NoWindowsOpen = 1401;
constexpr int ReadOnlyUnsaved = 1057;
constexpr int ReadOnlyExplain = 1058;
constexpr int OpeningDocument = 1185;
constexpr int Pasting = 1191;
constexpr int Importing = 1186;
constexpr int ClosingAll = 1189;
constexpr int Saving = 1195;
constexpr int Closing = 1196;
constexpr int CreatingNew = 1197;
constexpr int ImportingClipboard = 1199;
constexpr int DontWarn = 1402;
constexpr int SaveReadOnlyInfo = 1403;
constexpr int SaveReadOnly = 1404;
constexpr int SavingPrefix = 1405;
constexpr int AsNewFile = 1406;
constexpr int WarnTextSaveChanges = 1407;
constexpr int WarnTextLost = 1408;
constexpr int WarnTextInfo = 1409;
constexpr int SaveRtf = 1411;
constexpr int SaveAsText = 1412;
} // namespace penwhistle::StringId
