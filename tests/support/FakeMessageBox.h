#pragma once

#include "platform/ui/MessageBoxService.h"

#include <deque>
#include <vector>

namespace qel::test {

// Records every box asked for and answers from a script (Ok, or the first button, when the script is empty).
class FakeMessageBox final : public MessageBoxService
{
public:
    explicit FakeMessageBox(QString applicationTitle)
        : MessageBoxService(std::move(applicationTitle))
    {
    }

    std::vector<MessageRequest> shown;
    std::deque<MsgResult> answers;

protected:
    MsgResult present(const MessageRequest &request) override;
};

} // namespace qel::test
