#pragma once

#include "framework/drawing/canvas.h"
#include "framework/model/meta_model.h"
#include "framework/views/diagram_view.h"
#include "framework/views/edge_view.h"
#include "framework/views/node_view.h"
#include "platform/device/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>

// The framework started (core and view declarations in the global meta-model), a
// recording canvas with fixed text metrics (6 x 13 per character), and makers of views.
// Every element still alive at the end that nothing owns is freed with what it owns.
class ViewTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T> T* New(const std::string& metaClass)
    {
        T* element = dynamic_cast<T*>(GlobalMetaModel()->CreateInstance(metaClass));
        EXPECT_NE(element, nullptr) << metaClass;
        return element;
    }
    PNodeView* NewNode(
        int32_t left, int32_t top, int32_t width, int32_t height, const std::string& metaClass = "NodeView");
    // A node owned by the diagram view, drawn on top of the ones before.
    PNodeView* NewOwnedNode(
        PDiagramView* diagramView, int32_t left, int32_t top, int32_t width, int32_t height);
    PEdgeView* NewEdge(
        PView* tail, PView* head, LineStyleKind style = lsOblique, const std::string& metaClass = "EdgeView");
    // A diagram with its diagram view.
    PDiagramView* NewDiagramView();

    // Only the drawing calls, without the tool lines.
    std::vector<std::string> Calls() const;

    TRecordingCanvas Device;
    PCanvas Canvas { &Device };
};

std::string PointsText(const PEdgeView& edge);
