/*
 * Wires the shell's dialogs and the shared model verifier to the main controller and turns their
 * callbacks into window updates. The connect methods install lambdas that capture the controller;
 * the disconnect method takes them out again, so it has to run while the dialogs and the verifier
 * still exist and before the controller goes. Commands open a dialog, and searches and
 * verification then report back through the handlers, which clear the old messages of their kind,
 * add new ones and bring up the information panel at the end. Both kinds of result share that
 * panel but are cleared separately.
 */
#include "shell/main/main_controller.h"

#include "appcore/application/morvane_application.h"
#include "appcore/verifier/uml_verifier.h"
#include "framework/model/model.h"
#include "nls/messages/message_table.h"
#include "panels/info/information_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "platform/qt/controls/save_dialog.h"
#include "platform/ui/message_port.h"
#include "shell/dialogs/about_form.h"
#include "shell/dialogs/find_form.h"
#include "shell/dialogs/model_verifier_form.h"
#include "shell/dialogs/profile_manager_form.h"
#include "shell/dialogs/result_messages.h"
#include "shell/dialogs/verification_progress.h"
#include "shell/main/main_form.h"

namespace {

void ShowInformationBox(const std::string& text)
{
    TMessageRequest request;
    request.Text = text;
    request.Kind = TMessageKind::Information;
    ShowMessageBox(request);
}

} // namespace

// ---- connections ------------------------------------------------------------------------------

void PMain::ConnectProfileManagerEvents()
{
    TProfileManagerForm* dialog = FDialogs.ProfileManagerForm;
    if (!dialog) {
        return;
    }
    // The dialog gets the application object directly, yet including and excluding come back
    // through the callbacks below, so that the inspector is rebuilt in the same step.
    dialog->SetApplication(&FApplication);
    // The dialog fills its lists again afterwards, whatever happened.
    dialog->OnIncludeProfile = [this](TProfileManagerForm&, const std::string& name) {
        Guarded([&] { HandleIncludeProfile(name); });
    };
    dialog->OnExcludeProfile = [this](TProfileManagerForm&, const std::string& name) {
        Guarded([&] { HandleExcludeProfile(name); });
    };
}

void PMain::ConnectFindFormEvents()
{
    TFindForm* dialog = FDialogs.FindForm;
    if (!dialog) {
        return;
    }
    dialog->OnFindStarted = [this](TFindForm&) { Guarded([&] { HandleFindStarted(); }); };
    dialog->OnElementFound
        = [this](TFindForm&, PModel& model) { Guarded([&] { HandleElementFound(model); }); };
    // The count is read from the sender when the search ends, so the box reports the form's own
    // total and not a count of the messages added here.
    dialog->OnFindFinished
        = [this](TFindForm& sender) { Guarded([&] { HandleFindFinished(sender.GetFoundCount()); }); };
}

// Does nothing unless both the verifier and its form exist, the same pair that
// DisconnectDialogEvents tests. The rule callbacks dereference the rule, so the verifier must pass
// a real one with them.
void PMain::ConnectVerifierEvents()
{
    PUMLVerifier* verifier = GlobalUMLVerifier();
    if (!verifier || !FDialogs.ModelVerifierForm) {
        return;
    }
    FDialogs.ModelVerifierForm->SetVerifier(verifier);
    verifier->OnVerifyStart = [this](PUMLVerifier*) { Guarded([&] { HandleVerificationStarted(); }); };
    verifier->OnRuleStart
        = [this](PUMLVerifier*, PUMLVerifyItem* rule) { Guarded([&] { HandleRuleStarted(*rule); }); };
    verifier->OnElementPassed = [this](PUMLVerifier*, PUMLVerifyItem*, PElement* element) {
        Guarded([&] { HandleElementPassed(element); });
    };
    verifier->OnElementFailed = [this](PUMLVerifier*, PUMLVerifyItem* rule, PElement* element) {
        Guarded([&] { HandleElementFailed(*rule, element); });
    };
    verifier->OnRuleEnd
        = [this](PUMLVerifier*, PUMLVerifyItem* rule) { Guarded([&] { HandleRuleFinished(*rule); }); };
    verifier->OnVerifyEnd = [this](PUMLVerifier*) { Guarded([&] { HandleVerificationFinished(); }); };
}

// Undoes the three connect methods. The lambdas hold a bare pointer to this controller, and the
// verifier is reached through a global function, so a callback left set could be invoked after the
// controller is gone. Each block tests its own form, so one missing dialog does not keep the
// others connected.
void PMain::DisconnectDialogEvents()
{
    if (PUMLVerifier* verifier = GlobalUMLVerifier(); verifier && FDialogs.ModelVerifierForm) {
        verifier->OnVerifyStart = nullptr;
        verifier->OnRuleStart = nullptr;
        verifier->OnElementPassed = nullptr;
        verifier->OnElementFailed = nullptr;
        verifier->OnRuleEnd = nullptr;
        verifier->OnVerifyEnd = nullptr;
        FDialogs.ModelVerifierForm->SetVerifier(nullptr);
    }
    if (TFindForm* dialog = FDialogs.FindForm) {
        dialog->OnFindStarted = nullptr;
        dialog->OnElementFound = nullptr;
        dialog->OnFindFinished = nullptr;
    }
    if (TProfileManagerForm* dialog = FDialogs.ProfileManagerForm) {
        dialog->OnIncludeProfile = nullptr;
        dialog->OnExcludeProfile = nullptr;
        dialog->SetApplication(nullptr);
    }
}

// ---- commands ---------------------------------------------------------------------------------

void PMain::FindElementsCommand()
{
    // A missing form turns the command into a no-op, as in the other dialog commands below.
    if (FDialogs.FindForm) {
        FDialogs.FindForm->Execute();
    }
}

void PMain::VerifyModelCommand()
{
    if (FDialogs.ModelVerifierForm) {
        FDialogs.ModelVerifierForm->exec();
    }
}

void PMain::AboutCommand()
{
    if (FDialogs.AboutForm) {
        FDialogs.AboutForm->exec();
    }
}

void PMain::ProfilesCommand()
{
    if (FDialogs.ProfileManagerForm) {
        FDialogs.ProfileManagerForm->Execute();
    }
}

// ---- profiles ---------------------------------------------------------------------------------

void PMain::HandleIncludeProfile(const std::string& profileName)
{
    // If the application object throws, the rebuild is skipped and the exception goes on to the
    // Guarded call in the connected lambda.
    FApplication.IncludeProfile(profileName);
    Inspector().Rebuild();
}

void PMain::HandleExcludeProfile(const std::string& profileName)
{
    // The application object clears the undo and redo history with it: the profile's tagged
    // values are freed outside the commands.
    FApplication.ExcludeProfile(profileName);
    Inspector().Rebuild();
}

// ---- find results -----------------------------------------------------------------------------

void PMain::HandleFindStarted()
{
    ClearResultMessages(FindResultKind);
}

// The model is handed over with the text, which ties the message to a live object.
// HandleElementsDeleting removes such messages before their model goes.
void PMain::HandleElementFound(PModel& model)
{
    AddResultMessage(FindResultKind, FoundElementText(model), &model);
}

// The panel comes up first, so the hits are already listed when the box reports, say, 3 elements.
// With 0 found the box still appears, and no older find results remain because HandleFindStarted
// cleared them.
void PMain::HandleFindFinished(int foundCount)
{
    ShowResultMessages();
    ShowInformationBox(FormatMessageText(TMessageKey::MSG_ELEMENTS_FOUND, { foundCount }));
}

// ---- verification -----------------------------------------------------------------------------

void PMain::HandleVerificationStarted()
{
    ClearResultMessages(VerificationResultKind);
}

void PMain::HandleRuleStarted(const PUMLVerifyItem& rule)
{
    if (FDialogs.ModelVerifierForm) {
        FDialogs.ModelVerifierForm->ShowRule(rule.Message);
    }
}

void PMain::HandleElementPassed(PElement* element)
{
    if (FDialogs.ModelVerifierForm) {
        FDialogs.ModelVerifierForm->ShowPassedElement(element);
    }
}

void PMain::HandleElementFailed(const PUMLVerifyItem& rule, PElement* element)
{
    if (FDialogs.ModelVerifierForm) {
        // The figure is the verifier's own running count, not one kept here. Without the form it
        // is skipped, but the message below is still added.
        if (const PUMLVerifier* verifier = GlobalUMLVerifier()) {
            FDialogs.ModelVerifierForm->ShowFailedCount(verifier->GetFailedCount());
        }
    }
    // The cast gives null for an element that is not a PModel; the message is then added with its
    // text but with no model tied to it.
    AddResultMessage(
        VerificationResultKind, FailedElementText(rule, element), dynamic_cast<PModel*>(element));
}

void PMain::HandleRuleFinished(const PUMLVerifyItem& rule)
{
    const PUMLVerifier* verifier = GlobalUMLVerifier();
    if (FDialogs.ModelVerifierForm && verifier) {
        // Progress follows from the rule's place in the verifier's list and the number of rules,
        // so it moves once per finished rule and not per element.
        FDialogs.ModelVerifierForm->ShowProgress(
            VerificationProgressPercent(verifier->IndexOfRule(&rule), verifier->GetRuleCount()));
    }
}

void PMain::HandleVerificationFinished()
{
    // The form is told first that the run has ended, then the box reports, and the panel comes up
    // once the box is closed. A count of 0 picks the all-passed text; a count of 4 puts 4 into the
    // failure text.
    if (FDialogs.ModelVerifierForm) {
        FDialogs.ModelVerifierForm->ShowVerificationEnded();
    }
    const PUMLVerifier* verifier = GlobalUMLVerifier();
    const int failed = verifier ? verifier->GetFailedCount() : 0;
    ShowInformationBox(failed == 0 ? MessageText(TMessageKey::MSG_VERIFICATION_ALL_PASSED)
                                   : FormatMessageText(TMessageKey::MSG_VERIFICATION_FAILED, { failed }));
    ShowResultMessages();
}

// ---- the information panel's result messages --------------------------------------------------

void PMain::ClearResultMessages(int kind)
{
    // Clears one kind only, so a new search leaves the verification results in place, and the
    // other way round.
    Information().ClearMessages(kind);
}

void PMain::ClearAllResultMessages()
{
    Information().ClearAllMessages();
}

void PMain::AddResultMessage(int kind, const std::string& text, PModel* element)
{
    Information().AddMessageItem(kind, text, element);
}

void PMain::ShowResultMessages()
{
    // A hidden main window does not get its panel opened; the messages have been added already and
    // stay there.
    if (FMainForm.isVisible()) {
        FMainForm.SetInformationVisible(true);
        Information().ShowMessagesPage();
    }
}

void PMain::SaveMessagesCommand()
{
    TInformationFrame& information = Information();
    // An empty name stands for a cancelled dialog as well as for a missing one, and nothing is
    // written in either case.
    const std::string file = ChooseFile(information.GetSaveMessagesDialog(), {});
    if (!file.empty()) {
        information.SaveMessages(file);
    }
}
