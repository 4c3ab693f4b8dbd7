/*
 * Checks SqlConnection::open on SQLite files: a missing file or one that is not a database gives
 * an error in place of a connection, and a read-only connection can query the file but not change
 * it.
 */
#include "platform/data/SqlConnection.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qel;

namespace {

// Builds a one-row database under its own connection name; the inner block destroys the handle
// before the connection is removed, as Qt expects no handle to be left on a connection it removes.
QString makeDatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("words.qel"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Words (Istilah TEXT)"));
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO Words VALUES ('book')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

} // namespace

TEST(SqlConnection, OpeningAMissingFileFailsAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.qel"));
    // Neither mode may create the file: a read-write open must fail the same way as a read-only
    // one.
    for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
        const auto connection = SqlConnection::open(path, mode);
        ASSERT_FALSE(connection);
        EXPECT_EQ(connection.error().number, ErrorNumber::FileNotFound);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(SqlConnection, AFileThatIsNotADatabaseFailsWithTheDriversText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("garbage.qel"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of one letter carry no database header, so the driver rejects the file and its
    // own message reaches the error's description.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const auto connection = SqlConnection::open(path, OpenMode::ReadOnly);
    ASSERT_FALSE(connection);
    EXPECT_TRUE(connection.error().description.contains(QStringLiteral("not a database")))
        << connection.error().description.toStdString();
}

TEST(SqlConnection, ReadOnlyConnectionsReadButNeverWrite)
{
    QTemporaryDir dir;
    const auto connection = SqlConnection::open(makeDatabase(dir), OpenMode::ReadOnly);
    ASSERT_TRUE(connection) << connection.error().description.toStdString();
    // checkTable gives false for the table that exists and true for the one that does not.
    EXPECT_FALSE((*connection)->checkTable(QStringLiteral("Words")));
    EXPECT_TRUE((*connection)->checkTable(QStringLiteral("Missing")));
    QSqlQuery query((*connection)->database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT Istilah FROM Words")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("book"));
    EXPECT_FALSE(QSqlQuery((*connection)->database()).exec(QStringLiteral("INSERT INTO Words VALUES ('x')")));
}
