// Drawing a class diagram on the editor's raster device at 100 %: classes with 5 attributes
// and 5 operations each in a grid, and one and a half associations per class (to the class on
// the right and, for every other class, to the class below). The diagram is drawn as the
// editor draws it at every scroll or zoom, into a viewport of 1920 x 1080 pixels: every view
// arranges and draws, the device keeps the pixels inside the viewport. The viewport is placed
// on the middle of the diagram.
//
// Printed per size (a quarter, half, the full and twice the size given): views, the best time
// of a full draw, its time per view (flat when drawing is linear in the views), and its ratio
// to arranging alone on a device that draws nothing (the share of layout and text measuring).
// The device is kept from draw to draw, as the editor keeps it; the best of 5 draws counts.
// Then the whole diagram covered tile by tile at the size given, as a picture export does.
// Last, at twice the size given (5,000 views by default), the viewport's draw against drawing
// only the views that intersect it, found beforehand (the shapes on screen and nothing else):
// min / median / max over several runs of each time and of their ratio (goal: at most 3); the
// viewport is drawn as for a scroll (nothing changed since the last draw: only the views that
// can show are arranged) and as after a change (every view arranged, those that can show
// drawn).
//
// Usage: draw_diagram [class count, 1000 by default]

#include "diagrams/views/diagram_pictures.h"
#include "diagrams/views/generated/uml_view_classes.h"
#include "diagrams/views/uml_view_unit.h"
#include "framework/declarations/framework_startup.h"
#include "framework/drawing/canvas.h"
#include "framework/model/meta_model.h"
#include "platform/qt/device/qt_text_metrics.h"
#include "platform/qt/device/raster_canvas.h"
#include "umlmodel/generated/uml_classes.h"
#include "umlmodel/uml_unit.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 40;
constexpr int CellWidth = 220;
constexpr int CellHeight = 280;
constexpr int ViewportWidth = 1920;
constexpr int ViewportHeight = 1080;
constexpr int Runs = 5;

using Clock = std::chrono::steady_clock;

template <class T> T* Create(const char* metaClass)
{
    return static_cast<T*>(GlobalMetaModel()->CreateInstance(metaClass));
}

template <class T> T* Make(const char* metaClass, const std::string& name = {})
{
    auto* element = Create<T>(metaClass);
    element->SetName(name);
    return element;
}

template <class T> T* NewView(const char* metaClass, PModel* model)
{
    auto* view = Create<T>(metaClass);
    view->SetModel(model);
    view->InitializeView();
    return view;
}

struct TBenchDiagram {
    PUMLProject* Project = nullptr;
    PDiagramView* View = nullptr;
    int ViewCount = 0;
    TRect Extent {};
};

PUMLClass* NewClass(PUMLPackage& package, int index, PUMLClass* type)
{
    auto* c = Make<PUMLClass>("UMLClass", "Class" + std::to_string(index));
    package.AddOwnedElement(c);
    for (int a = 0; a < 5; ++a) {
        auto* attribute = Make<PUMLAttribute>("UMLAttribute", "attribute" + std::to_string(a));
        attribute->SetType_(type);
        c->AddAttribute(attribute);
    }
    for (int o = 0; o < 5; ++o) {
        auto* operation = Make<PUMLOperation>("UMLOperation", "operation" + std::to_string(o));
        auto* parameter = Make<PUMLParameter>("UMLParameter", "value");
        parameter->SetType_(type);
        operation->AddParameter(parameter);
        c->AddOperation(operation);
    }
    return c;
}

void Associate(
    PUMLPackage& package, PDiagramView& diagram, PUMLClassView& from, PUMLClassView& to, PCanvas& canvas)
{
    auto* association = Make<PUMLAssociation>("UMLAssociation");
    package.AddOwnedElement(association);
    for (PView* end : { static_cast<PView*>(&from), static_cast<PView*>(&to) }) {
        auto* connection = Make<PUMLAssociationEnd>("UMLAssociationEnd");
        connection->SetParticipant(static_cast<PUMLClassifier*>(end->GetModel()));
        association->AddConnection(connection);
    }
    auto* view = NewView<PUMLAssociationView>("UMLAssociationView", association);
    view->SetTail(&from);
    view->SetHead(&to);
    view->InitializeBounds(canvas, 0, 0, 0, 0);
    diagram.AddOwnedView(view);
}

TBenchDiagram BuildDiagram(int classCount, PCanvas& canvas)
{
    TBenchDiagram result;
    result.Project = Make<PUMLProject>("UMLProject", "Project");
    auto* package = Make<PUMLPackage>("UMLPackage", "Model");
    result.Project->AddOwnedElement(package);
    auto* diagram = Make<PUMLClassDiagram>("UMLClassDiagram", "Classes");
    package->AddOwnedDiagram(diagram);
    result.View = Create<PDiagramView>("UMLClassDiagramView");
    diagram->SetDiagramView(result.View);

    std::vector<PUMLClassView*> views;
    PUMLClass* type = nullptr;
    for (int i = 0; i < classCount; ++i) {
        PUMLClass* c = NewClass(*package, i, type);
        type = c;
        auto* view = NewView<PUMLClassView>("UMLClassView", c);
        view->SetLeft(i % Columns * CellWidth);
        view->SetTop(i / Columns * CellHeight);
        result.View->AddOwnedView(view);
        views.push_back(view);
    }
    // Every class to its right neighbour, every other class to the one below, then the other
    // classes to the one below until there are one and a half associations per class.
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i + 1 < classCount; ++i)
        if ((i + 1) % Columns != 0)
            pairs.emplace_back(i, i + 1);
    for (int parity : { 0, 1 })
        for (int i = parity; i + Columns < classCount; i += 2)
            pairs.emplace_back(i, i + Columns);
    pairs.resize(std::min(pairs.size(), static_cast<size_t>(classCount) * 3 / 2));
    for (const auto& [from, to] : pairs)
        Associate(*package, *result.View, *views[from], *views[to], canvas);
    result.View->Update();
    result.View->Arrange(canvas);
    result.View->DrawObject(canvas);
    result.ViewCount = result.View->GetOwnedViewCount();
    result.Extent = result.View->GetBoundingBox(canvas);
    return result;
}

// The best of a few runs of the action, in seconds.
template <class F> double Best(F action)
{
    double best = 1e9;
    for (int run = 0; run < Runs; ++run) {
        const auto start = Clock::now();
        action();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// One full draw into the viewport with its top-left corner at (x, y) of the diagram, as the
// editor repaints it: settled for a scroll, when nothing changed since the last draw. The
// editor keeps its device while it shows the diagram.
void DrawViewport(PDiagramView& diagram, TRasterCanvas& device, int32_t x, int32_t y, bool settled = true)
{
    device.Image().fill(Qt::white);
    PCanvas canvas(&device);
    canvas.OriginX = -x;
    canvas.OriginY = -y;
    canvas.SetViewport({ x, y, x + ViewportWidth, y + ViewportHeight }, settled);
    diagram.DrawDiagram(canvas);
}

// The views whose boxes meet the viewport at (x, y).
std::vector<PView*> ViewsInViewport(PDiagramView& diagram, PCanvas& measuring, int32_t x, int32_t y)
{
    std::vector<PView*> shown;
    for (int i = 0; i < diagram.GetOwnedViewCount(); ++i) {
        PView* view = diagram.GetOwnedViewAt(i);
        const TRect box = view->GetBoundingBox(measuring);
        if (box.Left <= x + ViewportWidth && box.Right >= x && box.Top <= y + ViewportHeight
            && box.Bottom >= y)
            shown.push_back(view);
    }
    return shown;
}

// Only those views, drawn into the same viewport: what the screen needs and nothing more.
void DrawViews(const std::vector<PView*>& views, TRasterCanvas& device, int32_t x, int32_t y)
{
    device.Image().fill(Qt::white);
    PCanvas canvas(&device);
    canvas.OriginX = -x;
    canvas.OriginY = -y;
    for (PView* view : views)
        view->Draw(canvas);
}

struct TSpread {
    double Min, Median, Max;
};

TSpread Spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return { values.front(), values[values.size() / 2], values.back() };
}

// The viewport's draw against the views in it drawn alone, run after run.
void CompareWithShownViews(int classCount, PCanvas& measuring, TRasterCanvas& device)
{
    constexpr int Comparisons = 9;
    TBenchDiagram diagram = BuildDiagram(classCount, measuring);
    const TRect extent = diagram.Extent;
    const int32_t x = (extent.Left + extent.Right - ViewportWidth) / 2;
    const int32_t y = (extent.Top + extent.Bottom - ViewportHeight) / 2;
    const std::vector<PView*> shown = ViewsInViewport(*diagram.View, measuring, x, y);
    std::vector<double> whole, alone, ratios, changed, changedRatios;
    for (int run = 0; run < Comparisons; ++run) {
        const double viewport = Best([&] { DrawViewport(*diagram.View, device, x, y); });
        const double views = Best([&] { DrawViews(shown, device, x, y); });
        const double afterChange = Best([&] { DrawViewport(*diagram.View, device, x, y, false); });
        whole.push_back(viewport * 1e3);
        alone.push_back(views * 1e3);
        ratios.push_back(viewport / views);
        changed.push_back(afterChange * 1e3);
        changedRatios.push_back(afterChange / views);
    }
    const TSpread w = Spread(whole), a = Spread(alone), r = Spread(ratios), c = Spread(changed),
                  cr = Spread(changedRatios);
    std::printf("viewport of %d views (%zu in it), %d runs           min    median       max\n",
        diagram.ViewCount, shown.size(), Comparisons);
    std::printf("  viewport drawn (a scroll)              %9.2f %9.2f %9.2f ms\n", w.Min, w.Median, w.Max);
    std::printf("  only the views in it drawn             %9.2f %9.2f %9.2f ms\n", a.Min, a.Median, a.Max);
    std::printf("  viewport / views in it (goal: at most 3) %7.2f %9.2f %9.2f\n", r.Min, r.Median, r.Max);
    std::printf("  viewport drawn after a change          %9.2f %9.2f %9.2f ms\n", c.Min, c.Median, c.Max);
    std::printf("  that / views in it                     %9.2f %9.2f %9.2f\n", cr.Min, cr.Median, cr.Max);
    FreeObject(diagram.Project);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int classCount = argc > 1 ? std::max(Columns, std::atoi(argv[1])) : 1000;
    InitializeFramework();
    InitializeUMLModel();
    InitializeUMLViews();
    TQtTextMetrics metrics;
    SetDiagramTextMetrics(&metrics);
    PCanvas& measuring = MeasuringCanvas();
    QImage image(ViewportWidth, ViewportHeight, QImage::Format_RGB32);
    TRasterCanvas device(image);

    std::printf(
        "%8s %8s %8s %12s %12s %10s\n", "classes", "edges", "views", "draw ms", "us/view", "x arrange");
    for (int size : { classCount / 4, classCount / 2, classCount, classCount * 2 }) {
        TBenchDiagram diagram = BuildDiagram(std::max(size, Columns), measuring);
        const TRect extent = diagram.Extent;
        const int32_t x = (extent.Left + extent.Right - ViewportWidth) / 2;
        const int32_t y = (extent.Top + extent.Bottom - ViewportHeight) / 2;
        const double draw = Best([&] { DrawViewport(*diagram.View, device, x, y); });
        const double arrange = Best([&] {
            diagram.View->Arrange(measuring);
            diagram.View->DrawObject(measuring);
        });
        const int edges = diagram.ViewCount - std::max(size, Columns);
        std::printf("%8d %8d %8d %12.2f %12.3f %10.2f\n", std::max(size, Columns), edges, diagram.ViewCount,
            draw * 1e3, draw * 1e6 / diagram.ViewCount, draw / arrange);
        if (size == classCount) {
            // Every pixel of the diagram once: as many viewports as cover it.
            int tiles = 0;
            const double whole = Best([&] {
                tiles = 0;
                for (int32_t top = extent.Top; top <= extent.Bottom; top += ViewportHeight)
                    for (int32_t left = extent.Left; left <= extent.Right; left += ViewportWidth, ++tiles)
                        DrawViewport(*diagram.View, device, left, top);
            });
            std::printf("whole diagram %d x %d in %d viewports: %.1f ms, %.2f ms per viewport\n",
                extent.Right - extent.Left + 1, extent.Bottom - extent.Top + 1, tiles, whole * 1e3,
                whole * 1e3 / tiles);
        }
        FreeObject(diagram.Project);
    }
    CompareWithShownViews(classCount * 2, measuring, device);
    return 0;
}
