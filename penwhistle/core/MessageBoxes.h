#pragma once

#include "platform/ui/MessageBoxService.h"

#include <QPixmap>
#include <QString>
#include <array>
#include <functional>

namespace penwhistle {

class FrameServices;
class modMain;

// Icon kinds of the style argument.
namespace MsgStyle {
constexpr int Error = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
} // namespace MsgStyle

// Pictures of the own box: 0 alert, 1 error, 2 information, 3 question.
// The answers of ShowMsgBox: the button pressed, counted from the first (rightmost) one.
constexpr int ResultFirst = 1;
constexpr int ResultSecond = 2;
constexpr int ResultThird = 3;

namespace MsgIconIndex {
constexpr int Alert = 0;
constexpr int Error = 1;
constexpr int Information = 2;
constexpr int Question = 3;
} // namespace MsgIconIndex

int iconIndexForStyle(int style);

// What the own box shows, texts already resolved. captions[i] belongs to cmdButton(i): 0 the right-most
// (caption1, result 1), 1 the middle one (caption2), 2 the left one (caption3); an empty caption hides its button.
struct OwnBoxContent
{
    QString message;
    QString info;
    std::array<QString, 3> captions;
    int iconIndex = MsgIconIndex::Alert;
    std::array<QPixmap, 4> icons; // a null picture keeps the built-in one
    int defaultIndex = 0;
};

// Shows the own box and returns the number of the button pressed (index + 1), or 0 when it was closed without a
// button. Tests script the answers.
class IMsgBoxPresenter
{
public:
    virtual ~IMsgBoxPresenter() = default;
    virtual int present(const OwnBoxContent &content) = 0;
};

// The system box's buttons, icon and prompt for a request (texts already resolved).
struct SystemBoxPlan
{
    QString prompt;
    qel::MsgButtons buttons = qel::MsgButtons::OkOnly;
    qel::MsgIcon icon = qel::MsgIcon::None;
};
SystemBoxPlan planSystemBox(const QString &message, const QString &info, int style, const QString &caption3,
    const QString &caption2, const QString &caption1);
// OK and Yes give 1; No 2 in the two-button box and 3 in the three-button box; Cancel (or closing) 2.
int systemBoxResult(qel::MsgButtons buttons, qel::MsgResult answer);

// The message box, its icons and the short notices.
class MessageBoxes
{
public:
    explicit MessageBoxes(modMain &core);

    int ShowMsgBox(const QString &message, const QString &info, int style, const QString &caption3,
        const QString &caption2, const QString &caption1, int defaultButton);
    // Loads the icon set's alert, error and info pictures; returns the four pictures of the own box.
    std::array<QPixmap, 4> LoadMsgBoxIcons();
    // A notice: on the frame's status line for a few seconds where the preferences put notices there and the frame
    // shows the line, else in a box.
    void ShowNotice(const QString &text, FrameServices *frame);

private:
    modMain &m_core;
};

} // namespace penwhistle
