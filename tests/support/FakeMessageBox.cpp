/*
 * Records each request in shown, then answers with the next scripted result taken from the front
 * of answers; once the script runs out, yes/no boxes get Yes, abort/retry/ignore Abort,
 * retry/cancel Retry and all others Ok.
 */
#include "tests/support/FakeMessageBox.h"

namespace qel::test {

MsgResult FakeMessageBox::present(const MessageRequest &request)
{
    shown.push_back(request);
    if (!answers.empty()) {
        const MsgResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
    switch (request.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    default:
        return MsgResult::Ok;
    }
}

} // namespace qel::test
