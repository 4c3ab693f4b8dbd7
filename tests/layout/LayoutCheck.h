#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace qel::test {

// One place where a window hides part of what it shows.
struct LayoutFinding
{
    QString window;
    QString control;
    QString what; // "text wider in <face>", "text taller in <face>", "outside", "covered by X", "columns wider"
    int overflow = 0; // pixels hidden

    bool operator==(const LayoutFinding &) const = default;
};

// What a window does on purpose, which is no finding: controls that reach past their parent's edges (placed out of
// sight, or a background picture wider than its bar), and controls laid over others (a preview over a box).
struct LayoutExemptions
{
    QStringList beyondEdges;
    QStringList overlays;
};

// Every finding in a shown window: a label, button, check box or option whose text does not fit its control in the
// control's own font; a visible control outside its parent's client area; a visible control that a user works
// covered by a sibling drawn over it; a list whose columns are wider than the list.
std::vector<LayoutFinding> layoutFindings(
    QWidget *window, const QString &windowName, const LayoutExemptions &exemptions = {});

// "window: control: what by N px", one line a finding.
QString describe(const std::vector<LayoutFinding> &findings);

} // namespace qel::test
