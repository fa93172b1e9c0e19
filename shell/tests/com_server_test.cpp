#include "shell/main/com_server.h"

#include "nls/messages/message_table.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers as the recording port does; as the box closes it tells of the last window closing
// again, as Qt does for a box that is a window of its own (a few boxes deep at most, should each
// close bring up another).
class TClosingBoxPort : public TRecordingMessagePort {
public:
    TModalResult ShowMessage(const TMessageRequest& request) override
    {
        const TModalResult answer = TRecordingMessagePort::ShowMessage(request);
        if (BoxClosed && Requests.size() < 3)
            BoxClosed();
        return answer;
    }

    std::function<void()> BoxClosed;
};

} // namespace

// The main window has closed: with clients left the user is asked once, in a box of its own,
// whether to end; Yes ends the program, No lets it end with its last client; without clients it
// ends unasked. The question's box closing tells of the last window closing too: it asks nothing
// again and ends nothing.
TEST(LastWindowClosedTest, TheUserIsAskedOnceAboutTheClientsLeft)
{
    struct TRow {
        int Clients;
        TModalResult Answer;
        int Quit;
        int Deferred;
    };
    const TRow rows[] = {
        { 0, TModalResult::mrNone, 1, 0 },
        { 2, TModalResult::mrYes, 1, 0 },
        { 2, TModalResult::mrNo, 0, 1 },
    };
    for (const TRow& row : rows) {
        TClosingBoxPort messages;
        int quit = 0, deferred = 0;
        TComServer::TServing serving;
        serving.ClientCount = [&row] { return row.Clients; };
        serving.EndWithLastClient = [&deferred] { ++deferred; };
        TComServer::SetServing(std::move(serving));
        const auto closed = [&quit] { TComServer::LastWindowClosed([&quit] { ++quit; }); };
        messages.BoxClosed = closed;
        if (row.Answer != TModalResult::mrNone)
            messages.Answers.push_back(row.Answer);
        closed();
        const std::string clients = std::to_string(row.Clients) + " clients";
        ASSERT_EQ(messages.Requests.size(), row.Clients > 0 ? 1u : 0u) << clients;
        if (row.Clients > 0) {
            const TMessageRequest& question = messages.Requests[0];
            EXPECT_EQ(question.Text,
                FormatMessageText(TMessageKey::QUERY_END_WITH_AUTOMATION_CLIENTS, { row.Clients }));
            EXPECT_EQ(question.Kind, TMessageKind::Warning);
            EXPECT_EQ(question.Buttons, unsigned(mbYes | mbNo));
            EXPECT_EQ(question.DefaultResult, TModalResult::mrNo);
            EXPECT_TRUE(question.OwnWindow) << "the window it would belong to has gone";
        }
        EXPECT_EQ(quit, row.Quit) << clients;
        EXPECT_EQ(deferred, row.Deferred) << clients;
        TComServer::SetServing({});
    }
}
