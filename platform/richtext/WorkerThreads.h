#pragma once

class QThread;

namespace qel {

// A worker thread of the layer that may be left to end alone (a copy for the clipboard that was stopped, a save
// whose window closed): the program waits for it as it ends, before the application and the fonts it reads go
// away, and a file it writes is whole.
void waitForAtExit(QThread *worker);

} // namespace qel
