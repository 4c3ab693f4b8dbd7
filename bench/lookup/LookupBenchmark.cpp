// The translator's lookup on the full word database: the whole lookup (query and list filled) next to the
// bare SQLite query of the same pattern.
//   build/bench/lookup/bench_lookup
#include "platform/core/AppPaths.h"
#include "translator/main/frmQuorvendal.h"

#include <QAction>
#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeView>

#include <benchmark/benchmark.h>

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

translator::frmQuorvendal &window()
{
    static translator::Services services = [] {
        translator::Services s;
        s.messageBox = std::make_unique<SilentMessageBox>();
        return s;
    }();
    static translator::frmQuorvendal *main = [] {
        qel::AppPaths::setProgramFolderForTesting(QStringLiteral(QEL_SUITE_DIR));
        auto *w = new translator::frmQuorvendal(services);
        if (w->load() != translator::frmQuorvendal::LoadResult::Continue)
            qFatal("the word database in %s cannot be opened", QEL_SUITE_DIR);
        w->show();
        return w;
    }();
    return *main;
}

void WholeLookup(benchmark::State &state)
{
    const Case &c = Cases[state.range(0)];
    auto &main = window();
    main.findChild<QAction *>(QString::fromLatin1(c.identity ? "opt2" : "opt1"))->trigger();
    const QAbstractItemModel *rows = main.findChild<QTreeView *>(QStringLiteral("lstView"))->model();
    for (auto _ : state) {
        main.SearchEngToIndo(QString::fromLatin1(c.word));
        benchmark::DoNotOptimize(rows->rowCount());
    }
    state.counters["rows"] = rows->rowCount();
    state.SetLabel(std::string(c.word) + (c.identity ? " (identity)" : " (any part)"));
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
    state.SetLabel(std::string(c.word) + (c.identity ? " (identity)" : " (any part)"));
}

BENCHMARK(WholeLookup)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BareQuery)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
