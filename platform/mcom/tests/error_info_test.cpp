/*
 * Checks how failures travel as an HRESULT plus error information kept per thread. ErrorResult and
 * ComGuard fill the thread's slot on the failing side, OleCheck empties it again and raises an
 * exception on the calling side, and TakeError reads it in between. Reading takes the information
 * away, so the order of calls within a test matters. GErrorInfoSlotsHeld counts the threads whose
 * slot is filled, and the tests follow it through failure, replacement, success and thread end.
 */
#include "platform/mcom/com_guard.h"
#include "platform/mcom/com_object.h"
#include "platform/mcom/ole_check.h"
#include "platform/mcom/wide_string.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr IID IID_ITest { 0x11111111, 0x2222, 0x3333, { 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55 } };

struct ErrorFields {
    GUID Guid;
    std::string Source, Description, HelpFile;
    DWORD HelpContext = 0;
};

// Takes the thread's error information; fails the test when there is none.
ErrorFields TakeError()
{
    ComPtr<IErrorInfo> info;
    EXPECT_EQ(GetErrorInfo(0, info.Receive()), S_OK);
    ErrorFields fields;
    // EXPECT_EQ does not stop the test, so the null pointer has to be handled here; the caller's
    // comparisons then go on with default fields.
    if (!info)
        return fields;
    WideString text;
    info->GetGUID(&fields.Guid);
    info->GetSource(text.Receive());
    fields.Source = text.ToUtf8();
    info->GetDescription(text.Receive());
    fields.Description = text.ToUtf8();
    info->GetHelpFile(text.Receive());
    fields.HelpFile = text.ToUtf8();
    info->GetHelpContext(&fields.HelpContext);
    return fields;
}

TEST(ErrorInfo, OneSlotPerThreadTakenOnRead)
{
    ErrorResult(E_FAIL, IID_ITest, "읽기 전용 문서", "Test.Source", 7, "help.chm");
    // A different thread must find nothing although this one has just set its information. Joining
    // right away keeps the check finished before the slot is read here.
    std::thread([] {
        ComPtr<IErrorInfo> other;
        EXPECT_EQ(GetErrorInfo(0, other.Receive()), S_FALSE);
        EXPECT_FALSE(other);
    }).join();
    const ErrorFields fields = TakeError();
    EXPECT_EQ(fields.Guid, IID_ITest);
    EXPECT_EQ(fields.Description, "읽기 전용 문서");
    EXPECT_EQ(fields.Source, "Test.Source");
    EXPECT_EQ(fields.HelpFile, "help.chm");
    EXPECT_EQ(fields.HelpContext, 7u);

    // The second read comes back empty because TakeError has already removed the information.
    ComPtr<IErrorInfo> none;
    EXPECT_EQ(GetErrorInfo(0, none.Receive()), S_FALSE);
    // The first parameter is reserved and has to be 0.
    EXPECT_EQ(SetErrorInfo(1, nullptr), E_INVALIDARG);
}

struct GuardCase {
    const char* Name;
    // A plain function pointer is enough, as the lambdas in the cases capture nothing.
    void (*Throw)();
    HRESULT Result;
    const char* Description;
};

class Guard : public ::testing::TestWithParam<GuardCase> { };

TEST_P(Guard, TurnsExceptionsIntoResults)
{
    const GuardCase& c = GetParam();
    const HRESULT hr = ComGuard(
        IID_ITest, [&] { c.Throw(); }, "Test.Source");
    EXPECT_EQ(hr, c.Result);
    const ErrorFields fields = TakeError();
    EXPECT_EQ(fields.Guid, IID_ITest);
    EXPECT_EQ(fields.Description, c.Description);
    EXPECT_EQ(fields.Source, "Test.Source");
}

// An EOleSysError keeps its own code unless that is a success code: S_FALSE becomes E_UNEXPECTED,
// since a thrown exception must not look like success to the caller. The thrown 42 carries no
// message, so it gets a general text.
INSTANTIATE_TEST_SUITE_P(Exceptions, Guard,
    ::testing::Values(GuardCase { "Failure", [] { throw Exception("실패"); }, E_UNEXPECTED, "실패" },
        GuardCase { "OleError", [] { throw EOleSysError("overflow", DISP_E_OVERFLOW); }, DISP_E_OVERFLOW,
            "overflow" },
        GuardCase {
            "OleErrorWithSuccessCode", [] { throw EOleSysError("odd", S_FALSE); }, E_UNEXPECTED, "odd" },
        GuardCase { "StandardException", [] { throw std::runtime_error("std"); }, E_UNEXPECTED, "std" },
        GuardCase { "OutOfMemory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY, "Not enough memory" },
        GuardCase { "Anything", [] { throw 42; }, E_UNEXPECTED, "An unknown failure" }),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ErrorInfo, GuardPassesHelpOfOleExceptionsAndClearsOldInformation)
{
    // No source is passed to ComGuard here; the help file and context come from the exception
    // itself.
    HRESULT hr = ComGuard(IID_ITest, [] { throw EOleException("described", E_FAIL, "Src", "h.chm", 12); });
    EXPECT_EQ(hr, E_FAIL);
    const ErrorFields fields = TakeError();
    EXPECT_EQ(fields.HelpFile, "h.chm");
    EXPECT_EQ(fields.HelpContext, 12u);

    ErrorResult(E_FAIL, IID_ITest, "stale");
    // S_FALSE counts as success: it is returned unchanged, and the information left by the line
    // above is cleared.
    EXPECT_EQ(ComGuard(IID_ITest, [] { return S_FALSE; }), S_FALSE);
    ComPtr<IErrorInfo> none;
    EXPECT_EQ(GetErrorInfo(0, none.Receive()), S_FALSE);
}

TEST(ErrorInfo, SuccessAfterAFailureLeavesNothingWhileOtherThreadsHoldTheirs)
{
    // The two flags fix the order: this thread starts once the other one holds its information,
    // and the other one reads its own after this thread has finished its rounds. The global count
    // therefore stays above zero during the loop.
    std::atomic<bool> held = false, done = false;
    // Another thread keeps its own error information all along.
    std::thread other([&] {
        ErrorResult(E_FAIL, IID_ITest, "the other thread's");
        held = true;
        while (!done)
            std::this_thread::yield();
        EXPECT_EQ(TakeError().Description, "the other thread's");
    });
    while (!held)
        std::this_thread::yield();
    // A success must clear this thread's slot even while another thread keeps the count up. The
    // second round repeats this on a slot that has already been filled and emptied once.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ComGuard(IID_ITest, [] { throw Exception("failed"); }), E_UNEXPECTED);
        EXPECT_EQ(ComGuard(IID_ITest, [] {}), S_OK);
        ComPtr<IErrorInfo> none;
        EXPECT_EQ(GetErrorInfo(0, none.Receive()), S_FALSE);
        EXPECT_FALSE(none);
    }
    done = true;
    // Joined before the count is checked, because the other thread's TakeError is what brings its
    // share back to zero.
    other.join();

    // Alone again: a failure is kept until a successful call or a read takes it.
    EXPECT_EQ(GErrorInfoSlotsHeld.load(), 0);
    EXPECT_EQ(ComGuard(IID_ITest, [] { throw Exception("kept"); }), E_UNEXPECTED);
    EXPECT_EQ(GErrorInfoSlotsHeld.load(), 1);
    EXPECT_EQ(TakeError().Description, "kept");
    EXPECT_EQ(GErrorInfoSlotsHeld.load(), 0);
    ErrorResult(E_FAIL, IID_ITest, "replaced");
    ErrorResult(E_FAIL, IID_ITest, "replacing");
    // The second error replaced the first in the same slot, so the count stays at 1.
    EXPECT_EQ(GErrorInfoSlotsHeld.load(), 1);
    EXPECT_EQ(ComGuard(IID_ITest, [] {}), S_OK);
    EXPECT_EQ(GErrorInfoSlotsHeld.load(), 0);

    // A thread that ends holding error information no longer counts.
    std::thread([] { ErrorResult(E_FAIL, IID_ITest, "left behind"); }).join();
    EXPECT_EQ(GErrorInfoSlotsHeld.load(), 0);
}

// Answers ISupportErrorInfo for IID_ITest only.
class Supporter final : public ComObject<ISupportErrorInfo> {
public:
    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override { return iid == IID_ITest ? S_OK : S_FALSE; }
};

TEST(OleCheck, RaisesWithTheErrorInformation)
{
    // Success codes other than S_OK come back unchanged and raise nothing.
    EXPECT_EQ(OleCheck(S_FALSE), S_FALSE);
    ErrorResult(E_FAIL, IID_ITest, "from the server", "Server.Class", 3);
    try {
        OleCheck(E_FAIL);
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), "from the server");
        EXPECT_EQ(e.GetErrorCode(), E_FAIL);
        EXPECT_EQ(e.GetSource(), "Server.Class");
        EXPECT_EQ(e.GetHelpContext(), 3u);
    }
    // The first OleCheck used up the error information, so this one falls back to the system's
    // text for the code. EOleException is also an EOleSysError, so its handler has to stand first
    // to be reached.
    try {
        OleCheck(REGDB_E_CLASSNOTREG);
        FAIL() << "no exception";
    } catch (const EOleException&) {
        FAIL() << "no error information was set";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.Message(), "Class not registered");
    }
}

TEST(OleCheck, TakesErrorInformationOnlyFromObjectsThatSetIt)
{
    ComPtr<Supporter> object = MakeComObject<Supporter>();
    // An IID for which Supporter answers S_FALSE. The error information is set in both rounds, but
    // in this one OleCheck must ignore it and use the text of E_FAIL.
    constexpr IID other { 0x9 };
    for (const IID* iid : { &IID_ITest, &other }) {
        ErrorResult(E_FAIL, *iid, "set by the object");
        try {
            OleCheck(E_FAIL, object.Get(), *iid);
            // Records the failure without leaving the test, so the second IID is still tried.
            ADD_FAILURE() << "no exception";
        } catch (const EOleSysError& e) {
            EXPECT_EQ(e.Message(), *iid == IID_ITest ? "set by the object" : "Unspecified error");
        }
        ComPtr<IErrorInfo> left;
        EXPECT_EQ(GetErrorInfo(0, left.Receive()), S_FALSE); // stale information does not linger
    }
}

TEST(OleCheck, FailuresAreTheSystemsExceptions)
{
    // Raised in the runtime library, caught by its base class here.
    EXPECT_THROW(OleCheck(E_FAIL), Exception);
}

TEST(HResultMessage, NamesKnownCodesAndShowsOthers)
{
    EXPECT_EQ(HResultMessage(DISP_E_TYPEMISMATCH), "Type mismatch");
    EXPECT_EQ(HResultMessage(MakeHResult(0x80041234)), "Error 0x80041234");
}

} // namespace
