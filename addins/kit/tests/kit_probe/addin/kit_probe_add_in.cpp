// The kit probe: an add-in made only of the kit, to prove that it is loaded by the program and
// works on the model in the program's process. Action 1 makes a class through the client,
// undoes it through the program and logs both, worded by its language file; its module entry
// is the kit's.
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/model_builder/factory_members.h"
#include "addins/kit/model_builder/model_session.h"
#include "addins/kit/server/add_in_messages.h"
#include "addins/kit/server/add_in_module.h"
#include "automation/generated/client/uml_class.h"
#include "automation/generated/client/uml_package.h"
#include "automation/generated/client/uml_project.h"

#include <cstdint>

namespace kitprobe {

namespace MC = MORVANE::Client;

enum class TKitProbeMessage : uint8_t {
#define MORVANE_MESSAGE_FILE "addins/kit/tests/kit_probe/addin/kit_probe_messages.def"
#include "nls/messages/message_keys.inc"
};
MORVANE_ADDIN_MESSAGES(KitProbe, TKitProbeMessage, "KITPROBE.LNG")

namespace {

constexpr TMessageDefinition kDefinitions[] = {
#define MORVANE_MESSAGE_FILE "addins/kit/tests/kit_probe/addin/kit_probe_messages.def"
#include "nls/messages/message_definitions.inc"
};

} // namespace

// The face as MORVANE_ADDIN_MESSAGES_DEFINITIONS defines it for a deliverable; the probe is
// none, so it borrows Kestrum's control classes.
TMessageCatalogue<TKitProbeMessage>& KitProbeMessages()
{
    static TMessageCatalogue<TKitProbeMessage> catalogue(kDefinitions);
    return catalogue;
}

void LoadKitProbeMessages()
{
    kit::TAddInLanguage(TNLSDeliverable::Kestrum, KitProbeLanguageFileName).LoadMessages(KitProbeMessages());
}

void LoadKitProbeMessages(const std::filesystem::path& folder)
{
    kit::TAddInLanguage(TNLSDeliverable::Kestrum, KitProbeLanguageFileName, folder)
        .LoadMessages(KitProbeMessages());
}

namespace {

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
        const MC::UMLPackage package = session.GetFactory().CreatePackage(application.GetProject());
        session.SetUniqueName(package, "KitProbe");
        const MC::UMLModelElement made = kit::FactoryMemberFor<MC::UMLNamespace, MC::UMLModelElement>(
            "UMLClass")(session.GetFactory(), package);
        made.SetName("KitProbeClass");
        const std::string path = made.GetPathname();
        application.Log(FormatMsg(TKitProbeMessage::TXT_MADE, { path }));
        // The class's name and the class, then the package's: the project is as it was.
        for (int step = 0; step < 4; ++step)
            application.Undo();
        const bool gone = !application.GetProject().FindByName("KitProbe");
        application.Log(
            FormatMsg(gone ? TKitProbeMessage::TXT_UNDONE : TKitProbeMessage::TXT_NOT_UNDONE, { path }));
    }
};

} // namespace

} // namespace kitprobe

MORVANE_ADDIN_MODULE(kitprobe, KitProbe, TKitProbeObj)
