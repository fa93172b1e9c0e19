// The Java add-in's component server (libwendrel.so): its one class, WendrelObj, made by the
// class factory as the program's add-in manager asks for it.
#include "addins/java/commands/wendrel_obj.h"
#include "addins/java/messages/wendrel_messages.h"
#include "addins/kit/forms/add_in_language.h"
#include "platform/mcom/server_module.h"

#include <exception>

namespace wendrel {

namespace {

// {4FA40CFC-5C5D-4D58-AEF6-9042CBC09301}, as the build registers it.
constexpr CLSID CLSID_WendrelObj { 0x4FA40CFC, 0x5C5D, 0x4D58,
    { 0xAE, 0xF6, 0x90, 0x42, 0xCB, 0xC0, 0x93, 0x01 } };

HRESULT CreateWendrelObj(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_WendrelObj, "Wendrel.WendrelObj", "", &CreateWendrelObj },
};

MComServerModule ServerModule(kClasses);

// The message table from "WENDREL.LNG" beside the library, once, before the first object.
void LoadMessages()
{
    static const bool loaded = [] {
        try {
            LoadWendrelMessages();
        } catch (const std::exception&) {
            // The built-in texts stay.
        }
        return true;
    }();
    (void)loaded;
}

HRESULT CreateWendrelObj(REFIID iid, void** object)
{
    LoadMessages();
    return kit::CreateAddInObject<TWendrelObj>(ServerModule, iid, object);
}

} // namespace

} // namespace wendrel

MCOM_SERVER_LIBRARY(wendrel::ServerModule)
