#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Modal message boxes and questions for code that must not depend on a widget toolkit (the
// application core, the diagram views, the option manager's logic). The program installs a port
// that shows real boxes; tests install a fake that records requests and answers from a script.
// Without a port a request is written to the standard error stream and answered with its
// default button, so headless runs (automation, command-line tools) never block.

enum class TMessageKind { Plain, Information, Warning, Error, Confirmation };

// Buttons as bits, so a request names any combination.
enum TMessageButton : unsigned {
    mbOK = 1u << 0,
    mbCancel = 1u << 1,
    mbYes = 1u << 2,
    mbNo = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};

enum class TModalResult { mrNone, mrOK, mrCancel, mrYes, mrNo, mrAbort, mrRetry, mrIgnore };

// A rectangle of the screen, in pixels.
struct TScreenArea {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

struct TMessageRequest {
    std::string Text;
    // Empty: the program's title.
    std::string Caption;
    TMessageKind Kind = TMessageKind::Error;
    unsigned Buttons = mbOK;
    // mrNone: the first button of the set, in the order of TMessageButton.
    TModalResult DefaultResult = TModalResult::mrNone;
    // What the box is about on the screen (the edit holding a refused text): the box opens
    // beside it, under it or, without room there, above it, and never covers it. None: the
    // box is centred.
    std::optional<TScreenArea> Beside;
    // The native id of the window the box belongs to: it stays above that window and gives
    // the activation back to it. 0: the active window.
    std::uintptr_t OwnerWindow = 0;
    // A window of its own above the others, owned by no window: the program's windows are
    // hidden (a start for automation), and a box owned by one of them would not be seen.
    bool OwnWindow = false;
    // A question only: what a client's call that nobody can ask (the windows hidden) may do
    // instead, told with its refusal. Empty: show the window, so that a user can answer.
    std::string Unasked;
};

class PMessagePort {
public:
    virtual ~PMessagePort() = default;
    virtual TModalResult ShowMessage(const TMessageRequest& request) = 0;
    // Long work shows a busy cursor; calls nest.
    virtual void BeginBusy() { }
    virtual void EndBusy() { }
};

// The installed port, or nil. The caller keeps ownership; installing nil removes it.
PMessagePort* GetMessagePort();
void SetMessagePort(PMessagePort* port);

// The answer a request gets when nobody can be asked.
TModalResult DefaultResultOf(const TMessageRequest& request);
// The answer to a question that does nothing: Cancel, else No, else Abort; mrNone for a box
// that asks nothing.
TModalResult RefusalOf(const TMessageRequest& request);

TModalResult ShowMessageBox(const TMessageRequest& request);
// An error box with one OK button (the usual way failures reach the user).
void ShowErrorBox(const std::string& text, const std::string& caption = {});
// Yes/No (and Cancel when asked) question; answers mrYes, mrNo or mrCancel.
TModalResult AskQuestion(const std::string& text, bool withCancel = false, const std::string& caption = {});
// The request AskQuestion makes, for a caller that fills in more of it.
TMessageRequest QuestionRequest(
    const std::string& text, bool withCancel = false, const std::string& caption = {});

// A call a client makes into the program from outside its windows (a script, an add-in): the
// automation server runs each member in one. A port with nobody to show a box to (the windows
// hidden) hands what the box says to the innermost call that runs instead of keeping the client
// waiting on it, and the call fails with that when it ends. A question of the call that the
// user answers with its refusal (RefusalOf) is kept as declined, and the call fails with it
// too: the client did not get what it asked for. Calls nest: a subscriber's calls run inside
// the call whose change it hears of.
class TClientCall {
public:
    TClientCall();
    ~TClientCall();
    TClientCall(const TClientCall&) = delete;
    TClientCall& operator=(const TClientCall&) = delete;

    // Nil when no client's call runs.
    static TClientCall* Innermost();
    void Keep(const std::string& text);
    // What the boxes said, one per line; empty when the call met none.
    const std::string& GetKept() const { return FKept; }
    void Decline(const std::string& question);
    // The questions the user declined, in order.
    const std::vector<std::string>& GetDeclined() const { return FDeclined; }

private:
    TClientCall* FOuter;
    std::string FKept;
    std::vector<std::string> FDeclined;
};

// Busy cursor for the lifetime of the object, also when an exception passes.
class TBusyCursorScope {
public:
    TBusyCursorScope();
    ~TBusyCursorScope();
    TBusyCursorScope(const TBusyCursorScope&) = delete;
    TBusyCursorScope& operator=(const TBusyCursorScope&) = delete;

private:
    PMessagePort* FPort;
};
