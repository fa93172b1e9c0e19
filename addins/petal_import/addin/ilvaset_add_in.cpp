// The library Ilvaset: its one class, the add-in object, which binds the running program by the
// ProgID "MORVANE.MorvaneApplication" and answers the Rose import command, action 1; and its
// texts read from "ILVASET.LNG" beside the library when it is loaded.
#include "addins/kit/forms/add_in_language.h"
#include "addins/kit/forms/modal_run.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/server/add_in_module.h"
#include "addins/petal_import/forms/rose_import_form.h"
#include "addins/petal_import/messages/ilvaset_messages.h"
#include "nls/control_localisers.h"

#include <memory>

namespace ilvaset {

namespace {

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
        const kit::TAddInLanguage language(TNLSDeliverable::Ilvaset, IlvasetLanguageFileName);
        TRoseImportForm form(
            GetApplication(), GetMessageBoxes(), &language, kit::WindowOfHandle(GetMainWindowHandle()));
        kit::RunModal(form);
    }
};

} // namespace

} // namespace ilvaset

MORVANE_ADDIN_MODULE(ilvaset, Ilvaset, TIlvasetObj)
