// Keys during and after the background layout of a converted manual of 10 or 35 MB, in a shown document window, in
// processor time of the window's thread (which other work on a busy machine does not stretch):
// - first_step_cpu_ms: the first turn of the event loop of the open (the text replaced, its start read, laid out
//   and painted), first_paint_cpu_ms: the turn after it, and longest_load_step_cpu_ms: the longest turn of the rest
//   of the open; layout_s and layout_cpu_s: the time of the layout, in all and in processor time of the thread;
// - during the layout and after it (layout_*, after_*): a key comes at a random moment from another thread, as a key
//   from the display server does, every 100 ms (a letter or an arrow at the top of the text); its time runs from
//   when it came until the text area has painted after it: p50, p95 and worst, and of the worst key the share it
//   waited for the event loop (wait), took itself (key) and painted (paint).
// - BM_FirstReadingStep: that first turn alone, in a new window each time (QEL_BENCH_ROUNDS of them, for a
//   profile).
// With QEL_BENCH_TRACE set, the events of the window's thread that take 3 ms or more are named on the way.
// Target: during the layout a key answers at the 95th percentile well within 50 ms as the user feels it.
#include "bench/support/GeneratedRtf.h"
#include "bench/support/LoopWatch.h"
#include "bench/support/PenwhistleCore.h"
#include "penwhistle/document/frmDocument.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RichTextLayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputDevice>
#include <QKeyEvent>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int KeyIntervalMs = 100;
constexpr qint64 AfterLayoutMs = 4000;
constexpr qint64 MaxLayoutMs = 10 * 60 * 1000;

using Program = qel::bench::PenwhistleCore;

// The converted manual of the benchmark's size in MB; an empty path, the benchmark skipped, when it cannot be made.
QString manualFor(benchmark::State &state, const Program &program)
{
    const QString path = qel::bench::convertedManualRtfFile(
        program.folder, QStringLiteral(QEL_SOURCE_DIR "/data"), qsizetype(state.range(0)) * 1024);
    if (path.isEmpty())
        state.SkipWithError("could not write the manual");
    return path;
}

double cpuMsOf(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// One key's times, in processor time of the window's thread.
struct KeyTimes
{
    double total = 0;
    double wait = 0;
    double key = 0;
    double paint = 0;
};

// Sends keys to the text box from a thread of its own at random moments, and times each from the moment it was sent
// until the text area has painted after it was taken, in processor time of the window's thread (read from the other
// thread through the window thread's clock).
class KeySender final : public QObject
{
public:
    KeySender(qel::RichTextBox &box)
        : m_box(box)
    {
        pthread_getcpuclockid(pthread_self(), &m_windowClock);
        // the keys' device is made here, in the window's thread, before the first key is made in the other
        QInputDevice::primaryKeyboard();
        m_box.installEventFilter(this);
        m_box.viewport()->installEventFilter(this);
        m_thread = std::thread([this] { send(); });
    }
    ~KeySender() override
    {
        m_stop = true;
        m_thread.join();
        m_box.removeEventFilter(this);
        m_box.viewport()->removeEventFilter(this);
    }

    // The keys answered since the last call.
    std::vector<KeyTimes> take() { return std::exchange(m_answered, {}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // each event is run from here, to time it whole
        const bool key = watched == &m_box && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->timestamp() == SentMark;
        const bool paint = watched == m_box.viewport() && event->type() == QEvent::Paint && m_taken;
        if (!key && !paint)
            return false;
        const double start = cpuMsOf(m_windowClock);
        watched->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        watched->installEventFilter(this);
        const double end = cpuMsOf(m_windowClock);
        if (key) {
            const std::lock_guard lock(m_mutex);
            m_current = KeyTimes {0, start - m_sentAt, end - start, 0};
            m_taken = true;
        } else {
            const std::lock_guard lock(m_mutex);
            m_current.paint = end - start;
            m_current.total = m_current.wait + m_current.key + m_current.paint;
            m_answered.push_back(m_current);
            m_taken = false;
        }
        return true;
    }

private:
    static constexpr ulong SentMark = 4242;

    void send()
    {
        std::mt19937 random(55);
        std::uniform_int_distribution<int> jitter(-KeyIntervalMs / 3, KeyIntervalMs / 3);
        static const std::pair<Qt::Key, QString> keys[] = {{Qt::Key_A, QStringLiteral("a")}, {Qt::Key_Right, QString()},
            {Qt::Key_E, QStringLiteral("e")}, {Qt::Key_Left, QString()}};
        for (int i = 0; !m_stop; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(KeyIntervalMs + jitter(random)));
            const auto &[code, text] = keys[i % 4];
            {
                const std::lock_guard lock(m_mutex);
                // a key not answered yet is let be
                if (m_taken)
                    continue;
                m_sentAt = cpuMsOf(m_windowClock);
            }
            auto *press = new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text);
            press->setTimestamp(SentMark);
            QCoreApplication::postEvent(&m_box, press);
            QCoreApplication::postEvent(&m_box, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, text));
        }
    }

    qel::RichTextBox &m_box;
    clockid_t m_windowClock {};
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    double m_sentAt = 0;
    bool m_taken = false;
    KeyTimes m_current;
    std::vector<KeyTimes> m_answered;
};

// With QEL_BENCH_TRACE set, names every event of the window's thread that takes 3 ms or more, with the class of
// its receiver (the class of a timer's owner).
class LongEvents final : public QObject
{
public:
    LongEvents() { qApp->installEventFilter(this); }
    ~LongEvents() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_inside)
            return false;
        m_inside = true;
        const double start = qel::bench::threadCpuMsFine();
        qApp->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        qApp->installEventFilter(this);
        const double took = qel::bench::threadCpuMsFine() - start;
        m_inside = false;
        if (took >= 3) {
            const QObject *named = watched->parent() && event->type() == QEvent::Timer ? watched->parent() : watched;
            std::fprintf(
                stderr, "%8.1f ms  event %d to %s\n", took, int(event->type()), named->metaObject()->className());
        }
        return true;
    }

private:
    bool m_inside = false;
};

void report(benchmark::State &state, const char *name, std::vector<KeyTimes> keys)
{
    const std::string prefix(name);
    if (keys.empty()) {
        state.counters[prefix + "_keys"] = 0;
        return;
    }
    std::sort(keys.begin(), keys.end(), [](const KeyTimes &a, const KeyTimes &b) { return a.total < b.total; });
    const KeyTimes &worst = keys.back();
    state.counters[prefix + "_keys"] = double(keys.size());
    state.counters[prefix + "_p50_ms"] = keys[keys.size() / 2].total;
    state.counters[prefix + "_p95_ms"] = keys[keys.size() * 95 / 100].total;
    state.counters[prefix + "_worst_ms"] = worst.total;
    state.counters[prefix + "_worst_wait_ms"] = worst.wait;
    state.counters[prefix + "_worst_key_ms"] = worst.key;
    state.counters[prefix + "_worst_paint_ms"] = worst.paint;
    std::vector<double> paints;
    for (const KeyTimes &key : keys)
        paints.push_back(key.paint);
    std::sort(paints.begin(), paints.end());
    state.counters[prefix + "_paint_p95_ms"] = paints[paints.size() * 95 / 100];
}

bool laidOutWhole(const qel::RichTextBox &box)
{
    const QTextDocument &document = *box.document();
    const auto *layout = qobject_cast<const qel::RichTextLayout *>(document.documentLayout());
    return layout && !layout->isHeld() && layout->isLaidOut(qel::QtPosition(document.characterCount() - 1));
}

void BM_KeyDuringLayout(benchmark::State &state)
{
    static Program program;
    const QString path = manualFor(state, program);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        auto document = std::make_unique<penwhistle::frmDocument>(*program.core, program.host);
        document->resize(1000, 800);
        document->show();
        QCoreApplication::processEvents();
        qel::RichTextBox &box = *document->rtfText;
        if (document->LoadFile(path, penwhistle::DocumentType::RichText)) {
            state.SkipWithError("the manual did not load");
            return;
        }
        // the open's steps, each its own turn of the event loop
        double before = qel::bench::threadCpuMsFine();
        QCoreApplication::processEvents();
        state.counters["first_step_cpu_ms"] = qel::bench::threadCpuMsFine() - before;
        before = qel::bench::threadCpuMsFine();
        QCoreApplication::processEvents();
        state.counters["first_paint_cpu_ms"] = qel::bench::threadCpuMsFine() - before;
        double longestStep = 0;
        while (box.isLoading()) {
            before = qel::bench::threadCpuMsFine();
            QCoreApplication::processEvents();
            longestStep = std::max(longestStep, qel::bench::threadCpuMsFine() - before);
        }
        state.counters["longest_load_step_cpu_ms"] = longestStep;
        box.setFocus();
        box.SetSelStart(0);
        std::optional<LongEvents> trace;
        if (qEnvironmentVariableIsSet("QEL_BENCH_TRACE"))
            trace.emplace();
        std::vector<KeyTimes> during;
        {
            KeySender sender(box);
            QElapsedTimer layout;
            layout.start();
            const double layoutCpu = qel::bench::threadCpuMsFine();
            while (!laidOutWhole(box) && layout.elapsed() < MaxLayoutMs)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            state.counters["layout_s"] = layout.elapsed() / 1000.0;
            state.counters["layout_cpu_s"] = (qel::bench::threadCpuMsFine() - layoutCpu) / 1000.0;
            during = sender.take();
            QEventLoop after;
            QTimer::singleShot(AfterLayoutMs, &after, &QEventLoop::quit);
            after.exec();
            report(state, "after", sender.take());
        }
        report(state, "layout", during);
        document->hide();
        document.reset();
        QCoreApplication::processEvents();
    }
}

// The first step of the open alone, in a new window each time (the first of all includes what the process sets up
// once, the fonts among it): first_step_cpu_ms of the first, then the slowest of the others.
void BM_FirstReadingStep(benchmark::State &state)
{
    static Program program;
    const QString path = manualFor(state, program);
    if (path.isEmpty())
        return;
    double first = -1;
    double later = 0;
    for (auto _ : state) {
        auto document = std::make_unique<penwhistle::frmDocument>(*program.core, program.host);
        document->resize(1000, 800);
        document->show();
        QCoreApplication::processEvents();
        if (document->LoadFile(path, penwhistle::DocumentType::RichText)) {
            state.SkipWithError("the manual did not load");
            return;
        }
        const double before = qel::bench::threadCpuMsFine();
        QCoreApplication::processEvents();
        const double took = qel::bench::threadCpuMsFine() - before;
        if (first < 0)
            first = took;
        else
            later = std::max(later, took);
        document->hide();
        document.reset();
        QCoreApplication::processEvents();
    }
    state.counters["first_step_cpu_ms"] = first;
    state.counters["later_first_step_cpu_ms"] = later;
}

} // namespace

BENCHMARK(BM_FirstReadingStep)
    ->Arg(35)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(std::max(6, qEnvironmentVariableIntValue("QEL_BENCH_ROUNDS")));
BENCHMARK(BM_KeyDuringLayout)->Arg(10)->Arg(35)->Unit(benchmark::kMillisecond)->Iterations(1);
