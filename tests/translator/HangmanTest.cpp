/*
 * Tests the Hangman game and its parts: SelectRandomWord drawing a playable word from tblWordList
 * in an SQLite word list, the HangmanfrmGame board with its letter buttons, chances and drawing,
 * the result windows that end a game, and HangmanDrawing's elements. The draw tests feed scripted
 * random values into SelectRandomWord, one per draw. The game fixture writes a one-word list and
 * builds the game over fake services. It presses letters through guess, which answers any result
 * window the letter opens and records that window's name and shown letters, so each test can read
 * what the player saw and in what order.
 */
#include "translator/learning/HangmanfrmGame.h"

#include "controls/qelButton/qelButton.h"
#include "tests/translator/LearningFixture.h"
#include "translator/learning/HangmanDrawing.h"
#include "translator/learning/HangmanResults.h"
#include "translator/learning/mdlWordSelect.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace translator;

namespace {

// Writes tblWordList with the given rows to a new SQLite file.
void writeWordList(const QString &path, const std::vector<std::pair<int, QString>> &rows)
{
    {
        // A named connection keeps this writer apart from any default connection. The inner block
        // destroys db and query before removeDatabase, so the connection is no longer in use when
        // Qt removes it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hang-fixture"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE tblWordList (WordId INTEGER PRIMARY KEY, Word TEXT)")));
        query.prepare(QStringLiteral("INSERT INTO tblWordList (WordId, Word) VALUES (?, ?)"));
        for (const auto &[id, word] : rows) {
            query.bindValue(0, id);
            query.bindValue(1, word);
            ASSERT_TRUE(query.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hang-fixture"));
}

// Each value answers one draw of the scripted random source, in order.
std::optional<PickedWord> pick(const QString &path, std::initializer_list<double> values)
{
    translator::test::ScriptedRandom random;
    random.values.assign(values.begin(), values.end());
    return SelectRandomWord(path, random);
}

} // namespace

TEST(SelectRandomWord, DrawsUniformlyOverTheRowsThatExist)
{
    QTemporaryDir folder;
    const QString contiguous = folder.filePath(QStringLiteral("contiguous.qelapp"));
    writeWordList(contiguous, {{1, "ONE"}, {2, "TWO"}, {3, "THREE"}, {4, "FOUR"}});
    // With four rows, 0.0 lands on the first and a value just below 1 on the last. The midpoints
    // (k + 0.5) / 4 land on rows 1 to 4, so each row gets an equal share of [0, 1).
    EXPECT_EQ(pick(contiguous, {0.0}), (PickedWord {1, "ONE"}));
    EXPECT_EQ(pick(contiguous, {1.0 - 1e-12}), (PickedWord {4, "FOUR"}));
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const auto word = pick(contiguous, {(k + 0.5) / 4});
        ASSERT_TRUE(word);
        EXPECT_EQ(word->WordId, k + 1);
    }

    const QString gaps = folder.filePath(QStringLiteral("gaps.qelapp"));
    // The ids have gaps, but the draw is over the four rows, not over WordId.
    writeWordList(gaps, {{2, "CAT"}, {7, "dog "}, {40, "ABCDEFGHIJKLMNOP"}, {41, "BIRD"}});
    // 0.30 lands in the second row, id 7, and the word comes back trimmed and in capitals. Below,
    // 0.6 lands on the 16-letter word, one more than the board's 15 labels, so a second value,
    // 0.9, is drawn and lands on BIRD.
    EXPECT_EQ(pick(gaps, {0.30}), (PickedWord {7, "DOG"}));
    // a 16-letter word is drawn again
    EXPECT_EQ(pick(gaps, {0.6, 0.9}), (PickedWord {41, "BIRD"}));
}

TEST(SelectRandomWord, GivesNothingForAMissingFileOrNoPlayableWord)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("hang.qelapp"));
    EXPECT_FALSE(pick(missing, {0.5}));
    // Asking for a missing file must not create it, as opening an SQLite file by name can do.
    EXPECT_FALSE(QFile::exists(missing));

    const QString empty = folder.filePath(QStringLiteral("empty.qelapp"));
    writeWordList(empty, {});
    EXPECT_FALSE(pick(empty, {0.5}));

    const QString unplayable = folder.filePath(QStringLiteral("unplayable.qelapp"));
    // None of these rows is playable: one is empty, one holds a hyphen, and one is 16 letters
    // long.
    writeWordList(unplayable, {{1, QString()}, {2, "ice-cream"}, {3, "ABCDEFGHIJKLMNOP"}});
    EXPECT_FALSE(pick(unplayable, {0.1, 0.5, 0.9}));

    // after the draws fail, the first playable word is taken
    const QString one = folder.filePath(QStringLiteral("one.qelapp"));
    writeWordList(one, {{1, "x-ray"}, {2, "x-ray"}, {3, "kite"}});
    EXPECT_EQ(pick(one, {0.0}), (PickedWord {3, "KITE"}));
}

namespace {

class HangmanGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A list whose only word is LEVEL makes the first deal predictable.
        writeWordList(m_folder.filePath(QStringLiteral("hang.qelapp")), {{1, "LEVEL"}});
        makeGame();
    }

    void makeGame()
    {
        // The game is built without a parent window, over the fake services, with the word list
        // and the click sound in the temporary folder.
        m_game = std::make_unique<HangmanfrmGame>(*m_fakes.services, nullptr,
                                                  m_folder.filePath(QStringLiteral("hang.qelapp")),
                                                  m_folder.filePath(QStringLiteral("click.qelwav")));
    }

    // The result window the last letter opened, still waiting for its answer.
    HangmanResult *openResult() const
    {
        // Result windows are children of the game. Only a visible one is still waiting, because
        // answering hides it.
        for (HangmanResult *result : m_game->findChildren<HangmanResult *>()) {
            if (result->isVisible())
                return result;
        }
        return nullptr;
    }

    // A letter as the player presses it; a result window it opens is answered once the letter's handler has
    // returned, as the player would answer it.
    void guess(QChar letter)
    {
        // cmdLetter is indexed from 0 for A, so Z is at index 25.
        m_game->cmdLetter[size_t(letter.unicode() - u'A')]->click();
        HangmanResult *result = openResult();
        if (!result)
            return;
        // modal to the game only, with the game waiting for the answer
        EXPECT_EQ(result->windowModality(), Qt::WindowModal);
        m_shown.push_back(result->objectName());
        QStringList letters;
        // The result window's letters are read from index 1 to LetterCount, so index 1 holds the
        // word's first letter.
        for (int i = 1; i <= HangmanResult::LetterCount; ++i)
            letters.append(result->lblWas[size_t(i)]->text());
        m_letters.push_back(letters);
        // When no scripted answer is left, the player answers No.
        int answer = HangmanResult::No;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        if (answer == HangmanResult::Yes)
            m_game->setWordForTesting(QStringLiteral("KITE"));
        emit(answer == HangmanResult::Yes ? result->cmdYes : result->cmdNo)->Click();
        EXPECT_EQ(openResult(), nullptr);
    }
    QString board() const
    {
        QString shown;
        // isVisibleTo is checked against the game, so the board reads the same whether or not the
        // game window is shown. Labels past the word's length are hidden and are not read.
        for (int i = 1; i <= HangmanfrmGame::WordLetters; ++i) {
            if (m_game->lblWord[size_t(i)]->isVisibleTo(m_game.get()))
                shown += m_game->lblWord[size_t(i)]->text();
        }
        return shown;
    }

    QTemporaryDir m_folder;
    translator::test::LearningServices m_fakes;
    std::unique_ptr<HangmanfrmGame> m_game;
    std::vector<QString> m_shown;
    std::vector<QStringList> m_letters;
    // Answers for the result windows, which guess takes from the front.
    std::deque<int> m_answers;
};

} // namespace

TEST_F(HangmanGame, DealsAWordFromTheListAfterSeedingOnce)
{
    EXPECT_EQ(m_game->windowTitle(), QStringLiteral("Hangman"));
    // The random source is seeded once while the game is built, and the first deal takes LEVEL,
    // the list's only word.
    EXPECT_EQ(m_fakes.random->seeds, 1);
    EXPECT_EQ(m_game->state().strWord, QStringLiteral("LEVEL"));
    EXPECT_EQ(board(), QStringLiteral("_____"));
    EXPECT_EQ(m_game->lblChances->text(), QStringLiteral("13"));
    // visibleMask has one bit per drawn element, so 0 means no part of the figure is shown.
    EXPECT_EQ(m_game->Shape4->visibleMask(), 0);
}

TEST_F(HangmanGame, ARepeatedLetterRevealsEveryPositionAndTheWinCountsPositions)
{
    guess(u'E');
    EXPECT_EQ(board(), QStringLiteral("_E_E_"));
    // E stands at positions 2 and 4, so one guess opens both. The found count rises by the number
    // of positions, 2, not by 1.
    EXPECT_EQ(m_game->state().intLettersFound, 2);
    guess(u'L');
    EXPECT_TRUE(m_shown.empty());
    guess(u'V');
    // L opens positions 1 and 5 without a result window. V brings the found count to 5, the word's
    // length, and the won window opens.
    ASSERT_EQ(m_shown, std::vector<QString> {QStringLiteral("HangmanfrmWonGame")});
    EXPECT_EQ(m_letters[0].mid(0, 5), QStringList({"L", "E", "V", "E", "L"}));
    // The result window has 15 letter labels, and those past the word's five stay empty.
    EXPECT_EQ(m_letters[0].mid(5), QStringList(10, QString()));
    EXPECT_EQ(m_game->lblChances->text(), QStringLiteral("13"));
}

TEST_F(HangmanGame, ThirteenMissesDrawTheWholeFigureAndLoseOnce)
{
    // Thirteen letters, none of which is in LEVEL.
    const QString wrong = QStringLiteral("ABCDFGHIJKMNO");
    for (const QChar letter : wrong)
        guess(letter);
    EXPECT_TRUE(m_game->Shape4->isElementVisible(13));
    // 0x1FFF sets the low 13 bits, one per miss, so element 13 is the last one drawn.
    EXPECT_EQ(m_game->Shape4->visibleMask(), 0x1FFF);
    EXPECT_EQ(m_game->lblChances->text(), QStringLiteral("0"));
    EXPECT_EQ(m_game->chancesLeft(), 0);
    ASSERT_EQ(m_shown, std::vector<QString> {QStringLiteral("HangmanfrmLostGame")});
    EXPECT_EQ(m_letters[0].join(QString()), QStringLiteral("LEVEL"));
    // the click follows each guess, the last one after the result window
    EXPECT_EQ(m_fakes.sound->played.size(), 13);
    EXPECT_TRUE(m_fakes.sound->played.last().endsWith(QStringLiteral("click.qelwav")));
}

TEST_F(HangmanGame, NoHidesTheBoardAndAnyLetterBringsTheResultBackUntilYesDealsAgain)
{
    m_game->show();
    m_answers = {HangmanResult::No};
    int presentedBeforeSound = -1;
    // The hook is set on every click. Its last value shows how many result windows had been
    // recorded when the final click played.
    m_fakes.sound->onPlay = [&] { presentedBeforeSound = int(m_shown.size()); };
    for (const QChar letter : QStringLiteral("LEV"))
        guess(letter);
    // One window had been presented before V's click played, so the click follows the result
    // window.
    EXPECT_EQ(presentedBeforeSound, 1);
    // Answering No hides the game window.
    EXPECT_FALSE(m_game->isVisible());

    m_game->show();
    m_answers = {HangmanResult::Yes};
    // Z is not in LEVEL, but after the game has ended any letter brings the result window back,
    // here the won window.
    guess(u'Z');
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(m_shown[1], QStringLiteral("HangmanfrmWonGame"));
    EXPECT_TRUE(m_game->isVisible());
    EXPECT_EQ(m_game->state().strWord, QStringLiteral("KITE"));
    EXPECT_EQ(board(), QStringLiteral("____"));
    EXPECT_EQ(m_game->lblChances->text(), QStringLiteral("13"));
    EXPECT_EQ(m_game->Shape4->visibleMask(), 0);
    // The new deal shows every letter button again, including those pressed in the last game.
    for (auto *button : m_game->cmdLetter)
        EXPECT_TRUE(button->isVisibleTo(m_game.get()));
}

TEST_F(HangmanGame, TheChancesAreCountedNotReadBackFromTheirLabel)
{
    // whatever the label shows, a miss takes one of the chances the game holds
    m_game->lblChances->setText(QStringLiteral("not a number"));
    guess(u'A');
    // Chances is 13, so one miss leaves 12. The label is rewritten from the count instead of being
    // parsed.
    EXPECT_EQ(m_game->chancesLeft(), HangmanfrmGame::Chances - 1);
    EXPECT_EQ(m_game->lblChances->text(), QStringLiteral("12"));
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(HangmanGame, TheLetterHandlerReturnsWhileTheResultWindowWaitsAndTheBoardWaitsWithIt)
{
    for (const QChar letter : QStringLiteral("LE"))
        guess(letter);
    // The click is made directly instead of through guess, so the result window stays unanswered.
    m_game->cmdLetter[size_t(u'V' - u'A')]->click();
    // the handler has returned; the result window is up and waits for its answer
    HangmanResult *result = openResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->objectName(), QStringLiteral("HangmanfrmWonGame"));
    // Only the clicks for L and E have played; V's click waits until the window is answered.
    EXPECT_EQ(m_fakes.sound->played.size(), 2);
    // a letter pressed meanwhile changes nothing
    m_game->cmdLetter[size_t(u'Z' - u'A')]->click();
    // Z's button stays shown, so this press was not taken as a guess.
    EXPECT_TRUE(m_game->cmdLetter[size_t(u'Z' - u'A')]->isVisibleTo(m_game.get()));
    EXPECT_EQ(m_game->findChildren<HangmanResult *>().size(), 1);
    // the answer deals the next game, and the last letter's click follows it
    m_game->setWordForTesting(QStringLiteral("KITE"));
    emit result->cmdYes->Click();
    EXPECT_EQ(m_game->state().strWord, QStringLiteral("KITE"));
    // V's delayed click is the third one played.
    EXPECT_EQ(m_fakes.sound->played.size(), 3);
}

TEST_F(HangmanGame, AFifteenLetterWordUsesEveryLabel)
{
    // NewInit deals again with the word just set, so all 15 labels of the board are in use.
    m_game->setWordForTesting(QStringLiteral("ABCDEFGHIJKLMNO"));
    m_game->NewInit();
    EXPECT_EQ(board(), QString(15, u'_'));
    for (const QChar letter : QStringLiteral("ABCDEFGHIJKLMNO"))
        guess(letter);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_letters[0].join(QString()), QStringLiteral("ABCDEFGHIJKLMNO"));
}

TEST_F(HangmanGame, ANoWordListShowsAMessageAndDisablesTheLetters)
{
    // The list is removed before a new game is built, so the word draw fails while the game is
    // being built.
    QFile::remove(m_folder.filePath(QStringLiteral("hang.qelapp")));
    makeGame();
    // The failure is reported through the fake message service exactly once.
    ASSERT_EQ(m_fakes.messages->shown.size(), 1u);
    for (auto *button : m_game->cmdLetter)
        EXPECT_FALSE(button->isEnabled());
    guess(u'A');
    EXPECT_TRUE(m_shown.empty());
    // The game does not create the word list it looked for.
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("hang.qelapp"))));
}

TEST(HangmanResultWindows, OnlyTheirButtonsCloseThem)
{
    HangmanfrmLostGame lost({"C", "A", "T"});
    EXPECT_EQ(lost.windowTitle(), QStringLiteral("Game Over"));
    // Without the close hint the title bar has no close button. reject leaves the window shown, so
    // only cmdYes or cmdNo close it.
    EXPECT_FALSE(lost.windowFlags() & Qt::WindowCloseButtonHint);
    lost.show();
    lost.reject();
    EXPECT_TRUE(lost.isVisible());
    // lblWas counts from 1, so slot 3 holds the third letter, and slot 4, past the word, is empty.
    EXPECT_EQ(lost.lblWas[3]->text(), QStringLiteral("T"));
    EXPECT_EQ(lost.lblWas[4]->text(), QString());
    emit lost.cmdYes->Click();
    EXPECT_FALSE(lost.isVisible());
    // cmdYes hides the window with the result Yes; cmdNo on the won window gives No.
    EXPECT_EQ(lost.result(), HangmanResult::Yes);

    HangmanfrmWonGame won({"C"});
    EXPECT_EQ(won.windowTitle(), QStringLiteral("Winner"));
    won.show();
    emit won.cmdNo->Click();
    EXPECT_EQ(won.result(), HangmanResult::No);
}

TEST(HangmanDrawing, DrawsAnElementOnlyWhenItIsVisible)
{
    // one pixel on each element, in window pixels
    const QPoint onElement[] = {{100, 280}, {48, 200}, {100, 64}, {128, 75}, {128, 88}, {128, 190},
                                {112, 248}, {144, 248}, {108, 184}, {148, 184}, {116, 104}, {140, 104},
                                {128, 136}};
    for (int element = 1; element <= HangmanDrawing::ElementCount; ++element) {
        SCOPED_TRACE(element);
        HangmanDrawing drawing;
        drawing.setElementVisible(element, true);
        const QImage shown = drawing.grab().toImage();
        drawing.hideAllElements();
        const QImage hidden = drawing.grab().toImage();
        // The points are in the coordinates of the window holding the drawing. Subtracting
        // drawing.pos() turns them into the drawing's own pixels.
        const QPoint at = onElement[element - 1] - drawing.pos();
        // The pixel must be dark (gray below 128) while the element is visible and light after
        // hideAllElements. This proves each element covers its point only while it is visible.
        EXPECT_LT(qGray(shown.pixel(at)), 128);
        EXPECT_GT(qGray(hidden.pixel(at)), 128);
    }
}
