/*
 * Shows the program's message boxes in one of two ways. The platform's system box is used when the
 * "UseSystemMsgBox" preference is not "0" and a systemBox service exists; otherwise the program's
 * own box is shown through the ownBox presenter. Texts and captions may be string numbers and are
 * resolved through the string table first. The free functions plan the system box and map its
 * answer back to the own box's numbering of 1 to 3. Notices go to the frame's status line or,
 * failing that, to an OK-only box.
 */
#include "penwhistle/core/MessageBoxes.h"

#include "penwhistle/core/FileHelpers.h"
#include "penwhistle/core/modMain.h"
#include "platform/core/AppPaths.h"

#include <QDir>
#include <QFileInfo>

namespace penwhistle {

namespace {

QString truth(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Styles are matched exactly, so Exclamation (48) and any style with extra bits fall to the alert
// picture.
int iconIndexForStyle(int style)
{
    switch (style) {
    case MsgStyle::Error:
        return MsgIconIndex::Error;
    case MsgStyle::Question:
        return MsgIconIndex::Question;
    case MsgStyle::Information:
        return MsgIconIndex::Information;
    default:
        return MsgIconIndex::Alert;
    }
}

SystemBoxPlan planSystemBox(const QString &message, const QString &info, int style, const QString &caption3,
    const QString &caption2, const QString &caption1)
{
    SystemBoxPlan plan;
    // Message and info always share one prompt joined by CR LF, so an empty info still leaves a
    // trailing line break.
    plan.prompt = message + QStringLiteral("\r\n") + info;
    const bool has1 = !caption1.isEmpty();
    const bool has2 = !caption2.isEmpty();
    const bool has3 = !caption3.isEmpty();
    // The button set depends only on which captions are given: caption1 and caption2 give Yes/No,
    // and all three give Yes/No/Cancel. Anything else, such as caption2 without caption1, gives OK
    // only. The caption texts themselves never reach the system box.
    if (has1 && has2 && has3)
        plan.buttons = qel::MsgButtons::YesNoCancel;
    else if (has1 && has2)
        plan.buttons = qel::MsgButtons::YesNo;
    else
        plan.buttons = qel::MsgButtons::OkOnly;
    switch (style) {
    case MsgStyle::Error:
        plan.icon = qel::MsgIcon::Critical;
        break;
    case MsgStyle::Question:
        plan.icon = qel::MsgIcon::Question;
        break;
    case MsgStyle::Exclamation:
        plan.icon = qel::MsgIcon::Exclamation;
        break;
    case MsgStyle::Information:
        plan.icon = qel::MsgIcon::Information;
        break;
    // Any other style leaves the icon at None.
    default:
        break;
    }
    return plan;
}

int systemBoxResult(qel::MsgButtons buttons, qel::MsgResult answer)
{
    switch (answer) {
    case qel::MsgResult::Ok:
    case qel::MsgResult::Yes:
        return 1;
    case qel::MsgResult::No:
        // In the three-button box No gives 3 and Cancel gives 2, so caption3 stands for No and
        // caption2 for Cancel.
        return buttons == qel::MsgButtons::YesNoCancel ? 3 : 2;
    // Any other answer counts as the second button.
    default:
        return 2;
    }
}

MessageBoxes::MessageBoxes(modMain &core)
    : m_core(core)
{
}

int MessageBoxes::ShowMsgBox(const QString &message, const QString &info, int style, const QString &caption3,
    const QString &caption2, const QString &caption1, int defaultButton)
{
    const StringTable &strings = m_core.strings();
    // Any value but "0" selects the system box. Without a systemBox service the own box is used
    // whatever the preference says. The system path leaves g.iDialogResult untouched.
    if (m_core.prefs().get(QStringLiteral("UseSystemMsgBox"), QStringLiteral("0")) != QLatin1String("0")
        && m_core.services().systemBox) {
        const SystemBoxPlan plan = planSystemBox(strings.resolve(message), strings.resolve(info), style,
            strings.resolve(caption3), strings.resolve(caption2), strings.resolve(caption1));
        const qel::MsgResult answer = m_core.services().systemBox->MsgBox(plan.prompt, plan.buttons, plan.icon);
        return systemBoxResult(plan.buttons, answer);
    }

    OwnBoxContent content;
    content.icons = LoadMsgBoxIcons();
    // Captions are stored right to left: index 0 holds caption1, the rightmost button.
    content.captions = {strings.resolve(caption1), strings.resolve(caption2), strings.resolve(caption3)};
    content.iconIndex = iconIndexForStyle(style);
    content.message = strings.resolve(message);
    content.info = strings.resolve(info);
    // A defaultButton of 1 to 3 picks that button; 0 or any other value falls back to the first.
    // For example, 3 gives index 2, the left button.
    content.defaultIndex = (defaultButton >= 1 && defaultButton <= 3) ? defaultButton - 1 : 0;

    // a box closed without a button must never report the previous box's answer
    m_core.g.iDialogResult = 0;
    // Without a presenter the call answers 0, as if the box were closed, and iDialogResult stays
    // 0.
    if (!m_core.services().ownBox)
        return 0;
    const int result = m_core.services().ownBox->present(content);
    m_core.g.iDialogResult = static_cast<std::int16_t>(result);
    return result;
}

std::array<QPixmap, 4> MessageBoxes::LoadMsgBoxIcons()
{
    // get on a missing key appends it to the store with the default given here.
    const QString dir = m_core.prefs().get(QStringLiteral("IconDir"), QStringLiteral("icons"));
    const QString ext = m_core.prefs().get(QStringLiteral("IconExt"), QStringLiteral("gif"));
    const QString names[] = {QStringLiteral("alert"), QStringLiteral("error"), QStringLiteral("info")};
    // Slot 3, the question picture, is never loaded, so it stays null and the own box keeps its
    // built-in one.
    std::array<QPixmap, 4> icons;
    std::array<bool, 3> flags {};
    for (int i = 0; i < 3; ++i) {
        const QString path = qel::AppPaths::programPath(u'/' + dir + u'/' + names[i] + u'.' + ext);
        flags[i] = FileExists(path);
        if (!flags[i])
            continue;
        // the file may differ in case from the name asked for
        const QDir folder = QFileInfo(path).dir();
        // If no entry matches the file's name in any case, the slot stays null even though its
        // flag is true.
        for (const QString &entry : folder.entryList(QDir::Files)) {
            if (entry.compare(QFileInfo(path).fileName(), Qt::CaseInsensitive) == 0) {
                icons[i] = QPixmap(folder.filePath(entry));
                break;
            }
        }
    }
    // Records which pictures were found, e.g. "CustomMirvoIcons (True,False,True,icons.gif)".
    m_core.WriteLog(QStringLiteral("CustomMirvoIcons (") + truth(flags[0]) + u',' + truth(flags[1]) + u','
        + truth(flags[2]) + u',' + dir + u'.' + ext + u')');
    return icons;
}

void MessageBoxes::ShowNotice(const QString &text, FrameServices *frame)
{
    // statusShown is false when there is no frame, so a null frame always gets the box.
    const bool statusShown = frame && frame->pctStatusVisible();
    const QString statusBarFind = m_core.prefs().get(QStringLiteral("StatusBarFind"));
    // Only the exact value "1" sends notices to the status line.
    if (statusBarFind == QLatin1String("1") && statusShown) {
        frame->setLblSimple(QString());
        frame->setLblSimple(m_core.strings().resolve(text));
        // The frame's 3-second notice timer bounds how long the notice stays on the line.
        frame->startTmrTimer();
        return;
    }
    // The raw text is passed on because ShowMsgBox resolves string numbers itself. The box uses
    // Information style with a single &OK button.
    ShowMsgBox(text, QString(), MsgStyle::Information, QString(), QString(), QStringLiteral("&OK"), 0);
}

} // namespace penwhistle
