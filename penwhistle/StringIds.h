#pragma once

// Numbers of the string-table texts the program's code uses by name.
namespace penwhistle::StringId {
constexpr int SaveAs = 1005;
constexpr int Save = 1004;
constexpr int DontSave = 1059;
constexpr int Return = 1061;
constexpr int GettingFontsStatus = 1187;
constexpr int Ready = 1181;
constexpr int AllFiles = 1381;
constexpr int SaveAsTitle = 1410;
constexpr int Untitled = 1188;
constexpr int Cancel = 1228;
constexpr int SaveChangesTo = 1357;
constexpr int BeforeClosing = 1358;
constexpr int ChangesWillBeLost = 1359;
constexpr int NoWindowsOpen = 1401;
} // namespace penwhistle::StringId
