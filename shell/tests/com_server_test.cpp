#include "shell/main/com_server.h"

#include "nls/messages/message_table.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

namespace {

// A program serving `clients` clients, its window just closed.
class LastWindowClosedTest : public ::testing::Test {
protected:
    void Serve(int clients)
    {
        TComServer::TServing serving;
        serving.ClientCount = [clients] { return clients; };
        serving.EndWithLastClient = [this] { ++Deferred; };
        TComServer::SetServing(std::move(serving));
    }
    void TearDown() override { TComServer::SetServing({}); }

    void Close()
    {
        TComServer::LastWindowClosed([this] { ++Quit; });
    }

    TRecordingMessagePort Messages;
    int Quit = 0;
    int Deferred = 0;
};

} // namespace

TEST_F(LastWindowClosedTest, WithoutClientsTheProgramEndsWithoutAQuestion)
{
    Serve(0);
    Close();
    EXPECT_EQ(Quit, 1);
    EXPECT_TRUE(Messages.Requests.empty());
    TComServer::SetServing({});
    Close();
    EXPECT_EQ(Quit, 2) << "nothing served at all";
}

TEST_F(LastWindowClosedTest, WithClientsTheUserIsAskedAndNoKeepsThemServed)
{
    Serve(2);
    Messages.Answers.push_back(TModalResult::mrNo);
    Close();
    ASSERT_EQ(Messages.Requests.size(), 1u);
    const TMessageRequest& question = Messages.Requests[0];
    EXPECT_EQ(question.Text, FormatMessageText(TMessageKey::QUERY_END_WITH_AUTOMATION_CLIENTS, { 2 }));
    EXPECT_EQ(question.Kind, TMessageKind::Warning);
    EXPECT_EQ(question.Buttons, unsigned(mbYes | mbNo));
    EXPECT_EQ(Quit, 0);
    EXPECT_EQ(Deferred, 1) << "the program ends with its last client instead";

    Messages.Answers.push_back(TModalResult::mrYes);
    Close();
    EXPECT_EQ(Quit, 1);
    EXPECT_EQ(Deferred, 1);
}
