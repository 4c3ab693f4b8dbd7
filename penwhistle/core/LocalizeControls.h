#pragma once

class QWidget;

namespace penwhistle {

class StringTable;

// Replaces the string numbers a window's controls carry by the table's texts: a label's "tag" property, a menu
// item's caption, a tab's data and tool tip, a tool bar button's tool tip, a list header's tag (Qt::UserRole) and,
// for other controls, a "tag" giving the caption and a tool tip given as a number. A number the table does not
// hold leaves the text as it is.
void LocalizeControls(QWidget *form, const StringTable &strings);

} // namespace penwhistle
