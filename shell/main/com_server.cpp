#include "shell/main/com_server.h"

void TComServer::AddRegistration(TRegistration registration)
{
    Registrations().push_back(std::move(registration));
}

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

bool TComServer::StartServing(PMain& main, TMainForm& mainForm, POptionDepository& options, TStartMode mode)
{
    return Serving().Start && Serving().Start(main, mainForm, options, mode);
}

void TComServer::StopServing()
{
    if (Serving().Stop)
        Serving().Stop();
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
