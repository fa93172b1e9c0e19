// Sorvik's add-in object: it binds the running program by the class ID of MorvaneApplication
// and answers the pattern command, action 1, which opens the pattern wizard when a diagram
// that patterns apply to is active. The message table is read from "SORVIK.LNG" beside the
// library when the library is loaded.
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/server/add_in_object.h"
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/wizards/pattern_rows.h"
#include "addins/patterns/wizards/sorvik_form.h"
#include "nls/control_localisers.h"
#include "platform/mcom/server_module.h"

#include <QPointer>

#include <exception>
#include <memory>

namespace sorvik {

namespace {

// {42A422B0-1FE2-4B89-921C-4C26D754599F}, as the build registers it.
constexpr CLSID CLSID_SorvikObj { 0x42A422B0, 0x1FE2, 0x4B89,
    { 0x92, 0x1C, 0x4C, 0x26, 0xD7, 0x54, 0x59, 0x9F } };

HRESULT CreateSorvikObj(REFIID iid, void** object);

const MComServerClass kClasses[] = {
    { CLSID_SorvikObj, "Sorvik.SorvikObj", "", &CreateSorvikObj },
};

MComServerModule ServerModule(kClasses);

[[maybe_unused]] const bool gMessagesLoaded = [] {
    try {
        LoadSorvikMessages();
    } catch (const std::exception&) {
        // The built-in texts stay.
    }
    return true;
}();

// Keeps the one wizard form of the library for every command.
class TSorvikObj final : public kit::PAddInObject {
public:
    explicit TSorvikObj(MComServerModule& module)
        : PAddInObject(module, kit::TApplicationBinding::ByClassId)
    {
        SetMessageBoxes(std::make_unique<kit::TQtMessageBoxes>(kit::WindowOfHandle(GetMainWindowHandle())));
        FForm = new TSorvikForm(kit::WindowOfHandle(GetMainWindowHandle()));
        FForm->App = GetApplication();
        AddAction(1, [this] { ApplyPattern(); });
    }
    ~TSorvikObj() override
    {
        // The main window may have taken the form with it already.
        if (FForm) {
            FForm->App = {};
            delete FForm.data();
        }
    }

private:
    void ApplyPattern()
    {
        // Whatever fails here ends the command quietly: the program is not told.
        try {
            if (CanApplyPattern(GetApplication()))
                FForm->Execute();
            else
                GetMessageBoxes().Show(kit::TMessageKind::Error, Msg(TSorvikMessage::ERR_NO_ACTIVE_DGM));
        } catch (const std::exception&) {
        }
    }

    QPointer<TSorvikForm> FForm; // owned; a child of the main window
};

HRESULT CreateSorvikObj(REFIID iid, void** object)
{
    return kit::CreateAddInObject<TSorvikObj>(ServerModule, iid, object);
}

} // namespace

} // namespace sorvik

MCOM_SERVER_LIBRARY(sorvik::ServerModule)
