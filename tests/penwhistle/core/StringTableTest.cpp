/*
 * Tests the built-in string table, which maps numeric ids to texts and turns an id written as a
 * string into its text. It checks that the ids callers rely on are present, which strings count as
 * ids, and that every id the program's sources name exists in the table. The last test reads the
 * sources from disc, so it depends on the source tree being next to the test.
 */
#include "penwhistle/core/StringTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using penwhistle::StringTable;

TEST(StringTable, ShipsTheTextsCallersRelyOn)
{
    const StringTable &table = StringTable::builtIn();
    EXPECT_EQ(table.text(1401).value_or(QString()),
        QStringLiteral("Could not complete your request because there are no windows open."));
    EXPECT_EQ(table.text(1228).value_or(QString()), QStringLiteral("&Cancel"));
    EXPECT_EQ(table.text(1049).value_or(QString()), QStringLiteral("Select &Next Word"));
    EXPECT_EQ(table.text(1059).value_or(QString()), QStringLiteral("&Don\u2019t Save"));
    // leading and trailing blanks are part of the texts that are joined to others
    EXPECT_EQ(table.text(1177).value_or(QString()), QStringLiteral(" words"));
    // 1145 is missing from the table, which is why it is not treated as an id below.
    EXPECT_FALSE(table.contains(1145));
    for (const auto &[id, text] : table.texts()) {
        EXPECT_GE(id, 1000);
        EXPECT_LE(id, 1412);
    }
}

TEST(StringTable, OnlyAWholeNumberTheTableHoldsIsAnId)
{
    const StringTable &table = StringTable::builtIn();
    const std::pair<const char *, bool> cases[] = {
        {"1401", true},
        {" 1401 ", true},
        {"2024 report.rtf could not be found", false},
        {"1401x", false},
        {"1145", false},
        {"", false},
        {"0", false},
        {"-1401", false},
        {"14.01", false},
    };
    for (const auto &[text, isId] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(table.idOf(QString::fromLatin1(text)).has_value(), isId);
        if (!isId) {
            // A string that is not an id is returned unchanged by `resolve`.
            EXPECT_EQ(table.resolve(QString::fromLatin1(text)), QString::fromLatin1(text));
        }
    }
}

// every string number the program's code names, as a constant or as a design caption, must be in the table
TEST(StringTable, EveryIdTheCodeUsesExists)
{
    // Qt Test names this test's own source folder; the program's sources lie two levels up
    const QString root = QDir(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../..")).absolutePath();
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/penwhistle/core/StringIds.h")));
    // Both patterns accept only four-digit numbers from 1000 to 1499: one matches named `constexpr
    // int` constants and the other matches quoted captions.
    const QRegularExpression constant(QStringLiteral("constexpr int \\w+ = (1[0-4]\\d\\d);"));
    const QRegularExpression caption(QStringLiteral("\"(1[0-4]\\d\\d)\""));
    const StringTable &table = StringTable::builtIn();
    int seen = 0;
    QDirIterator files(
        root + QStringLiteral("/penwhistle"), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(file.readAll());
        for (const QRegularExpression *pattern : {&constant, &caption}) {
            auto matches = pattern->globalMatch(source);
            while (matches.hasNext()) {
                const int id = matches.next().captured(1).toInt();
                ++seen;
                EXPECT_TRUE(table.contains(id)) << id << " in " << file.fileName().toStdString();
            }
        }
    }
    // At least one match must be found, so the test cannot pass by scanning an empty or wrong
    // folder.
    EXPECT_GT(seen, 0);
}
