#include "tests/layout/LayoutCheckRun.h"

#include "platform/ui/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace qel::test {

namespace {

// Brings the page into view: each tab control above it shows the page that holds it.
void showPage(QTabWidget *tabs, int index)
{
    QWidget *page = tabs->widget(index);
    for (QWidget *inner = page; inner; inner = inner->parentWidget()) {
        if (auto *outer
            = qobject_cast<QTabWidget *>(inner->parentWidget() ? inner->parentWidget()->parentWidget() : nullptr)) {
            const int at = outer->indexOf(inner);
            if (at >= 0)
                outer->setCurrentIndex(at);
        }
    }
    QCoreApplication::processEvents();
}

// The system's fonts, set up as the programs set them up at start, before any window is built.
class ProgramFonts final : public ::testing::Environment
{
public:
    void SetUp() override { qel::mapSystemFonts(); }
};

[[maybe_unused]] const ::testing::Environment *const programFonts
    = ::testing::AddGlobalTestEnvironment(new ProgramFonts);

} // namespace

void LayoutRun::merge(const std::vector<LayoutFinding> &found)
{
    for (const LayoutFinding &finding : found) {
        if (std::find(m_findings.begin(), m_findings.end(), finding) == m_findings.end())
            m_findings.push_back(finding);
    }
}

// Each state checked is also saved as a picture into the folder QEL_LAYOUT_SHOTS names, for a person to look at.
void LayoutRun::check(QWidget *window, const QString &name, const LayoutExemptions &exemptions)
{
    merge(layoutFindings(window, name, exemptions));
    const QString shots = qEnvironmentVariable("QEL_LAYOUT_SHOTS");
    if (!shots.isEmpty())
        window->grab().save(
            QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(name).arg(++m_shots, 2, 10, QChar(u'0'))));
}

void LayoutRun::checkWindow(QWidget *window, const QString &name, const LayoutExemptions &exemptions)
{
    window->show();
    QCoreApplication::processEvents();
    check(window, name, exemptions);
    const QList<QTabWidget *> allTabs = window->findChildren<QTabWidget *>();
    for (QTabWidget *tabs : allTabs) {
        for (int index = 0; index < tabs->count(); ++index) {
            showPage(tabs, index);
            check(window, name, exemptions);
        }
    }
    for (QTabWidget *tabs : allTabs)
        tabs->setCurrentIndex(0);
}

void LayoutRun::checkAfter(
    QWidget *window, const QString &name, const std::function<void()> &step, const LayoutExemptions &exemptions)
{
    step();
    QCoreApplication::processEvents();
    check(window, name, exemptions);
}

void expectNoFindings(const LayoutRun &run)
{
    EXPECT_TRUE(run.findings().empty()) << run.findings().size() << " findings:\n"
                                        << describe(run.findings()).toStdString();
}

} // namespace qel::test
