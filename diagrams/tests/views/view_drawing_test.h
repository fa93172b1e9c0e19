#pragma once

#include "diagrams/testing/view_fixture.h"
#include "framework/drawing/canvas.h"
#include "framework/views/diagram_view.h"
#include "platform/device/recording_canvas.h"

#include <string>

// Views of new elements on a class diagram, drawn on the recording canvas with text 7 per
// character and 13 high.
class ViewDrawingTest : public UMLViewTest {
protected:
    void SetUp() override
    {
        UMLViewTest::SetUp();
        Diagram = New<PDiagramView>("UMLClassDiagramView");
    }

    // A node view of the model at (left, top), initialised, on the diagram and updated.
    template <class V>
    V* ViewOf(const std::string& viewClass, PModel* model, int32_t left = 10, int32_t top = 20)
    {
        auto* view = New<V>(viewClass);
        view->SetModel(model);
        view->InitializeView();
        view->SetLeft(left);
        view->SetTop(top);
        Diagram->AddOwnedView(view);
        view->Update();
        return view;
    }

    template <class M> M* Element(const std::string& kind, const std::string& name)
    {
        return NewOwned<M>(nullptr, kind, name);
    }

    // Two passes, as a diagram's drawing arranges: parts are placed after their own layout.
    void Arrange(PView& view)
    {
        view.Arrange(Canvas);
        view.Arrange(Canvas);
        Recording.Clear();
    }

    std::string DrawLog(PView& view)
    {
        view.Arrange(Canvas);
        Recording.Clear();
        view.Draw(Canvas);
        return Recording.Text();
    }

    TFixedTextMetrics Metrics { 7, 13 };
    TRecordingCanvas Recording { &Metrics };
    PCanvas Canvas { &Recording };
    PDiagramView* Diagram = nullptr;
};
