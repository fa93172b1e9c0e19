#pragma once

#include "diagrams/testing/view_fixture.h"

#include <string>

class PDiagram;
class PNodeView;
class PUMLProject;

// A project with diagrams that have diagram views, for the frames around the editors.
class FramesTest : public UMLViewTest {
protected:
    void SetUp() override;

    // A diagram of that kind ("UMLClassDiagram" ...) with its diagram view, owned by the owner.
    PDiagram* NewDiagram(PModel* owner, const std::string& kind, const std::string& name);
    // A class view at that place on the diagram.
    PNodeView* AddClassView(PDiagram* diagram, const std::string& name, int32_t left, int32_t top);

    PUMLProject* Project = nullptr;
};
