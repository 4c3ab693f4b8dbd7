#pragma once

#include "platform/richtext/TextSearch.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qel {

class RichDocument;

// One search over a document's text, downwards (FindFlag::Down is implied): the first match from cpMin on (cpMax,
// -1 for the end, bounds it), or, counting, how many matches there are, each further search starting after the last
// match. The matches are findMatch's and countInText's.
struct SearchPass
{
    QString find;
    int cpMin = 0;
    int cpMax = -1;
    unsigned flags = 0;
    bool count = false;
};

// Searches of a document's text made in steps from the event loop, so that the window answers while a long text is
// searched: the text is read a part at a time as the search goes on (ReplacementPlanner), never whole. The passes
// run in turn; a search for a match that finds one ends the searches for matches after it (a retry from the top
// runs only when the search before it found nothing). Esc, or whatever `stop` hears, ends it; so does a change of the
// text, as its positions would no longer hold.
class SearchSteps final : public QObject
{
    Q_OBJECT

public:
    SearchSteps(const RichDocument &document, std::vector<SearchPass> passes, std::function<bool()> stop = {});
    ~SearchSteps() override;

    // Runs the first step at once; a search that is done in it tells finished before the call returns.
    void start();
    // Ends the search where it stands: finished(true).
    void stop();
    bool isRunning() const { return m_running; }
    // What the searches found: the count of the counting pass, and the match (position -1 for none).
    std::optional<int> count() const { return m_count; }
    TextMatch match() const { return m_match; }
    // The time a step takes; 0 (for tests): each step searches the least it can.
    void setStepMs(int milliseconds) { m_stepMs = std::max(milliseconds, 0); }

signals:
    void progress(int percent);
    // The search is over: stopped early (Esc, a change of the text), or done.
    void finished(bool stopped);

private:
    void runStep();
    // Searches on until the deadline; true once every pass is done.
    bool stepUntil(QDeadlineTimer deadline);
    // Searches the current pass on until the deadline; true once it is done.
    bool searchPass(QDeadlineTimer deadline);
    void beginPass();
    void readOn();
    int percent() const;
    void end(bool stopped);

    const RichDocument &m_document;
    std::vector<SearchPass> m_passes;
    std::function<bool()> m_stop;
    std::size_t m_pass = 0;
    std::unique_ptr<ReplacementPlanner> m_planner; // of the current pass
    int m_origin = 0; // the user's position where the text given to the planner begins
    int m_read = 0; // and where it ends
    int m_length = 0; // of the text searched
    bool m_changed = false; // the text changed since the search began
    std::optional<int> m_count;
    TextMatch m_match;
    bool m_running = false;
    int m_stepMs;
};

} // namespace qel
