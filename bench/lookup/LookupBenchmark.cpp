// The translator's lookup on the full word database: the whole lookup (query and list filled), the same until the
// list has painted its first screen, and the bare query of the same pattern through the same driver. The ratios
// of the whole lookup to the bare query, measured in the same run, close the report.
//   build/bench/lookup/bench_lookup
#include "platform/core/AppPaths.h"
#include "platform/web/WebView.h"
#include "translator/main/frmQuorvendal.h"

#include <QAction>
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

class SilentMessageBox final : public qel::MessageBoxService
{
public:
    SilentMessageBox()
        : MessageBoxService(QStringLiteral("qelDictionary"))
    {
    }

protected:
    qel::MsgResult present(const qel::MessageRequest &) override { return qel::MsgResult::Ok; }
};

struct Case
{
    const char *word;
    bool identity;
};

const Case Cases[] = {{"a", false}, {"book", false}, {"book", true}};

std::string caseLabel(const Case &c)
{
    return std::string(c.word) + (c.identity ? " (identity)" : " (any part)");
}

translator::frmQuorvendal &window()
{
    static translator::Services services = [] {
        translator::Services s;
        s.messageBox = std::make_unique<SilentMessageBox>();
        // the page views stay without their engine: its processes would run beside the measurements
        s.webView = [](QWidget *parent) {
            auto *view = new qel::WebView(parent);
            view->setEngineAllowed(false);
            return view;
        };
        return s;
    }();
    static translator::frmQuorvendal *main = [] {
        qel::AppPaths::setProgramFolderForTesting(QStringLiteral(QEL_SUITE_DIR));
        auto *w = new translator::frmQuorvendal(services);
        if (w->load() != translator::frmQuorvendal::LoadResult::Continue)
            qFatal("the word database in %s cannot be opened", QEL_SUITE_DIR);
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return *main;
}

// Runs the lookup of one case in a loop; painted: each lookup also paints the list's first screen.
void lookup(benchmark::State &state, bool painted)
{
    const Case &c = Cases[state.range(0)];
    auto &main = window();
    main.findChild<QAction *>(QString::fromLatin1(c.identity ? "opt2" : "opt1"))->trigger();
    auto *list = main.findChild<QTreeView *>(QStringLiteral("lstView"));
    const QAbstractItemModel *rows = list->model();
    for (auto _ : state) {
        main.SearchEngToIndo(QString::fromLatin1(c.word));
        if (painted)
            list->viewport()->repaint();
        benchmark::DoNotOptimize(rows->rowCount());
    }
    state.counters["rows"] = rows->rowCount();
    state.SetLabel(caseLabel(c));
}

void WholeLookup(benchmark::State &state)
{
    lookup(state, false);
}

void LookupPainted(benchmark::State &state)
{
    lookup(state, true);
}

void BareQuery(benchmark::State &state)
{
    const Case &c = Cases[state.range(0)];
    const QString connection = QStringLiteral("bare%1").arg(state.range(0));
    QSqlDatabase db = QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection)
                                                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(QStringLiteral(QEL_SUITE_DIR "/qeldata.qel"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.open();
    const QString pattern = c.identity ? QString::fromLatin1(c.word) : QStringLiteral("%%1%").arg(QString::fromLatin1(c.word));
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT ID, Istilah, IstilahDesc FROM EngToIndo WHERE Istilah LIKE ? ORDER BY Istilah, ID"));
        query.addBindValue(pattern);
        query.exec();
        rows = 0;
        while (query.next()) {
            for (int field = 0; field < 3; ++field)
                benchmark::DoNotOptimize(query.value(field).toString());
            ++rows;
        }
    }
    state.counters["rows"] = rows;
    state.SetLabel(caseLabel(c));
}

// The three benchmarks side by side for each case; --benchmark_repetitions=N
// --benchmark_enable_random_interleaving=true mixes their runs, so that a busy machine slows each of them alike.
void registerBenchmarks()
{
    for (int i = 0; i < static_cast<int>(std::size(Cases)); ++i) {
        benchmark::RegisterBenchmark("BareQuery", BareQuery)->Arg(i)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("WholeLookup", WholeLookup)->Arg(i)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("LookupPainted", LookupPainted)->Arg(i)->Unit(benchmark::kMillisecond);
    }
}

// The console report, keeping each run's processor time per iteration for the ratios: on a busy machine it
// counts the work of the lookup without the time spent waiting for a processor.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // with repetitions, only the median counts
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1)
                continue;
            m_times[run.run_name.function_name][run.run_name.args] = run.GetAdjustedCPUTime();
        }
    }

    void printRatios() const
    {
        const auto bare = m_times.find("BareQuery");
        if (bare == m_times.end())
            return;
        std::printf("\nratios to the bare query (processor time), same run:\n");
        for (const auto &[args, bareTime] : bare->second) {
            const Case &c = Cases[std::stoi(args)];
            for (const char *name : {"WholeLookup", "LookupPainted"}) {
                const auto times = m_times.find(name);
                if (times == m_times.end() || !times->second.count(args) || bareTime <= 0)
                    continue;
                std::printf("  %-14s %-18s %.2f\n", name, caseLabel(c).c_str(), times->second.at(args) / bareTime);
            }
        }
        std::printf("target: WholeLookup a (any part) at most 1.20\n");
    }

private:
    std::map<std::string, std::map<std::string, double>> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
