/*
 * Holds the registrations and the serving steps in function-local statics and forwards each stage
 * of the program's life to the installed step, skipping empty ones. SetServing has to run before
 * InitializeServing, or that stage passes without effect. The one decision made here is in
 * LastWindowClosed: whether the program may end while clients are connected.
 */
#include "shell/main/com_server.h"

#include "nls/messages/message_table.h"
#include "platform/rtl/scoped_value.h"
#include "platform/ui/message_port.h"

void TComServer::AddRegistration(TRegistration registration)
{
    Registrations().push_back(std::move(registration));
}

// A registration must not add another while this runs, since growing the vector would invalidate
// the loop's iterators.
void TComServer::RegisterServer()
{
    for (const TRegistration& registration : Registrations()) {
        registration(true);
    }
}

void TComServer::UnregisterServer()
{
    for (const TRegistration& registration : Registrations()) {
        registration(false);
    }
}

void TComServer::RefreshRegistration()
{
    try {
        RegisterServer();
    } catch (...) {
        // A registry that cannot be written must not stop an ordinary start.
    }
}

// Created on first use, so registrations can be added even during static initialisation.
std::vector<TComServer::TRegistration>& TComServer::Registrations()
{
    static std::vector<TRegistration> registrations;
    return registrations;
}

void TComServer::SetServing(TServing serving)
{
    Serving() = std::move(serving);
}

void TComServer::InitializeServing()
{
    if (Serving().Initialize)
        Serving().Initialize();
}

// Without a Start step the answer is false, meaning that nobody is served.
bool TComServer::StartServing(PMain& main, TMainForm& mainForm, POptionDepository& options, TStartMode mode)
{
    return Serving().Start && Serving().Start(main, mainForm, options, mode);
}

void TComServer::StopServing()
{
    if (Serving().Stop)
        Serving().Stop();
}

void TComServer::LastWindowClosed(const std::function<void()>& quit)
{
    // The question box is a window too, and its closing can bring the same notification again;
    // without this test that would ask twice.
    if (Asking())
        return;
    const TServing& serving = Serving();
    // A missing ClientCount counts as no clients, so the program quits without asking.
    const int clients = serving.ClientCount ? serving.ClientCount() : 0;
    if (clients > 0) {
        TMessageRequest request;
        request.Text = FormatMessageText(TMessageKey::QUERY_END_WITH_AUTOMATION_CLIENTS, { clients });
        request.Kind = TMessageKind::Warning;
        request.Buttons = mbYes | mbNo;
        request.DefaultResult = TModalResult::mrNo;
        // The window it would belong to has gone; the user who closed it is there to answer.
        request.OwnWindow = true;
        TModalResult answer = TModalResult::mrNo;
        {
            // The inner block limits the flag to the time the box is up, so it is down again
            // before the answer is acted on.
            const TScopedValue<bool> asking(Asking(), true);
            answer = ShowMessageBox(request);
        }
        if (answer != TModalResult::mrYes) {
            // With two clients and the answer No, quit is not called here; ending is left to this
            // step.
            if (serving.EndWithLastClient) {
                serving.EndWithLastClient();
            }
            return;
        }
    }
    quit();
}

void TComServer::FinalizeServing()
{
    if (Serving().Finalize)
        Serving().Finalize();
}

TComServer::TServing& TComServer::Serving()
{
    static TServing serving;
    return serving;
}

bool& TComServer::Asking()
{
    static bool asking = false;
    return asking;
}
