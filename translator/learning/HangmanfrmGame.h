#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace translator {

class HangmanDrawing;
class HangmanResult;
struct Services;

// The state of one game.
struct HangmanState
{
    QString strWord;
    int lngWordLength = 0;
    QStringList strLetters; // strLetters[i - 1] is letter i
    QString strGuess;
    int intLettersFound = 0;
    int intMisses = 0;
    bool bFound = false;
    qint64 lngWordId = 0;
};

// The word-guessing game: 26 letter buttons, the word's blanks, the chances left and the gallows figure.
class HangmanfrmGame final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LetterButtons = 26;
    static constexpr int WordLetters = 15;
    static constexpr int Chances = 13;

    HangmanfrmGame(Services &services, QWidget *owner = nullptr, const QString &wordList = QStringLiteral("hang.qelapp"),
                   const QString &clickSound = QStringLiteral("click.qelwav"));

    void NewInit();
    void CheckGuess();

    const HangmanState &state() const { return m_state; }
    int chancesLeft() const { return m_chancesLeft; }
    // Plays the next games with this word (tests).
    void setWordForTesting(const QString &word) { m_fixedWord = word; }

    std::array<QPushButton *, LetterButtons> cmdLetter {};
    std::array<QLabel *, WordLetters + 1> lblWord {}; // index 1 to 15
    QLabel *lblChancesLabel = nullptr;
    QLabel *lblChances = nullptr;
    HangmanDrawing *Shape4 = nullptr;

private:
    void createControls();
    void connectHandlers();
    void Form_Load();
    void cmdLetter_Click(int Index);
    void SelectRandomWord();
    // Shows the result window over the game, which waits for its answer.
    void showResult(bool won);
    // The result window's answer: a new game, or the game window hidden.
    void resultClosed(int answer);
    void playClick();

    Services &m_services;
    QString m_wordList;
    QString m_clickSound;
    QString m_fixedWord;
    HangmanState m_state;
    int m_chancesLeft = Chances;
    QPointer<HangmanResult> m_result;
    // a letter's click waits while the result window it opened is up
    bool m_clickAfterResult = false;
};

} // namespace translator
