// The length of a line either way: a request longer than its limit is refused and changes
// nothing while the connection goes on; an answer stays below it by room for a request's other
// parts, so what a client read it can send back.
#include "automation/bridge/bridge_connection.h"
#include "automation/generated/sdk/morvane.h"
#include "automation/tests/bridge_test_client.h"
#include "platform/mcom/wide_string.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace MORVANE;

namespace {

// Lowered from the program's for the test: a few reads of the socket to a line.
constexpr size_t RequestLimit = 200000;
constexpr size_t AnswerLimit = RequestLimit - 4096;

// Each row makes a class of its name and sends a request of that many bytes setting its
// documentation: in ASCII, ending in a Korean character (three bytes), with its id after the
// arguments instead of before, or sent in one write with the next request. Or it sets the
// documentation to a text whose answer, when read back, takes that many bytes, reads it and
// sends it back to the class.
enum class TLineKind { Ascii, Korean, IdLast, WithNext, Answer };

struct TLineRow {
    const char* Name;
    TLineKind Kind;
    size_t Bytes;
    bool Accepted;
};

const TLineRow LineRows[] = {
    { "just under", TLineKind::Ascii, RequestLimit - 1, true },
    { "at the limit", TLineKind::Ascii, RequestLimit, true },
    { "just over", TLineKind::Ascii, RequestLimit + 1, false },
    { "over by much", TLineKind::Ascii, 5 * RequestLimit + 12345, false },
    { "a Korean character ending at the limit", TLineKind::Korean, RequestLimit, true },
    { "a Korean character across the limit", TLineKind::Korean, RequestLimit + 2, false },
    { "over, its id last", TLineKind::IdLast, RequestLimit + 1, false },
    { "over, the next request in the same write", TLineKind::WithNext, RequestLimit + 1, false },
    { "an answer at its limit", TLineKind::Answer, AnswerLimit, true },
    { "an answer just over", TLineKind::Answer, AnswerLimit + 1, false },
};

// The program's limits while it lives.
struct TLoweredLimits {
    TLoweredLimits() { TBridgeConnection::SetLineLimits(RequestLimit, AnswerLimit); }
    ~TLoweredLimits()
    {
        TBridgeConnection::SetLineLimits(TBridgeConnection::MaxRequestLine, TBridgeConnection::MaxAnswerLine);
    }
    TLoweredLimits(const TLoweredLimits&) = delete;
    TLoweredLimits& operator=(const TLoweredLimits&) = delete;
};

// What a row met: the answer to its request (to its read for an answer row), the answer to the
// request after it, and the documentation its class should hold.
struct TLineResult {
    QJsonObject Answer;
    QJsonObject Next;
    std::string Documentation;
};

std::string Compact(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact).toStdString();
}

// A text of ASCII that ends in Korean characters when asked, `bytes` long in UTF-8.
std::string Filler(size_t bytes, bool korean)
{
    const std::string syllable = "\xea\xb0\x80"; // 가
    const size_t tail = korean ? 100 : 0;
    std::string text(bytes - tail * syllable.size(), 'x');
    for (size_t i = 0; i < tail; ++i)
        text += syllable;
    return text;
}

TEST(BridgeLineLimitTest, ALineBeyondItsLimitIsRefusedAndTheConnectionGoesOn)
{
    TBridgeFixture fixture;
    const TLoweredLimits limits;
    std::vector<TLineResult> results(std::size(LineRows));
    std::atomic<bool> done { false };
    std::thread client([&] {
        TRawClient raw(fixture.SocketPath());
        const qint64 application = raw.Object({ { "op", "create" } });
        const qint64 project = raw.Object(TRawClient::Invoke(application, "GetProject"));
        const qint64 factory = raw.Object(TRawClient::Invoke(application, "UMLFactory", {}, 2));
        for (size_t i = 0; i < std::size(LineRows); ++i) {
            const TLineRow& row = LineRows[i];
            TLineResult& result = results[i];
            const qint64 made = raw.Object(
                TRawClient::Invoke(factory, "CreateClass", { QJsonObject { { "object", project } } }));
            raw.Call(TRawClient::Invoke(made, "Name", { QString::fromUtf8(row.Name) }, 4));
            if (row.Kind == TLineKind::Answer) {
                // The text whose answer to the next id takes the row's bytes.
                const qint64 setId = raw.NextId();
                const qint64 readId = raw.NextId();
                const size_t envelope = Compact({ { "id", readId }, { "result", "" } }).size();
                const std::string text(row.Bytes - envelope, 'y');
                QJsonObject set
                    = TRawClient::Invoke(made, "Documentation", { QString::fromStdString(text) }, 4);
                set["id"] = setId;
                raw.Send(set);
                EXPECT_FALSE(raw.AnswerTo(setId).contains("error")) << row.Name;
                QJsonObject read = TRawClient::Invoke(made, "Documentation", {}, 2);
                read["id"] = readId;
                raw.Send(read);
                result.Answer = raw.AnswerTo(readId);
                result.Documentation = text;
                // What was read goes back whole.
                if (result.Answer.contains("result"))
                    result.Next
                        = raw.Call(TRawClient::Invoke(made, "Documentation", { result.Answer["result"] }, 4));
                else
                    result.Next = raw.Call(TRawClient::Invoke(project, "GetClassName"));
                continue;
            }
            const qint64 id = raw.NextId();
            const std::string head
                = row.Kind == TLineKind::IdLast ? "{" : "{\"id\":" + std::to_string(id) + ",";
            const std::string prefix = head + "\"during\":0,\"op\":\"invoke\",\"object\":"
                + std::to_string(made) + ",\"name\":\"Documentation\",\"flags\":4,\"args\":[\"";
            const std::string suffix
                = row.Kind == TLineKind::IdLast ? "\"],\"id\":" + std::to_string(id) + "}" : "\"]}";
            const std::string text
                = Filler(row.Bytes - prefix.size() - suffix.size(), row.Kind == TLineKind::Korean);
            result.Documentation = row.Accepted ? text : "";
            QJsonObject next = TRawClient::Invoke(project, "GetClassName");
            const qint64 nextId = raw.NextId();
            next["id"] = nextId;
            next["during"] = 0;
            if (row.Kind == TLineKind::WithNext) {
                raw.SendText(prefix + text + suffix + '\n' + Compact(next) + '\n');
            } else {
                raw.SendText(prefix + text + suffix + '\n');
                if (row.Kind == TLineKind::IdLast)
                    result.Answer = raw.Line().value_or(QJsonObject {});
            }
            if (row.Kind != TLineKind::IdLast)
                result.Answer = raw.AnswerTo(id);
            if (row.Kind != TLineKind::WithNext)
                raw.Send(next);
            result.Next = raw.AnswerTo(nextId);
        }
        done = true;
    });
    PumpUntil([&] { return done.load(); });
    client.join();

    std::map<std::string, std::string> documentation;
    const ComPtr<IUMLProject> project = fixture.Host.GetProject();
    int32_t count = 0;
    ASSERT_EQ(project->GetOwnedElementCount(&count), S_OK);
    for (int32_t i = 0; i < count; ++i) {
        ComPtr<IUMLModelElement> element;
        ASSERT_EQ(project->GetOwnedElementAt(i, element.Receive()), S_OK);
        WideString name;
        WideString text;
        ASSERT_EQ(element->get_Name(name.Receive()), S_OK);
        ASSERT_EQ(element->get_Documentation(text.Receive()), S_OK);
        documentation[name.ToUtf8()] = text.ToUtf8();
    }
    for (size_t i = 0; i < std::size(LineRows); ++i) {
        const TLineRow& row = LineRows[i];
        const TLineResult& result = results[i];
        SCOPED_TRACE(row.Name);
        const QJsonObject error = result.Answer.value("error").toObject();
        const std::string description = error.value("description").toString().toStdString();
        EXPECT_EQ(result.Answer.contains("error"), !row.Accepted) << description;
        if (row.Kind == TLineKind::Answer) {
            if (row.Accepted) {
                EXPECT_EQ(result.Answer.value("result").toString().toStdString(), result.Documentation);
            } else {
                EXPECT_EQ(description,
                    "Refused: the answer is " + std::to_string(row.Bytes) + " bytes long, more than the "
                        + std::to_string(AnswerLimit)
                        + " bytes an answer line may hold, so that a client can send back what it read "
                          "within the "
                        + std::to_string(RequestLimit) + " bytes of a request line; it was not handed out");
            }
        } else if (!row.Accepted) {
            EXPECT_EQ(error.value("code").toInteger(), 0x80070057);
            EXPECT_EQ(description,
                "Refused: the request is " + std::to_string(row.Bytes) + " bytes long, more than the "
                    + std::to_string(RequestLimit)
                    + " bytes a request line may hold (UTF-8); nothing of it was done");
            // Answered to the request that waits for it, when its id comes before its arguments.
            EXPECT_EQ(result.Answer.value("id").isNull(), row.Kind == TLineKind::IdLast);
        }
        // The connection goes on: the next request is answered.
        EXPECT_FALSE(result.Next.isEmpty());
        EXPECT_FALSE(result.Next.contains("error")) << Compact(result.Next);
        // What was accepted is there whole; nothing of what was refused.
        EXPECT_EQ(documentation[row.Name].size(), result.Documentation.size());
        EXPECT_TRUE(documentation[row.Name] == result.Documentation);
    }
}

} // namespace
