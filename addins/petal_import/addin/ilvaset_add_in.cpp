// Ilvaset's add-in object: it binds the running program by the ProgID
// "MORVANE.MorvaneApplication" and answers the Rose import command, action 1. The message
// table is read from "ILVASET.LNG" beside the library when the library is loaded.
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/server/add_in_object.h"
#include "addins/petal_import/forms/rose_import_form.h"
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "nls/control_localisers.h"
#include "platform/mcom/server_module.h"

#include <exception>
#include <memory>

namespace ilvaset {

namespace {

// {FB02F93C-D561-4A9E-A991-3013F2EB5FAD}, as the build registers it.
constexpr CLSID CLSID_IlvasetObj { 0xFB02F93C, 0xD561, 0x4A9E,
    { 0xA9, 0x91, 0x30, 0x13, 0xF2, 0xEB, 0x5F, 0xAD } };

HRESULT CreateIlvasetObj(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_IlvasetObj, "Ilvaset.IlvasetObj", "", &CreateIlvasetObj },
};

MComServerModule ServerModule(kClasses);

[[maybe_unused]] const bool gMessagesLoaded = [] {
    try {
        LoadIlvasetMessages();
    } catch (const std::exception&) {
        // The built-in texts stay.
    }
    return true;
}();

// Keeps no state between commands: each import starts afresh.
class TIlvasetObj final : public kit::PAddInObject {
public:
    explicit TIlvasetObj(MComServerModule& module)
        : PAddInObject(module, kit::TApplicationBinding::ByProgId)
    {
        SetMessageBoxes(std::make_unique<kit::TQtMessageBoxes>(kit::WindowOfHandle(GetMainWindowHandle())));
        AddAction(1, [this] { RunRoseImport(); });
    }

private:
    void RunRoseImport()
    {
        const kit::TAddInLanguage language(TNLSDeliverable::Ilvaset, "ILVASET.LNG");
        TRoseImportForm form(
            GetApplication(), GetMessageBoxes(), &language, kit::WindowOfHandle(GetMainWindowHandle()));
        form.exec();
    }
};

HRESULT CreateIlvasetObj(REFIID iid, void** object)
{
    return kit::CreateAddInObject<TIlvasetObj>(ServerModule, iid, object);
}

} // namespace

} // namespace ilvaset

MCOM_SERVER_LIBRARY(ilvaset::ServerModule)
