#pragma once

#include "platform/core/Colors.h"

#include <QString>

class QWidget;

namespace translator {

// The light blue of the learning tools' windows.
constexpr qel::OleColor LearningBackColor = 0x00FFDBBF;

// A fixed tool window of the given twips size: no minimise or maximise button, not in the taskbar,
// with the learning tools' background.
void setupToolWindow(QWidget *window, const QString &caption, int widthTwips, int heightTwips);

// Fills the widget's background with the colour.
void setBackColor(QWidget *widget, qel::OleColor color);

} // namespace translator
