#pragma once

#include "framework/drawing/canvas.h"
#include "platform/device/recording_canvas.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/ui/recording_message_port.h"
#include "umlmodel/testing/uml_model_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PAbstractQuickDialog;
class PDiagramView;
class PMorvaneApplication;
class PQuickDialogManager;
class PUMLListCompartmentView;
class PView;
class QPlainTextEdit;

// The application object on a new project (or the sample project), its views measured and
// drawn on a recording canvas that every diagram view uses, message boxes recorded.
class QuickDialogTest : public UMLModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demonstration project, every diagram arranged.
    void OpenSample();
    // The first view of exactly that meta class (and wanted, when given) on any diagram of the
    // project; fails the test when there is none.
    PView* FirstView(const std::string& metaClass, const std::function<bool(const PView&)>& wanted = {});
    // A diagram of the kind in the project, drawn on the test's canvas.
    PDiagramView* NewDiagram(const std::string& kind = "ClassDiagram");
    // A view of the model placed on the diagram, arranged.
    PView* Show(PDiagramView* diagramView, PModel* model, int x = 100, int y = 100);
    // Arranges every view of the diagram again, as drawing does.
    void Redraw(PDiagramView* diagramView);
    PModel* Create(PModel* owner, const std::string& kind, const std::string& name);

    // The centre of an item row of a compartment, and of a view's box, in diagram units.
    TPoint ItemCentre(PUMLListCompartmentView* compartment, int index);
    TPoint Centre(PView* view);

    // The text edit of a quick dialog.
    static QPlainTextEdit* EditOf(PAbstractQuickDialog* dialog);

    // The manager's events carried to the application object as the main controller does.
    void Connect(PQuickDialogManager& manager);
    int UndoCount() const;

    ScopedRegistryDir Registry;
    TRecordingCanvas Device;
    PCanvas Canvas { &Device };
    std::unique_ptr<TRecordingMessagePort> Port;
    std::unique_ptr<PMorvaneApplication> App;
    PModel* Project = nullptr;
};
