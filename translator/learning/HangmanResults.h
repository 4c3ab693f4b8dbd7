#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QLabel;
class qelButton;

namespace translator {

// A result window of the game: the word in letter labels, "Yes !" for a new game, "No" to leave.
// It has no close box, and Esc does not close it: only its two buttons do.
class HangmanResult : public QDialog
{
    Q_OBJECT

public:
    enum Answer { Yes = 1, No = 2 };
    static constexpr int LetterCount = 15;

    qelButton *cmdYes = nullptr;
    qelButton *cmdNo = nullptr;
    // index 1 to 15; slot 0 is unused
    std::array<QLabel *, LetterCount + 1> lblWas {};

    void reject() override { }

protected:
    struct Layout
    {
        const char *name;
        const char *caption;
        int widthTwips;
        int heightTwips;
        int lettersLeft;
        int lettersTop;
    };
    HangmanResult(const Layout &layout, const QStringList &letters, QWidget *parent);
    QLabel *label(const char *name, const QString &text, const QRect &twips, double points, Qt::Alignment align);
};

class HangmanfrmLostGame final : public HangmanResult
{
    Q_OBJECT
public:
    explicit HangmanfrmLostGame(const QStringList &letters, QWidget *parent = nullptr);
};

class HangmanfrmWonGame final : public HangmanResult
{
    Q_OBJECT
public:
    explicit HangmanfrmWonGame(const QStringList &letters, QWidget *parent = nullptr);
};

} // namespace translator
