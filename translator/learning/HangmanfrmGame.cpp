/*
 * Runs one hangman game at a time in a fixed tool window. Its controls are 26 letter buttons, up
 * to 15 word blanks, a chances counter and a drawing. NewInit deals a game: it resets the board,
 * takes the test word or a random word from the word list, and shows one blank per letter. Each
 * letter click hides its button and runs CheckGuess, which reveals matches or counts a miss. A
 * complete word or no chances left opens a result window without blocking. Its answer, handled in
 * resultClosed, starts a new game or hides the window. While m_result is set, the letter clicks do
 * nothing.
 */
#include "translator/learning/HangmanfrmGame.h"

#include "platform/ui/FormLayout.h"
#include "translator/learning/HangmanDrawing.h"
#include "translator/learning/HangmanResults.h"
#include "translator/learning/LearningWindow.h"
#include "translator/learning/mdlWordSelect.h"
#include "translator/services/LearningServices.h"
#include "translator/services/Services.h"

#include <QLabel>
#include <QPushButton>

#include <utility>

namespace translator {

namespace {

constexpr int WidthTwips = 8460;
constexpr int HeightTwips = 4725;
// Button i sits in column i % 7 and row i / 7, so the 26 buttons fill four rows, the last holding
// 5. For 'J', i = 9: column 2 and row 1, so left = 3120 + 720 * 2 = 4560 and top = 2040.
constexpr int LettersPerRow = 7;
constexpr int LetterLeft = 3120;
constexpr int LetterStep = 720;
constexpr int LetterSize = 615;
constexpr int LetterTops[] = {1320, 2040, 2760, 3480};
// Blank i sits at WordLeft + 240 * (i - 1), so blank 15 starts at 3240 + 240 * 14 = 6600 twips.
constexpr int WordLeft = 3240;
constexpr int WordStep = 240;
constexpr int WordTop = 600;
constexpr int WordSize = 255;

// Creates a plain-text label as a child of parent, placed by its twips rectangle.
QLabel *label(QWidget *parent, const QString &name, const QString &text, const qel::TwipsRect &place)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(name);
    result->setTextFormat(Qt::PlainText);
    qel::placeTwips(result, place);
    return result;
}

} // namespace

// Controls must exist before their handlers are connected and before Form_Load, because NewInit
// shows, hides and fills them.
HangmanfrmGame::HangmanfrmGame(Services &services, QWidget *owner, const QString &wordList, const QString &clickSound)
    : QWidget(owner)
    , m_services(services)
    , m_wordList(wordList)
    , m_clickSound(clickSound)
{
    setObjectName(QStringLiteral("HangmanfrmGame"));
    setupToolWindow(this, QStringLiteral("Hangman"), WidthTwips, HeightTwips);
    createControls();
    connectHandlers();
    Form_Load();
}

void HangmanfrmGame::createControls()
{
    Shape4 = new HangmanDrawing(this);
    for (int i = 0; i < LetterButtons; ++i) {
        // The button's text becomes the guess string, and CheckGuess compares it exactly with each
        // letter of the word. A word letter therefore matches only when it equals one of these
        // uppercase letters.
        auto *button = new QPushButton(QString(QChar(u'A' + i)), this);
        button->setObjectName(qel::arrayName(QStringLiteral("cmdLetter"), i));
        qel::placeTwips(button, {LetterLeft + LetterStep * (i % LettersPerRow), LetterTops[i / LettersPerRow],
                                 LetterSize, LetterSize});
        cmdLetter[size_t(i)] = button;
    }
    const QFont letterFont(QStringLiteral("MS Sans Serif"), 9.75);
    // The blanks use indices 1 to 15. Entry 0 of lblWord stays null.
    for (int i = 1; i <= WordLetters; ++i) {
        auto *letter = label(this, qel::arrayName(QStringLiteral("lblWord"), i), QStringLiteral("_"),
                             {WordLeft + WordStep * (i - 1), WordTop, WordSize, WordSize});
        letter->setAlignment(Qt::AlignCenter);
        letter->setFont(letterFont);
        letter->hide();
        lblWord[size_t(i)] = letter;
    }
    lblChancesLabel = label(this, QStringLiteral("lblChancesLabel"), QStringLiteral("Chances Remaining:"),
                            {3240, 960, 1500, 255});
    lblChances = label(this, QStringLiteral("lblChances"), QString::number(Chances), {4800, 960, 400, 255});
    lblChances->setAlignment(Qt::AlignCenter);
    lblChances->setFont(letterFont);
    // the four gallows elements are visible at design
    for (int element = 1; element <= 4; ++element)
        Shape4->setElementVisible(element, true);
}

void HangmanfrmGame::connectHandlers()
{
    for (int i = 0; i < LetterButtons; ++i)
        connect(cmdLetter[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdLetter_Click(i); });
}

void HangmanfrmGame::Form_Load()
{
    // Without a random source no seed is set, and SelectRandomWord leaves the word empty unless a
    // test word is set.
    if (m_services.random)
        m_services.random->seedFromClock();
    NewInit();
}

void HangmanfrmGame::NewInit()
{
    for (auto *button : cmdLetter) {
        button->show();
        button->setEnabled(true);
    }
    Shape4->hideAllElements();
    // All 15 blanks are hidden first, so the blanks of a longer previous word do not linger.
    for (int i = 1; i <= WordLetters; ++i)
        lblWord[size_t(i)]->hide();
    m_chancesLeft = Chances;
    lblChances->setText(QString::number(m_chancesLeft));
    SelectRandomWord();
    m_state.lngWordLength = int(m_state.strWord.size());
    m_state.strLetters.clear();
    // Splits the word into one-character strings, so letter i is strLetters[i - 1], and shows
    // blank i for each of them.
    for (int i = 1; i <= m_state.lngWordLength; ++i) {
        m_state.strLetters.append(m_state.strWord.mid(i - 1, 1));
        lblWord[size_t(i)]->setText(QStringLiteral("_"));
        lblWord[size_t(i)]->show();
    }
    m_state.intLettersFound = 0;
    m_state.intMisses = 0;
    // An empty word comes from a failed pick or a missing random source.
    if (m_state.lngWordLength == 0) {
        // nothing to guess: say so and keep the letters from dealing an empty game
        for (auto *button : cmdLetter)
            button->setEnabled(false);
        m_services.messageBox->MsgBox(QStringLiteral("The word list \"hang.qelapp\" could not be read."),
                                      qel::MsgButtons::OkOnly, qel::MsgIcon::Exclamation);
    }
}

void HangmanfrmGame::SelectRandomWord()
{
    // A test word replaces the random pick for every game until it is cleared.
    if (!m_fixedWord.isEmpty()) {
        m_state.strWord = m_fixedWord;
        m_state.lngWordId = 0;
        return;
    }
    // Cleared first, so a failed pick leaves an empty word, and NewInit then disables the board.
    m_state.strWord.clear();
    m_state.lngWordId = 0;
    if (!m_services.random)
        return;
    // The namespace qualifier is needed because the unqualified name would find this member
    // function, not the free word picker.
    if (const auto picked = translator::SelectRandomWord(m_wordList, *m_services.random)) {
        m_state.strWord = picked->Word;
        m_state.lngWordId = picked->WordId;
    }
}

void HangmanfrmGame::cmdLetter_Click(int Index)
{
    // while a result window is up the board waits for its answer
    if (m_state.lngWordLength == 0 || m_result)
        return;
    // A game that has already ended, for example after the result window was closed without a Yes
    // or No answer, shows its result again instead of taking a guess.
    if (m_chancesLeft == 0) {
        showResult(false);
        return;
    }
    if (m_state.intLettersFound == m_state.lngWordLength) {
        showResult(true);
        return;
    }
    QPushButton *button = cmdLetter[size_t(Index)];
    m_state.strGuess = button->text();
    // Hiding the button keeps the same letter from being guessed twice in one game.
    button->hide();
    CheckGuess();
    // the click follows the check, so after a last guess it sounds once the result window has closed
    if (m_result)
        m_clickAfterResult = true;
    else
        playClick();
}

void HangmanfrmGame::playClick()
{
    if (m_services.sound)
        m_services.sound->playAsync(m_clickSound);
}

// Every position that matches reveals its letter and adds one to the found count, so guessing "L"
// in "LEVEL" adds 2. Reaching the word length ends the game at once, before a miss could be
// counted. A miss takes one chance and shows drawing element number intMisses, so the first miss
// shows element 1.
void HangmanfrmGame::CheckGuess()
{
    m_state.bFound = false;
    for (int i = 1; i <= m_state.lngWordLength; ++i) {
        if (m_state.strLetters.at(i - 1) != m_state.strGuess)
            continue;
        lblWord[size_t(i)]->setText(m_state.strGuess);
        m_state.bFound = true;
        ++m_state.intLettersFound;
        if (m_state.intLettersFound == m_state.lngWordLength) {
            showResult(true);
            return;
        }
    }
    if (m_state.bFound)
        return;
    --m_chancesLeft;
    lblChances->setText(QString::number(m_chancesLeft));
    ++m_state.intMisses;
    Shape4->setElementVisible(m_state.intMisses, true);
    if (m_chancesLeft == 0)
        showResult(false);
}

// The window is a child of the game and deletes itself when closed. m_result is a QPointer, so it
// also becomes null if the window is destroyed. open() returns at once.
void HangmanfrmGame::showResult(bool won)
{
    HangmanResult *result = won ? static_cast<HangmanResult *>(new HangmanfrmWonGame(m_state.strLetters, this))
                                : new HangmanfrmLostGame(m_state.strLetters, this);
    result->setAttribute(Qt::WA_DeleteOnClose);
    connect(result, &QDialog::finished, this, &HangmanfrmGame::resultClosed);
    m_result = result;
    // modal to the game window only; the answer arrives in resultClosed, never inside the letter's handler
    result->open();
}

// m_result is cleared before NewInit, so the new game takes clicks. Any other answer leaves the
// ended board as it is.
void HangmanfrmGame::resultClosed(int answer)
{
    m_result = nullptr;
    if (answer == HangmanResult::Yes)
        NewInit();
    else if (answer == HangmanResult::No)
        hide();
    if (std::exchange(m_clickAfterResult, false))
        playClick();
}

} // namespace translator
