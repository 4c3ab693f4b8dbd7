/*
 * Builds the game's two result dialogs on a shared base. HangmanResult makes the fixed, modal
 * window from a Layout in twips, lays out fifteen letter labels and the Yes and No buttons, and
 * the lost and won windows add their own texts through label(). Each button ends the dialog with
 * its Answer, so exec() returns 1 for Yes and 2 for No.
 */
#include "translator/learning/HangmanResults.h"

#include "controls/qelButton/qelButton.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/PropertyBag.h"
#include "translator/learning/LearningWindow.h"

#include <QLabel>
#include <QStyle>

namespace translator {

namespace {

// Letters are 255 twips wide but placed 240 apart, so neighbours overlap by 15 twips.
constexpr int LetterTwips = 255;
constexpr int LetterStepTwips = 240;

qelButton *resultButton(QWidget *parent, const char *name, const QString &caption, const qel::TwipsRect &place)
{
    auto *button = qel::placedControl<qelButton>(parent, QString::fromLatin1(name), place);
    button->ReadProperties(qel::PropertyBag {
        {"Style", 8},
        {"Caption", caption},
        {"Font", QFont(QStringLiteral("Arial"), 8.25)},
    });
    return button;
}

} // namespace

HangmanResult::HangmanResult(const Layout &layout, const QStringList &letters, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(layout.name));
    setWindowTitle(QString::fromLatin1(layout.caption));
    // fixed single border, no control box
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The size is converted from twips and fixed, so the window cannot be resized.
    setFixedSize(qel::twipsToPixels(layout.widthTwips), qel::twipsToPixels(layout.heightTwips));
    setBackColor(this, LearningBackColor);
    setModal(true);

    // Labels are numbered from 1 so that lblWas[i] holds letter i; letters.value gives an empty
    // string past the list's end, so a short word leaves the later labels blank, and letters after
    // the fifteenth are never shown.
    for (int i = 1; i <= LetterCount; ++i) {
        auto *was = new QLabel(this);
        was->setObjectName(qel::arrayName(QStringLiteral("lblWas"), i));
        // For example, letter 3 of the lost window sits at 720 + 240 * 2 = 1200 twips from the
        // left.
        qel::placeTwips(was, {layout.lettersLeft + LetterStepTwips * (i - 1), layout.lettersTop, LetterTwips,
                              LetterTwips});
        was->setFont(QFont(QStringLiteral("MS Sans Serif"), 9.75));
        was->setAlignment(Qt::AlignCenter);
        // Plain text, so a letter is shown as it is and never read as rich text.
        was->setTextFormat(Qt::PlainText);
        was->setText(letters.value(i - 1));
        lblWas[size_t(i)] = was;
    }

    // The buttons sit 1000 twips above the bottom edge: at 2405 for the lost window's 3405-twip
    // height.
    const int buttonTop = layout.heightTwips - 1000;
    // Both buttons are 1200 wide and sit 1500 left and 300 right of the centre, leaving a 600-twip
    // gap; in the 4440-wide lost window that puts them at 720 and 2520.
    cmdYes = resultButton(this, "cmdYes", QStringLiteral("Yes !"), {layout.widthTwips / 2 - 1500, buttonTop, 1200, 400});
    cmdNo = resultButton(this, "cmdNo", QStringLiteral("No"), {layout.widthTwips / 2 + 300, buttonTop, 1200, 400});
    // done() closes the dialog and makes the Answer exec()'s return value.
    connect(cmdYes, &qelButton::Click, this, [this] { done(Yes); });
    connect(cmdNo, &qelButton::Click, this, [this] { done(No); });
}

QLabel *HangmanResult::label(const char *name, const QString &text, const QRect &twips, double points,
                             Qt::Alignment align)
{
    auto *result = new QLabel(text, this);
    result->setObjectName(QString::fromLatin1(name));
    qel::placeTwips(result, {twips.x(), twips.y(), twips.width(), twips.height()});
    result->setFont(QFont(QStringLiteral("MS Sans Serif"), points));
    // Vertical centring is always added to the horizontal alignment the caller gives.
    result->setAlignment(align | Qt::AlignVCenter);
    return result;
}

HangmanfrmLostGame::HangmanfrmLostGame(const QStringList &letters, QWidget *parent)
    : HangmanResult({"HangmanfrmLostGame", "Game Over", 4440, 3405, 720, 1560}, letters, parent)
{
    // The warning icon comes from the current style.
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    label("lblLost1", QStringLiteral("Sorry, You Lost !"), {120, 240, 4200, 480}, 18, Qt::AlignHCenter);
    label("lblWordWas", QStringLiteral("The word was:"), {240, 1080, 2000, 300}, 8.25, Qt::AlignLeft);
    label("lblLost2", QStringLiteral("Would you like to try again?"), {120, 1920, 4200, 300}, 8.25, Qt::AlignHCenter);
}

HangmanfrmWonGame::HangmanfrmWonGame(const QStringList &letters, QWidget *parent)
    : HangmanResult({"HangmanfrmWonGame", "Winner", 5310, 3930, 120, 600}, letters, parent)
{
    label("lblWon1", QStringLiteral("Congratulations!"), {120, 960, 5000, 480}, 18, Qt::AlignHCenter);
    label("lblWon2", QStringLiteral("You Win!"), {120, 1560, 5000, 400}, 13.5, Qt::AlignHCenter);
    label("lblWon3", QStringLiteral("Would you like to play again?"), {120, 2160, 5000, 300}, 8.25, Qt::AlignHCenter);
}

} // namespace translator
