#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace qel {

// The system's input box: a prompt, a title and a default answer; nothing when the user cancels.
class InputBoxService
{
public:
    virtual ~InputBoxService() = default;
    virtual std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
};

class QtInputBoxService final : public InputBoxService
{
public:
    explicit QtInputBoxService(QWidget *owner = nullptr);
    void setOwner(QWidget *owner) { m_owner = owner; }
    std::optional<QString> InputBox(const QString &prompt, const QString &title, const QString &defaultText) override;

private:
    QWidget *m_owner;
};

} // namespace qel
