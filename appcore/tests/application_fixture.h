#pragma once

#include "appcore/application/morvane_application.h"
#include "appcore/tests/project_fixture.h"
#include "framework/drawing/canvas.h"
#include "platform/device/recording_canvas.h"

#include <memory>
#include <string>
#include <vector>

class PDiagramView;
class PUMLClass;

// An application object on a new empty project, built with the program's factory measuring
// on a recording canvas; every event it fires is recorded by name.
class ApplicationTest : public ProjectTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new element of the kind in the owner, through the application object.
    PModel* Create(PModel* owner, const std::string& kind, PModel* first = nullptr, PModel* second = nullptr);
    PUMLClass* CreateClass(const std::string& name, PModel* owner = nullptr);
    PDiagramView* CreateDiagramView(PModel* owner, const std::string& kind);
    // A class diagram with views of each model, placed 200 apart: relationships between
    // them are drawn as they are shown.
    PDiagramView* ShowOnDiagram(PModel* owner, const std::vector<PModel*>& models);

    int UndoCount() const;
    int RedoCount() const;
    // The events recorded since the last call, then forgotten.
    std::vector<std::string> TakeEvents();

    TRecordingCanvas Device;
    PCanvas Canvas { &Device };
    std::unique_ptr<PMorvaneApplication> App;
    PUMLProject* Project = nullptr;
    std::vector<std::string> Events;

private:
    void RecordEvents();
};
