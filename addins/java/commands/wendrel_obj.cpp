#include "addins/java/commands/wendrel_obj.h"

#include "addins/java/messages/wendrel_messages.h"
#include "addins/java/wizards/code_gen_wizard_form.h"
#include "addins/java/wizards/rev_eng_wizard_form.h"
#include "addins/kit/forms/qt_message_boxes.h"

namespace wendrel {

TWendrelObj::TWendrelObj(MComServerModule& module)
    : PAddInObject(module, kit::TApplicationBinding::ByProgId)
{
    SetMessageBoxes(std::make_unique<kit::TQtMessageBoxes>(kit::WindowOfHandle(GetMainWindowHandle())));
    AddAction(2, [this] { GenerateCode(); });
    AddAction(3, [this] { ReverseEngineer(); });
}

kit::TProfileGate TWendrelObj::Gate() const
{
    kit::TProfileGateTexts texts;
    texts.CodeGenProfileNotLoaded = Msg(TWendrelMessage::ERR_CODE_GEN_PROFILE_NOT_LOADED);
    texts.QueryReverseProfileLoad = Msg(TWendrelMessage::QUERY_REVERSE_PROFILE_LOAD);
    texts.ProfileNotDefined = Msg(TWendrelMessage::ERR_PROFILE_NOT_DEFINED);
    texts.ReverseCancel = Msg(TWendrelMessage::MSG_DLG_REVERSE_CANCEL);
    return kit::TProfileGate(GetApplication(), GetMessageBoxes(), "Java", "MORVANESOFTWARE.Java",
        std::move(texts), kit::TGateFailures::Refuse);
}

void TWendrelObj::GenerateCode()
{
    if (!Gate().CanGenerateCode())
        return;
    TCodeGenWizardForm form(kit::WindowOfHandle(GetMainWindowHandle()));
    form.SetApplication(GetApplication());
    form.Execute();
}

void TWendrelObj::ReverseEngineer()
{
    if (!Gate().CanReverseEngineer())
        return;
    TRevEngWizardForm form(kit::WindowOfHandle(GetMainWindowHandle()));
    form.SetMessageBoxes(&GetMessageBoxes());
    form.SetApplication(GetApplication());
    form.Execute();
}

} // namespace wendrel
