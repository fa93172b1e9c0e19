#pragma once

#include "framework/core/ordered_set.h"
#include "framework/drawing/canvas.h"
#include "framework/model/meta_model.h"
#include "framework/undo/undo_engine.h"
#include "platform/device/recording_canvas.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <string>
#include <vector>

class PDiagramView;
class PModel;
class PNodeView;
class PUMLClass;
class PView;
class PUMLNamespace;
class PUMLPackage;

// The program's start-up up to the UML declaration, an undo engine, and a project with one
// package to build in. After each test the history is cleared first (commands free what
// they hold), then every element that nothing owns, then the meta-model.
class CommandTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* New(const std::string& metaClass)
    {
        T* element = dynamic_cast<T*>(GlobalMetaModel()->CreateInstance(metaClass));
        EXPECT_NE(element, nullptr) << metaClass;
        return element;
    }
    // A new element of the meta class named `name` in the namespace's owned elements.
    template <class T> T* NewIn(PUMLNamespace* owner, const std::string& metaClass, const std::string& name)
    {
        T* element = New<T>(metaClass);
        Own(owner, element, name);
        return element;
    }
    PUMLClass* NewClass(const std::string& name, PUMLNamespace* owner = nullptr);

    // Runs the command through the engine; false when refused.
    bool Run(PCommand* command) { return Engine.Execute(command); }

    // The names of the owned models of the model, in order.
    static std::string OwnedNames(const PModel* model);
    static POrderedSet SetOf(std::initializer_list<PObject*> items);

    PEngine Engine;
    PUMLNamespace* Project = nullptr;
    PUMLPackage* Package = nullptr;

private:
    static void Own(PUMLNamespace* owner, PModel* element, const std::string& name);
};

// With the program's factory measuring on a recording canvas, and makers of diagrams,
// elements and views through it.
class DiagramCommandTest : public CommandTest {
protected:
    void SetUp() override;
    void TearDown() override;

    PDiagramView* Diagram(PModel* owner, const std::string& kind);
    PModel* Model(PModel* owner, const std::string& kind, PModel* first = nullptr, PModel* second = nullptr,
        int code = 0, PModel* context = nullptr);
    // The model's default view at the point.
    PNodeView* Node(PDiagramView* diagramView, PModel* model, int x, int y);
    PView* Edge(PDiagramView* diagramView, PModel* model, PView* tail, PView* head);

    // The meta classes of the diagram view's owned views, in drawing order.
    static std::vector<std::string> OwnedClasses(const PDiagramView* diagramView);

    TRecordingCanvas Device;
    PCanvas Canvas { &Device };
};
