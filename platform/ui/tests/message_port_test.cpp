/*
 * Covers the default and refusal answers, the installing and nesting of ports, the busy cursor and
 * the record a client call keeps. Most tests put in a recording port with scripted answers and
 * then read what it or the innermost call collected. Each port restores its predecessor when its
 * scope ends, so the tests can rely on starting without one.
 */
#include "platform/ui/message_port.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

TEST(MessagePortTest, DefaultResultIsTheExplicitOneOrTheFirstButtonOfTheSet)
{
    struct Case {
        unsigned Buttons;
        TModalResult Default;
        TModalResult Expected;
    } cases[] = {
        { mbOK, TModalResult::mrNone, TModalResult::mrOK },
        { mbYes | mbNo, TModalResult::mrNone, TModalResult::mrYes },
        { mbNo | mbCancel, TModalResult::mrNone, TModalResult::mrCancel },
        { mbYes | mbNo | mbCancel, TModalResult::mrNo, TModalResult::mrNo },
        { 0, TModalResult::mrNone, TModalResult::mrNone },
    };
    for (const Case& c : cases) {
        TMessageRequest request;
        request.Buttons = c.Buttons;
        request.DefaultResult = c.Default;
        EXPECT_EQ(DefaultResultOf(request), c.Expected) << c.Buttons;
    }
}

TEST(MessagePortTest, WithoutAPortRequestsGetTheirDefaultAnswer)
{
    // With a port installed the question would go there and the next line would test something
    // else.
    ASSERT_EQ(GetMessagePort(), nullptr);
    // Yes is the default that QuestionRequest sets, also when Cancel is offered.
    EXPECT_EQ(AskQuestion("Delete?", true), TModalResult::mrYes);
}

TEST(MessagePortTest, RecordingPortScriptsAnswersAndRestoresThePreviousPort)
{
    {
        TRecordingMessagePort outer;
        {
            TRecordingMessagePort inner;
            inner.Answers.push_back(TModalResult::mrNo);
            EXPECT_EQ(AskQuestion("Save?", true, "Morvane"), TModalResult::mrNo);
            // The single scripted answer is used up, so this box gets its default, mrOK, and is
            // recorded all the same.
            ShowErrorBox("broken");
            ASSERT_EQ(inner.Requests.size(), 2u);
            EXPECT_EQ(inner.Requests[0].Caption, "Morvane");
            EXPECT_EQ(inner.Requests[0].Buttons, unsigned(mbYes | mbNo | mbCancel));
            EXPECT_EQ(inner.Requests[1].Kind, TMessageKind::Error);
            EXPECT_EQ(inner.Requests[1].Buttons, unsigned(mbOK));
        }
        EXPECT_EQ(GetMessagePort(), &outer);
        // Requests went to the inner port alone; nothing is passed along to the port it replaced.
        EXPECT_TRUE(outer.Requests.empty());
    }
    EXPECT_EQ(GetMessagePort(), nullptr);
}

TEST(MessagePortTest, BusyCursorScopeNestsAndEndsWhenAnExceptionPasses)
{
    TRecordingMessagePort port;
    // Unwinding destroys both scopes before the handler runs, so the depth falls from 2 to 0 by
    // the time it is read.
    try {
        TBusyCursorScope outer;
        TBusyCursorScope inner;
        EXPECT_EQ(port.BusyDepth, 2);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(port.BusyDepth, 0);
}

TEST(MessagePortTest, ClientCallsNestAndKeepWhatTheirBoxesSaid)
{
    EXPECT_EQ(TClientCall::Innermost(), nullptr);
    {
        TClientCall outer;
        EXPECT_EQ(TClientCall::Innermost(), &outer);
        {
            TClientCall inner;
            EXPECT_EQ(TClientCall::Innermost(), &inner);
            TClientCall::Innermost()->Keep("inner");
            EXPECT_EQ(inner.GetKept(), "inner");
        }
        EXPECT_EQ(TClientCall::Innermost(), &outer);
        // What the inner call kept dies with it and is not handed to the outer one.
        EXPECT_EQ(outer.GetKept(), "");
        outer.Keep("first");
        outer.Keep("second");
        EXPECT_EQ(outer.GetKept(), "first\r\nsecond");
    }
    EXPECT_EQ(TClientCall::Innermost(), nullptr);
}

// A question of a client's call answered with its refusal is kept as declined by the innermost
// call; any other answer, and a box that asks nothing, are not.
TEST(MessagePortTest, AClientsQuestionAnsweredWithItsRefusalIsDeclined)
{
    // The second row is the subtle one: No beside Cancel is a real answer, so only Cancel
    // declines. Without Cancel, as in the third row, No takes that part.
    struct Case {
        unsigned Buttons;
        TModalResult Answer;
        bool Declined;
    } cases[] = {
        { mbYes | mbNo | mbCancel, TModalResult::mrCancel, true },
        { mbYes | mbNo | mbCancel, TModalResult::mrNo, false },
        { mbYes | mbNo, TModalResult::mrNo, true },
        { mbYes | mbNo, TModalResult::mrYes, false },
        { mbOK | mbCancel, TModalResult::mrCancel, true },
        { mbAbort | mbRetry | mbIgnore, TModalResult::mrAbort, true },
        { mbOK, TModalResult::mrOK, false },
    };
    TRecordingMessagePort port;
    for (const Case& c : cases) {
        TMessageRequest request;
        request.Text = "Go on?";
        request.Buttons = c.Buttons;
        TClientCall outer;
        {
            TClientCall inner;
            // Assigning replaces the queue, so each question finds exactly the answer of its own
            // row.
            port.Answers = { c.Answer };
            EXPECT_EQ(ShowMessageBox(request), c.Answer) << c.Buttons;
            EXPECT_EQ(inner.GetDeclined(),
                c.Declined ? std::vector<std::string> { "Go on?" } : std::vector<std::string> {})
                << c.Buttons;
            // The recording port answers without telling the call anything, which is why the
            // refusal counts as the user's own.
            EXPECT_EQ(inner.GetKept(), "") << c.Buttons;
        }
        // Only the innermost call learns of the refusal, though the outer one runs too.
        EXPECT_TRUE(outer.GetDeclined().empty()) << c.Buttons;
    }
}

// A port that answers for nobody and tells the call why (the windows hidden) leaves nothing
// declined: the call fails with what the port told it.
TEST(MessagePortTest, AQuestionAPortRefusedForNobodyIsNotDeclined)
{
    class TNobody : public PMessagePort {
    public:
        TNobody()
            : FPrevious(GetMessagePort())
        {
            SetMessagePort(this);
        }
        ~TNobody() override { SetMessagePort(FPrevious); }
        TModalResult ShowMessage(const TMessageRequest& request) override
        {
            // Needs a running client call, since the innermost one is used without a check.
            TClientCall::Innermost()->Keep("nobody to answer: " + request.Text);
            return RefusalOf(request);
        }

    private:
        PMessagePort* FPrevious;
    } port;
    // Declared after the port, so it ends first, while the port is still installed.
    TClientCall call;
    // During this call the kept text grows from 0 to 23 characters, so ShowMessageBox adds no
    // declined question although mrCancel is the refusal.
    EXPECT_EQ(AskQuestion("Save?", true), TModalResult::mrCancel);
    EXPECT_EQ(call.GetKept(), "nobody to answer: Save?");
    EXPECT_TRUE(call.GetDeclined().empty());
}
