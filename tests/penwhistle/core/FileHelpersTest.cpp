/*
 * Tests the file and control helpers. These cover byte-size text, titles from paths, existence
 * checks, whole-file reads and numeric stepping in line edits. They also cover conversion of
 * NUL-separated dialog filters and results, a file dialog with no answer, and string-table
 * localisation of menus, labels and buttons.
 */
#include "penwhistle/core/FileHelpers.h"
#include "platform/core/VirtualKeys.h"

#include "penwhistle/core/LocalizeControls.h"
#include "penwhistle/core/StringTable.h"
#include "tests/penwhistle/CoreFixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace penwhistle;

// Values below 1024 stay in bytes. KB is shown whole, so 1536 (1.5) and 2560 (2.5) both round to
// 2. MB and GB keep up to two decimals: 5,000,000,000 bytes is 4.656… GB, shown as 4.66. The
// detail form adds the exact count with thousands separators.
TEST(FormatByteSize, UsesTheFourFormsAndRoundsHalvesToEven)
{
    const std::tuple<qint64, bool, const char *> cases[] = {
        {1023, false, "1023 bytes"},
        {1023, true, "1023 bytes"},
        {1024, true, "1 KB (1,024 bytes)"},
        {1536, false, "2 KB"},
        {2560, false, "2 KB"},
        {1572864, false, "1.5 MB"},
        {1073741824, false, "1 GB"},
        {2147483648LL, true, "2 GB (2,147,483,648 bytes)"},
        {5000000000LL, false, "4.66 GB"},
    };
    for (const auto &[bytes, detail, expected] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(FormatByteSize(bytes, detail), QString::fromLatin1(expected));
    }
}

// Only '/' separates folders, so a backslash stays in the title. An empty path gives "untitled"
// for counter 1 and "untitled N" for any other counter, including 0.
TEST(GetFileTitle, TakesThePartAfterTheLastSlashOrNamesUntitled)
{
    const std::tuple<const char *, int, const char *> cases[] = {
        {"/home/u/a b.rtf", 1, "a b.rtf"},
        {"plain.txt", 1, "plain.txt"},
        {"dir\\x.rtf", 1, "dir\\x.rtf"},
        {"", 1, "untitled"},
        {"", 0, "untitled 0"},
        {"", 7, "untitled 7"},
    };
    for (const auto &[path, counter, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(
            GetFileTitle(QString::fromLatin1(path), static_cast<std::uint8_t>(counter)), QString::fromLatin1(expected));
    }
}

// Directories and dot-prefixed names are rejected, and a name that differs only in case is still
// found.
TEST(FileExists, AcceptsOnlyVisibleRegularFilesButIgnoresCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    for (const char *name : {"a.rtf", ".hidden"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(FileExists(dir.filePath(QStringLiteral("a.rtf"))));
    EXPECT_TRUE(FileExists(dir.filePath(QStringLiteral("A.RTF"))));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("folder"))));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral(".hidden"))));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("missing.rtf"))));
}

// A missing file reads as empty without error and is not created. Bytes that are not UTF-8 are
// decoded one byte per character; the expected string shows 0xE9, 0x93 and 0x94.
TEST(ReadWholeFile, GivesNothingForAMissingFileAndCreatesNothing)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const auto text = ReadWholeFile(missing);
    ASSERT_TRUE(text.ok());
    EXPECT_TRUE(text.value().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString ansi = dir.filePath(QStringLiteral("ansi.txt"));
    QFile file(ansi);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("caf\xE9 \x93q\x94");
    file.close();
    EXPECT_EQ(ReadWholeFile(ansi).value(), QStringLiteral("caf\u00E9 \u201Cq\u201D"));
}

// Up adds the step and down subtracts it. Text that is not a number is reset to "0" without
// stepping. The caret ends at the end of the new text, and any other key code changes nothing.
TEST(StepTextBox, UpAddsDownSubtractsAndAStepIsNeverNegated)
{
    struct Case
    {
        const char *text;
        int key;
        const char *expected;
        int caret;
    };
    const Case cases[] = {
        {"1.5", qel::VirtualKeys::VK_DOWN, "1.4", 3},
        {"1.5", qel::VirtualKeys::VK_UP, "1.6", 3},
        {"x", qel::VirtualKeys::VK_UP, "0", 1},
        {"", qel::VirtualKeys::VK_DOWN, "0", 1},
        {"1.5", 37, "1.5", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QLineEdit box(QString::fromLatin1(c.text));
        StepTextBox(&box, c.key, 0.1);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.expected));
        if (c.caret >= 0) {
            EXPECT_EQ(box.cursorPosition(), c.caret);
        }
    }
    // Two half steps from 1 give "2", with no trailing ".0".
    QLineEdit box(QStringLiteral("1"));
    const double step = 0.5;
    StepTextBox(&box, qel::VirtualKeys::VK_UP, step);
    StepTextBox(&box, qel::VirtualKeys::VK_UP, step);
    EXPECT_EQ(box.text(), QStringLiteral("2"));
}

TEST(ShowFileDialog, ConvertsTheFilterAndJoinsTheChosenPathsWithNuls)
{
    // Each description and its ';'-separated patterns become one Qt filter, with the patterns
    // space-separated in parentheses. One chosen path is returned followed by a NUL, while several
    // are returned as their folder and then each name, every part ending in a NUL.
    const QString filter = QStringLiteral("Text Files (*.rtf, *.txt)") + QChar(0) + QStringLiteral("*.rtf;*.txt")
        + QChar(0) + QStringLiteral("All files") + QChar(0) + u'*' + QChar(0);
    EXPECT_EQ(toQtNameFilters(filter),
        QStringList({QStringLiteral("Text Files (*.rtf, *.txt) (*.rtf *.txt)"), QStringLiteral("All files (*)")}));
    EXPECT_EQ(joinDialogResult({QStringLiteral("/d/a.rtf")}), QStringLiteral("/d/a.rtf") + QChar(0));
    EXPECT_EQ(joinDialogResult({QStringLiteral("/d/a.rtf"), QStringLiteral("/d/b.rtf")}),
        QStringLiteral("/d") + QChar(0) + QStringLiteral("a.rtf") + QChar(0) + QStringLiteral("b.rtf") + QChar(0));

    fakes::FakeFileDialogs dialogs;
    // With no queued answer the fake dialog cancels and returns an empty string, but it still
    // records the flags it was asked with.
    EXPECT_EQ(ShowFileDialog(dialogs, true, QString(), nullptr, filter, QStringLiteral("Open"),
                  OpenFileFlag::AllowMultiSelect | OpenFileFlag::FileMustExist),
        QString());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].multiSelect);
    EXPECT_TRUE(dialogs.asked[0].fileMustExist);
    EXPECT_FALSE(dialogs.asked[0].confirmOverwrite);
}

// Menu text, a "tag" property and a tooltip that hold a number are replaced by that entry from the
// built-in table. A number the table lacks, such as 1145, stays as it is, and separators are left
// empty.
TEST(LocalizeControls, ReplacesNumbersTheTableHoldsAndKeepsTheRest)
{
    QWidget form;
    QMenu menu(&form);
    QAction *selectNext = menu.addAction(QStringLiteral("1049"));
    QAction *separator = menu.addSeparator();
    QAction *missing = menu.addAction(QStringLiteral("1145"));
    auto *status = new QLabel(QStringLiteral("design"), &form);
    status->setProperty("tag", QStringLiteral("1181"));
    auto *button = new QPushButton(QStringLiteral("design"), &form);
    button->setProperty("tag", QStringLiteral("1228"));
    button->setToolTip(QStringLiteral("1377"));

    LocalizeControls(&form, StringTable::builtIn());

    EXPECT_EQ(selectNext->text(), QStringLiteral("Select &Next Word"));
    EXPECT_TRUE(separator->text().isEmpty());
    EXPECT_EQ(missing->text(), QStringLiteral("1145"));
    EXPECT_EQ(status->text(), QStringLiteral("Ready"));
    EXPECT_EQ(button->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("&OK"));
}
