/*
 * Ties the add-in's two menu actions to the XMI dialogs. Both commands run their dialog on the
 * stack with the message boxes and application held by this object.
 */
#include "addins/xmi/commands/hulvern_obj.h"

#include "addins/kit/forms/modal_run.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/xmi/forms/xmi_export_form.h"
#include "addins/xmi/forms/xmi_import_form.h"

namespace hulvern {

THulvernObj::THulvernObj(MComServerModule& module)
    : PAddInObject(module, kit::TApplicationBinding::ByProgId)
{
    // Set before the actions are added, because both commands hand the address of these boxes to
    // their dialog.
    SetMessageBoxes(std::make_unique<kit::TQtMessageBoxes>(kit::WindowOfHandle(GetMainWindowHandle())));
    AddAction(1, [this] { ImportXmi(); });
    AddAction(2, [this] { ExportXmi(); });
}

void THulvernObj::ImportXmi()
{
    TXMIImportForm form(kit::WindowOfHandle(GetMainWindowHandle()));
    form.SetMessageBoxes(&GetMessageBoxes());
    form.SetApplication(GetApplication());
    kit::RunModal(form);
}

void THulvernObj::ExportXmi()
{
    TXMIExportForm form(kit::WindowOfHandle(GetMainWindowHandle()));
    form.SetMessageBoxes(&GetMessageBoxes());
    form.SetApplication(GetApplication());
    form.Execute();
}

} // namespace hulvern
