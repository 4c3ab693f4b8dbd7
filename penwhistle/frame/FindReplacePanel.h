#pragma once

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace penwhistle {

// The indices of the find panel's option boxes.
namespace FindOption {
constexpr int WholeWord = 0;
constexpr int CaseSensitive = 1;
constexpr int Incremental = 2;
constexpr int WrapAround = 3;
constexpr int ReplaceFormatting = 4;
constexpr int Count = 5;
} // namespace FindOption

// The find and replace strip along the bottom of the frame: the find and replace boxes with their buttons, the
// five option boxes and the two count labels. It only holds its controls; FindCommands runs what they do.
class FindReplacePanel final : public QWidget
{
    Q_OBJECT

public:
    explicit FindReplacePanel(QWidget *parent);

    QFrame *lnFindReplace = nullptr;
    std::array<QLabel *, 2> lblFindReplace {};
    QLabel *imgFind = nullptr;
    QLabel *imgReplace = nullptr;
    QLineEdit *txtFind = nullptr;
    QLineEdit *txtReplace = nullptr;
    QPushButton *cmdFindPrev = nullptr;
    QPushButton *cmdFindNext = nullptr;
    QPushButton *cmdSpecial = nullptr;
    QPushButton *cmdReplace = nullptr;
    QPushButton *cmdReplaceAll = nullptr;
    QPushButton *cmdSimpleReplace = nullptr;
    std::array<QCheckBox *, FindOption::Count> chkOptions {};

    bool option(int index) const;
    // The controls in the order the keyboard goes through them: the find box and its buttons, the replace box and
    // its buttons, then the option boxes as they read.
    std::vector<QWidget *> keyOrder() const;
    // The separator along the top runs across the whole screen while the panel shows.
    void pctFindReplace_Paint();

signals:
    void DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void createControls();
    void fitOptionCaptions();
};

} // namespace penwhistle
