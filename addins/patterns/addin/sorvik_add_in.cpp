// The library Sorvik: its one class, the add-in object, which binds the running program by the
// class ID of MorvaneApplication and answers the pattern command, action 1, opening the pattern
// wizard when a diagram that patterns apply to is active; and its texts read from "SORVIK.LNG"
// beside the library when it is loaded.
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/server/add_in_module.h"
#include "addins/patterns/messages/sorvik_messages.h"
#include "addins/patterns/wizards/pattern_rows.h"
#include "addins/patterns/wizards/sorvik_form.h"

#include <QPointer>

#include <exception>
#include <memory>

namespace sorvik {

namespace {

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

} // namespace

} // namespace sorvik

MORVANE_ADDIN_MODULE(sorvik, Sorvik, TSorvikObj)
