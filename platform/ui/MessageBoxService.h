/*
 * Declares the message request with its button, icon and result kinds, a base service that
 * supplies the title, and the Qt service that shows the box.
 */
#pragma once

#include <QString>

class QWidget;

namespace qel {

enum class MsgButtons { OkOnly, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
// Results are numbered from 1 in this order: Ok is 1, Cancel 2, and so on up to No at 7.
enum class MsgResult { Ok = 1, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest
{
    QString prompt;
    MsgButtons buttons = MsgButtons::OkOnly;
    MsgIcon icon = MsgIcon::None;
    QString title;

    // Two requests are equal only when prompt, buttons, icon and title all match.
    bool operator==(const MessageRequest &) const = default;
};

// A modal message box, as the programs ask one. A box without its own title shows the program's title.
class MessageBoxService
{
public:
    explicit MessageBoxService(QString applicationTitle);
    virtual ~MessageBoxService() = default;

    MsgResult MsgBox(const QString &prompt, MsgButtons buttons = MsgButtons::OkOnly, MsgIcon icon = MsgIcon::None,
                     const QString &title = {});

    const QString &applicationTitle() const { return m_applicationTitle; }

protected:
    virtual MsgResult present(const MessageRequest &request) = 0;

private:
    QString m_applicationTitle;
};

// The desktop's message box.
class QtMessageBoxService final : public MessageBoxService
{
public:
    explicit QtMessageBoxService(QString applicationTitle, QWidget *parent = nullptr);

protected:
    MsgResult present(const MessageRequest &request) override;

private:
    QWidget *m_parent = nullptr;
};

} // namespace qel
