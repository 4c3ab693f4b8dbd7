#pragma once

#include "tests/layout/LayoutCheck.h"

#include <functional>
#include <vector>

class QWidget;

namespace qel::test {

// Collects the findings of windows in the states a user brings them into; a finding seen in several states is
// kept once.
class LayoutRun
{
public:
    // Shows the window and checks it on every page of every tab control it holds, one page at a time.
    void checkWindow(QWidget *window, const QString &name, const LayoutExemptions &exemptions = {});
    // Checks the shown window after a step that changes what it shows.
    void checkAfter(QWidget *window, const QString &name, const std::function<void()> &step,
        const LayoutExemptions &exemptions = {});

    const std::vector<LayoutFinding> &findings() const { return m_findings; }

private:
    void merge(const std::vector<LayoutFinding> &found);
    void check(QWidget *window, const QString &name, const LayoutExemptions &exemptions);

    int m_shots = 0;

    std::vector<LayoutFinding> m_findings;
};

// Reports the findings as one failure that lists them all, so that a run shows every fault at once.
void expectNoFindings(const LayoutRun &run);

} // namespace qel::test
