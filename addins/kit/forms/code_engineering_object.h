#pragma once

#include "addins/kit/forms/modal_run.h"
#include "addins/kit/forms/qt_message_boxes.h"
#include "addins/kit/server/add_in_object.h"
#include "addins/kit/server/profile_gate.h"

#include <QDialog>

#include <memory>
#include <string>
#include <utility>

namespace kit {

// How the object hands the program to its wizards. Shared: both wizards show the add-in's
// boxes, and the program is taken back from a wizard once it closes. Own: the code-generation
// wizard keeps its own boxes, and each wizard holds the program until it is gone.
enum class TWizardHandOver { Shared, Own };

// The profile a code-engineering add-in's gates ask for: its name ("Cpp"), the option schema
// of CREATE_WITH_NO_PROFILE ("MORVANESOFTWARE.Cpp") and what a failing call does there; with
// how the object binds the program and hands it to the wizards.
struct TCodeEngineeringProfile {
    std::string Name;
    std::string OptionSchema;
    TGateFailures Failures;
    TApplicationBinding Binding = TApplicationBinding::ByClassId;
    TWizardHandOver HandOver = TWizardHandOver::Shared;
};

// The add-in object of a code-engineering add-in: action 2 opens the code-generation wizard
// TCodeGenForm once the project uses the profile (or the option CREATE_WITH_NO_PROFILE allows
// it), action 3 the reverse-engineering wizard TRevEngineForm once its gate passes (offering
// to include the installed profile); other ids do nothing. It binds the running program as
// the profile says; its wizards and boxes are modal over the program's main window, and each
// command makes its wizard afresh. The gates speak the texts of the add-in's message face (Msg) for
// the keys of Key that every code-engineering add-in has.
template <class TCodeGenForm, class TRevEngineForm, class Key>
class PCodeEngineeringObject : public PAddInObject {
public:
    // The gate, with the add-in's texts and boxes.
    TProfileGate Gate() const
    {
        return TProfileGate(GetApplication(), GetMessageBoxes(), FProfile.Name, FProfile.OptionSchema,
            GateTexts(), FProfile.Failures);
    }

protected:
    PCodeEngineeringObject(MComServerModule& module, TCodeEngineeringProfile profile)
        : PAddInObject(module, profile.Binding)
        , FProfile(std::move(profile))
    {
        SetMessageBoxes(std::make_unique<TQtMessageBoxes>(WindowOfHandle(GetMainWindowHandle())));
        AddAction(2, [this] {
            if (Gate().CanGenerateCode())
                RunWizard<TCodeGenForm>(FProfile.HandOver == TWizardHandOver::Shared);
        });
        AddAction(3, [this] {
            if (Gate().CanReverseEngineer())
                RunWizard<TRevEngineForm>(true);
        });
    }

private:
    static TProfileGateTexts GateTexts()
    {
        return { Msg(Key::ERR_CODE_GEN_PROFILE_NOT_LOADED), Msg(Key::QUERY_REVERSE_PROFILE_LOAD),
            Msg(Key::ERR_PROFILE_NOT_DEFINED), Msg(Key::MSG_DLG_REVERSE_CANCEL) };
    }

    template <class TForm> void RunWizard(bool withAddInBoxes)
    {
        TForm form(WindowOfHandle(GetMainWindowHandle()));
        if (withAddInBoxes)
            form.SetMessageBoxes(&GetMessageBoxes());
        form.SetApplication(GetApplication());
        form.Prepare();
        RunModal(form);
        if (FProfile.HandOver == TWizardHandOver::Shared)
            form.SetApplication({});
    }

    TCodeEngineeringProfile FProfile;
};

} // namespace kit
