#pragma once

#include <QStringList>

class QWidget;

namespace qel::test {

// Pastes an empty clipboard (data without a single format, as when no program owns the clipboard) into every
// editable plain or rich text box inside the window: Ctrl+V, and a middle click where the platform has a selection
// clipboard. Each box keeps its text and its selection; a failure names the box. Returns the names of the boxes.
QStringList pasteEmptyClipboardIntoEveryBox(QWidget *window);

} // namespace qel::test
