#pragma once

#include <QStringList>

namespace qel {

// The engine's start-up flags: the flags given (QTWEBENGINE_CHROMIUM_FLAGS, split at blanks) followed by the
// ones a program of this suite runs its pages with, each added once.
// - every view of one site shares one renderer process: the suite's own pages (file: addresses) all live in one;
// - pages are composited in software, which the scene graph takes as it is;
// - with the sandbox off, renderers start without the zygote, whose spare copies of the engine only pay off
//   when many renderers start; with the sandbox on, only the sandboxed zygote is kept.
QStringList webEngineFlags(const QStringList &given, bool sandboxDisabled);

// Sets the page engine up for a program of this suite; call once, before the application object exists.
// Pages are drawn by the engine's software compositor into Qt Quick's software scene graph, and no OpenGL
// context is made for them: a GL driver (on machines without a GPU, a software rasteriser and its compiler)
// would cost more memory than the pages themselves. Pages are made readable by screen readers: the engine then
// builds a page's accessible tree while an assistive technology is active, and not otherwise. Settings the user
// gave in the environment are kept.
void prepareWebEngine();

} // namespace qel
