/*
 * Builds the shared setup for the translator tests. A helper writes an SQLite word database with
 * the EngToIndo and IndoToEng tables into a folder, and a standard fixture fills it with a small
 * fixed word list. MainWindowTest wires fake services into a Services object before each test.
 * SetUp must run before loadWindow, since the window is built over the services SetUp prepared.
 * TearDown destroys the window before it restores the program folder and the current directory.
 */
#include "tests/translator/TranslatorFixture.h"

#include "platform/core/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace translator::test {

void writeWordDatabase(const QString &folder, const std::vector<FixtureRow> &engToIndo,
                       const std::vector<FixtureRow> &indoToEng)
{
    {
        // The connection lives in this block, so every handle to it is gone before removeDatabase
        // below. The named connection keeps the fixture apart from the default one, and because
        // the name is fixed, two writers must not overlap.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-writer"));
        db.setDatabaseName(folder + QStringLiteral("/qeldata.qel"));
        ASSERT_TRUE(db.open());
        // one transaction: a few thousand rows are written at once
        db.transaction();
        // Each pair holds a pointer to its row vector, so both tables run through the same
        // create-and-insert loop without copying the rows.
        for (const auto &[table, rows] : {std::pair {QStringLiteral("EngToIndo"), &engToIndo},
                                          std::pair {QStringLiteral("IndoToEng"), &indoToEng}}) {
            // NOCASE makes comparisons on Istilah ignore letter case, so book and Book in the
            // standard fixture compare equal in that column.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, Istilah TEXT COLLATE NOCASE "
                                              "NOT NULL, IstilahDesc TEXT)")
                                   .arg(table));
            for (const FixtureRow &row : *rows) {
                QSqlQuery insert(db);
                insert.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(table));
                insert.addBindValue(row.id);
                insert.addBindValue(row.word);
                // An empty optional becomes a null QVariant, which is bound as SQL NULL, as the
                // nullbook row needs.
                insert.addBindValue(row.meaning ? QVariant(*row.meaning) : QVariant());
                ASSERT_TRUE(insert.exec());
            }
        }
        ASSERT_TRUE(db.commit());
        db.close();
    }
    // This runs after the block has closed, when db no longer exists.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture-writer"));
}

void writeStandardDatabase(const QString &folder)
{
    writeWordDatabase(folder,
                      {
                          {1, "book", "buku"},
                          {2, "Book", "Buku (judul)"},
                          {3, "bookcase", "lemari buku"},
                          {4, "notebook", "buku catatan"},
                          {5, "textbook ", " buku pelajaran "},
                          {6, "don't", "jangan"},
                          {7, "b_ok", "garis bawah"},
                          {8, "100%", "seratus persen"},
                          {9, "nullbook", std::nullopt},
                          {10, "house", "rumah"},
                          {11, "a bo ok", "spasi"},
                          {12, " ", "kosong"},
                      },
                      {
                          {1, "buku", "book"},
                          {2, "makan", "eat"},
                          {3, "rumah", "house"},
                      });
}

void MainWindowTest::SetUp()
{
    // A temporary folder that could not be created stops the test here, before the program folder
    // is pointed at it.
    ASSERT_TRUE(m_folder.isValid());
    m_previousCurrent = QDir::currentPath();
    qel::AppPaths::setProgramFolderForTesting(m_folder.path());
    // Each fake is made as a unique_ptr and its raw pointer is kept for the test to inspect.
    // Ownership then moves into Services, so those pointers stay valid only as long as m_services
    // lives.
    m_services = std::make_unique<Services>();
    auto messages = std::make_unique<qel::test::FakeMessageBox>(QString::fromLatin1(ApplicationTitle));
    m_messages = messages.get();
    m_services->messageBox = std::move(messages);
    auto instance = std::make_unique<FakeInstance>();
    m_instance = instance.get();
    m_services->instance = std::move(instance);
    auto mover = std::make_unique<FakeMover>();
    m_mover = mover.get();
    m_services->windowMover = std::move(mover);
    auto voice = std::make_unique<qel::speech::FakeSpeechVoice>();
    m_voice = voice.get();
    m_services->voice = std::move(voice);
    auto internet = std::make_unique<FakeInternet>();
    m_internet = internet.get();
    m_services->internet = std::move(internet);
    // The factory hands each FakeWebPane to the given parent widget, which then owns it.
    m_services->webView = [](QWidget *parent) { return new FakeWebPane(parent); };
    // Quitting only counts calls, so a test can check that the window asked to quit without ending
    // the test process.
    m_services->quit = [this] { ++m_quits; };
    // a counter of the test process's own, so tests never count in the real one
    m_services->trayCounterName = QStringLiteral("qel-test-tray-%1").arg(QCoreApplication::applicationPid());
}

void MainWindowTest::TearDown()
{
    // The window goes first, so it is destroyed while the program folder still points at the
    // temporary folder.
    m_window.reset();
    qel::AppPaths::setProgramFolderForTesting({});
    QDir::setCurrent(m_previousCurrent);
}

frmQuorvendal::LoadResult MainWindowTest::loadWindow()
{
    // Each call builds a fresh window over the same services and destroys any earlier one.
    m_window = std::make_unique<frmQuorvendal>(*m_services);
    return m_window->load();
}

} // namespace translator::test
