#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace penwhistle {

struct FrameContext;

// The filter of an open or save dialog: for each pair its description and its patterns (";" between them),
// each ended by a NUL.
QString dialogFilter(std::initializer_list<std::pair<QString, QString>> pairs);
// The filter of the save dialogs (Save As, Save Selection To), allFiles naming the last pair.
QString saveDialogFilter(const QString &allFiles);

// The open (open true) or save dialog, owned by the frame, with the flags of OpenFileFlag; "" when it was
// cancelled or the program has no file dialogs.
QString frameFileDialog(const FrameContext &frame, bool open, const QString &defaultExtension, const QString &filter,
    const QString &title, std::uint32_t flags);

// The path of a dialog's result, before its first NUL.
QString firstPath(const QString &dialogResult);

} // namespace penwhistle
