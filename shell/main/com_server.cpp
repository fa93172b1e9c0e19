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
