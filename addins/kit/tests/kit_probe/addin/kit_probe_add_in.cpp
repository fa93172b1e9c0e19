// The kit probe: an add-in made only of the kit, to prove that it is loaded by the program and
// works on the model in the program's process. Action 1 makes a class through the client,
// undoes it through the program and logs both, worded by its language file.
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/model_builder/model_session.h"
#include "addins/kit/server/add_in_object.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"
#include "nls/messages/message_catalogue.h"
#include "platform/mcom/server_module.h"

#include <cstdint>

namespace kitprobe {

namespace MC = MORVANE::Client;

namespace {

enum class TKitProbeMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/kit/tests/kit_probe/addin/kit_probe_messages.def"
#include "nls/messages/message_keys.inc"
};

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/kit/tests/kit_probe/addin/kit_probe_messages.def"
#include "nls/messages/message_definitions.inc"
};

// The texts, read once from the language file beside the library.
TMessageCatalogue<TKitProbeMessage>& Messages()
{
    static TMessageCatalogue<TKitProbeMessage> messages = [] {
        TMessageCatalogue<TKitProbeMessage> loaded(kDefinitions);
        kit::TAddInLanguage(TNLSDeliverable::Kestrum, "KITPROBE.LNG").LoadMessages(loaded);
        return loaded;
    }();
    return messages;
}

// {8C1E5B2A-6F3D-4A7E-B09C-2D4F61A8E3C5}, as the build registers it.
constexpr CLSID CLSID_KitProbeObj { 0x8C1E5B2A, 0x6F3D, 0x4A7E,
    { 0xB0, 0x9C, 0x2D, 0x4F, 0x61, 0xA8, 0xE3, 0xC5 } };

HRESULT CreateKitProbeObj(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_KitProbeObj, "KitProbe.KitProbeObj", "", &CreateKitProbeObj },
};

MComServerModule ServerModule(kClasses);

class TKitProbeObj final : public kit::PAddInObject {
public:
    explicit TKitProbeObj(MComServerModule& module)
        : PAddInObject(module)
    {
        AddAction(1, [this] { MakeAndUndo(); });
    }

private:
    void MakeAndUndo()
    {
        const MC::MorvaneApplication& application = GetApplication();
        const kit::PModelSession session(application);
        const MC::UMLPackage package = session.FindOrCreatePackage(application.GetProject(), "KitProbe");
        const MC::UMLModelElement made = session.CreateElement("UMLClass", package, "KitProbeClass");
        const std::string path = made.GetPathname();
        application.Log(Messages().Format(TKitProbeMessage::TXT_MADE, { path }));
        // The class's name and the class, then the package's: the project is as it was.
        for (int step = 0; step < 4; ++step)
            application.Undo();
        const bool gone = !application.GetProject().FindByName("KitProbe");
        application.Log(Messages().Format(
            gone ? TKitProbeMessage::TXT_UNDONE : TKitProbeMessage::TXT_NOT_UNDONE, { path }));
    }
};

HRESULT CreateKitProbeObj(REFIID iid, void** object)
{
    return kit::CreateAddInObject<TKitProbeObj>(ServerModule, iid, object);
}

} // namespace

} // namespace kitprobe

MCOM_SERVER_LIBRARY(kitprobe::ServerModule)
