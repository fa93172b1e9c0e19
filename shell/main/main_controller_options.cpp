// The options of schema "ENVIRONMENT" pushed to the services, forms and frames that use them.

#include "shell/main/main_controller.h"

#include "appcore/application/morvane_application.h"
#include "appcore/events/event_subscriber.h"
#include "appcore/factory/uml_view_defaults.h"
#include "appcore/options/option_depository.h"
#include "diagrams/frames/working_area_frame.h"
#include "panels/editors/collection_editor_form.h"
#include "panels/explorer/model_explorer.h"
#include "panels/info/information_frame.h"
#include "panels/info/web_browser_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "shell/dialogs/new_project_form.h"
#include "shell/main/main_form.h"

// Copies the current option values outward and changes none of them. Values are set again whether
// or not they were altered, so a new option needs a line here unless its user reads it at the
// moment of use.
void PMain::ApplyOptions()
{
    const POptionDepository& options = FOptions;
    // The recent lists: 0 means no limit; an unchanged value does nothing.
    FMainForm.SetRecentFileCount(options.GetNumRecentPrj());
    // The dialog may not have been made yet, and then there is nothing to set. The main form's own
    // list above gets the same limit from the same option.
    if (FDialogs.NewProjectForm) {
        FDialogs.NewProjectForm->SetRecentLimit(options.GetNumRecentPrj());
    }
    FApplication.SetHistoryLimit(options.GetUndoLevel());
    FApplication.SetBackupEnabled(options.GetCreateBackup());
    Explorer().SetShowStereotype(options.GetBrowserShowStereotype());
    // The collection editor belongs to the inspector and is reached through it. Its stereotype
    // setting is separate from the explorer's, so one can be on while the other is off.
    TCollectionEditorForm& collections = *Inspector().GetCollectionEditor();
    collections.SetShowStereotype(options.GetColEdtShowStereotype());
    collections.SetShowVisibilityIcon(options.GetColEdtShowVisibilityIcon());
    collections.SetShowNameOnly(options.GetColEdtShowNameOnly());
    // OPEN_ATTACH_NEW_BROWSER is read when an attachment opens.
    Information().GetWebBrowserFrame()->SetStartPage(options.GetStartWebPage());
    // These values go straight to the working area, unlike the view settings further down, which
    // are left in a shared object for the factory to read.
    TWorkingAreaFrame& area = *FMainForm.GetWorkingArea();
    area.SetDiagramWidth(options.GetDiagramWidth());
    area.SetDiagramHeight(options.GetDiagramHeight());
    area.SetGridWidth(options.GetGridWidth());
    area.SetGridHeight(options.GetGridHeight());
    area.SetShowGrid(options.GetShowGrid());

    // What the factory gives the views, diagrams and labels it makes from now on.
    TUMLViewDefaults& views = UMLViewDefaults();
    // Assigning here does not touch views that already exist.
    views.FillColor = options.GetFillColor();
    views.LineColor = options.GetLineColor();
    views.FontFace = options.GetFontFace();
    views.FontSize = options.GetFontSize();
    views.FontColor = options.GetFontColor();
    views.LineStyle = options.GetLineStyle();
    views.StereotypeDisplay = options.GetStereotypeDisplay();
    views.ShowParentName = options.GetShowParentName();
    views.AutoResize = options.GetAutoResize();
    views.ShowCompartmentVisibility = options.GetShowCompVisibility();
    views.ShowCompartmentStereotype = options.GetShowCompStereotype();
    views.ShowOperationSignature = options.GetShowOperSignature();
    views.ShowProperty = options.GetShowProperty();
    // The general pair is followed by separate settings for enumerations, actors, use cases and
    // interfaces. Each keeps its own option, so suppressing attributes in general leaves the actor
    // setting as it was.
    views.SuppressAttributes = options.GetSuppressAttr();
    views.SuppressOperations = options.GetSuppressOper();
    views.EnumerationSuppressLiterals = options.GetEnumerationSuppressLit();
    views.ActorSuppressAttributes = options.GetActorSuppressAttr();
    views.ActorSuppressOperations = options.GetActorSuppressOper();
    views.UseCaseSuppressAttributes = options.GetUseCaseSuppressAttr();
    views.UseCaseSuppressOperations = options.GetUseCaseSuppressOper();
    views.InterfaceStereotypeDisplay = options.GetInterfaceStereotypeDisplay();
    views.InterfaceSuppressAttributes = options.GetInterfaceSuppressAttr();
    views.InterfaceSuppressOperations = options.GetInterfaceSuppressOper();
    views.ShowSequenceNumber = options.GetShowSeqNumber();
    views.MessageSignature = options.GetMessageSignature();
    views.ShowActivation = options.GetShowActivation();
}

// The options are applied before the event is published, so subscribers that react to it find the
// new values already in place. When the dialog returns false, neither step happens.
void PMain::OptionsCommand()
{
    if (FOptions.ShowOptionDialog()) {
        ApplyOptions();
        PublishEvent(EVK_OPTIONS_APPLIED);
    }
}
