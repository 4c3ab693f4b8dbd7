#include "platform/richtext/SearchSteps.h"

#include "platform/richtext/RichDocument.h"

#include <QTimer>
#include <algorithm>

namespace qel {

namespace {

// A step's time: short enough that the window answers at once.
constexpr int SearchStepMs = 20;
// How much of the text is read at a time, and how far a search goes before it looks at its deadline.
constexpr int SearchReadChars = 1 << 16;
constexpr qsizetype SearchPartChars = 1 << 16;
// The text handed to a search begins this far before where it starts, so that the whole word rule sees the character
// before the start (two units where it is a pair).
constexpr int LeadChars = 2;

} // namespace

SearchSteps::SearchSteps(const RichDocument &document, std::vector<SearchPass> passes, std::function<bool()> stop)
    : m_document(document)
    , m_passes(std::move(passes))
    , m_stop(std::move(stop))
    , m_stepMs(SearchStepMs)
{
    connect(&document, &RichDocument::contentChanged, this, [this](int, int removed, int added) {
        if (removed != 0 || added != 0)
            m_changed = true;
    });
}

SearchSteps::~SearchSteps() = default;

void SearchSteps::start()
{
    if (m_running)
        return;
    m_running = true;
    m_pass = 0;
    m_count.reset();
    m_match = {};
    m_length = m_document.length();
    m_changed = false;
    beginPass();
    runStep();
}

void SearchSteps::beginPass()
{
    m_planner.reset();
    if (m_pass >= m_passes.size())
        return;
    const SearchPass &pass = m_passes[m_pass];
    // the text before the start is not read, but for the character or two the whole word rule looks at
    m_origin = std::clamp(pass.cpMin - LeadChars, 0, m_length);
    m_read = m_origin;
    const int cpMax = pass.cpMax < 0 ? -1 : std::max(pass.cpMax - m_origin, 0);
    // a planner whose replacement is the find text itself goes on from the end of each match, as a count does
    m_planner = std::make_unique<ReplacementPlanner>(
        pass.find, pass.find, pass.cpMin - m_origin, cpMax, pass.flags | FindFlag::Down);
    if (pass.count)
        m_count = 0;
}

void SearchSteps::readOn()
{
    const int length = std::min(SearchReadChars, m_length - m_read);
    m_planner->add(m_document.text(m_read, length), m_read + length >= m_length);
    m_read += length;
}

bool SearchSteps::searchPass(QDeadlineTimer deadline)
{
    const bool counting = m_passes[m_pass].count;
    // a step searches at least once, however little time it has
    for (;;) {
        const int at = m_planner->next(SearchPartChars);
        if (at == ReplacementPlanner::NotYet) {
            if (m_planner->wantsText())
                readOn();
            if (deadline.hasExpired())
                return false;
            continue;
        }
        if (at < 0)
            return true;
        if (!counting) {
            m_match = {at + m_origin, m_planner->length()};
            return true;
        }
        ++*m_count;
        if (deadline.hasExpired())
            return false;
    }
}

bool SearchSteps::stepUntil(QDeadlineTimer deadline)
{
    while (m_pass < m_passes.size()) {
        if (!searchPass(deadline))
            return false;
        // a match found ends the searches for one; a count goes on to them
        const bool found = !m_passes[m_pass].count && m_match.position >= 0;
        ++m_pass;
        while (found && m_pass < m_passes.size() && !m_passes[m_pass].count)
            ++m_pass;
        beginPass();
        if (deadline.hasExpired())
            return m_pass >= m_passes.size();
    }
    return true;
}

void SearchSteps::runStep()
{
    if (!m_running)
        return;
    // a change of the text moves what the search has read, and Esc ends it
    if (m_changed || (m_stop && m_stop())) {
        end(true);
        return;
    }
    if (stepUntil(QDeadlineTimer(m_stepMs))) {
        end(false);
        return;
    }
    emit progress(percent());
    QTimer::singleShot(0, this, &SearchSteps::runStep);
}

int SearchSteps::percent() const
{
    if (m_passes.empty() || !m_planner)
        return 100;
    const qsizetype span = std::max(m_length - m_origin, 1);
    const qsizetype within = std::clamp<qsizetype>(m_planner->searched(), 0, span);
    const auto passes = static_cast<qsizetype>(m_passes.size());
    return static_cast<int>((static_cast<qsizetype>(m_pass) * 100 + within * 100 / span) / passes);
}

void SearchSteps::stop()
{
    if (m_running)
        end(true);
}

void SearchSteps::end(bool stopped)
{
    m_running = false;
    m_planner.reset();
    if (stopped)
        m_match = {};
    emit finished(stopped);
}

} // namespace qel
