#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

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

    // Shows a result window modally and returns its answer; tests replace it.
    using ResultPresenter = std::function<int(HangmanResult &)>;

    HangmanfrmGame(Services &services, QWidget *owner = nullptr, const QString &wordList = QStringLiteral("hang.qelapp"),
                   const QString &clickSound = QStringLiteral("click.qelwav"));

    void NewInit();
    void CheckGuess();

    void setResultPresenter(ResultPresenter presenter) { m_present = std::move(presenter); }
    const HangmanState &state() const { return m_state; }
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
    // Shows the result window; true when the game window went on to a new game or was hidden.
    void showResult(bool won);

    Services &m_services;
    QString m_wordList;
    QString m_clickSound;
    QString m_fixedWord;
    HangmanState m_state;
    ResultPresenter m_present;
};

} // namespace translator
