/*
 * Runs changes to the place, shape, look, stacking order and layout of views as commands. Each
 * method is a single RunNew call: the command is initialized with the arguments as given,
 * connected and run, and Run's bool comes back to the caller. A command whose Initialize throws is
 * freed there and does not reach Run.
 */
#include "appcore/application/command_executor_run.h"

#include "appcore/commands/layout_diagram_command.h"
#include "appcore/commands/view_appearance_commands.h"
#include "appcore/commands/view_geometry_commands.h"
#include "appcore/commands/view_order_commands.h"

// Takes no container; MoveViewsChangingContainer is the variant that passes a new one and sets a
// further hook on its command.
bool PCommandExecutor::MoveViews(PDiagramView* diagramView, const POrderedSet& views, int32_t dx, int32_t dy)
{
    return RunNew<PMoveViewsCommand>(diagramView, views, dx, dy);
}

// The last two arguments are both doubles, so a swap would compile.
bool PCommandExecutor::MoveParasiticView(PParasiticView* view, double alpha, double distance)
{
    return RunNew<PMoveParasiticViewCommand>(view, alpha, distance);
}

bool PCommandExecutor::ResizeNode(PNodeView* nodeView, const TRect& rect)
{
    return RunNew<PResizeNodeCommand>(nodeView, rect);
}

bool PCommandExecutor::ReshapeEdge(PEdgeView* edgeView, const PPoints& points)
{
    return RunNew<PReshapeEdgeCommand>(edgeView, points);
}

bool PCommandExecutor::ChangeViewsAttribute(
    const POrderedSet& views, const std::string& attributeName, const std::string& value)
{
    return RunNew<PChangeViewsAttributeCommand>(views, attributeName, value);
}

bool PCommandExecutor::ChangeViewsLineColor(const POrderedSet& views, TColor color)
{
    return RunNew<PChangeViewsLineColorCommand>(views, color);
}

bool PCommandExecutor::ChangeViewsFillColor(const POrderedSet& views, TColor color)
{
    return RunNew<PChangeViewsFillColorCommand>(views, color);
}

// The parts value is passed on as a plain int, unchecked, along with the whole font.
bool PCommandExecutor::ChangeViewsFont(const POrderedSet& views, const TFont& font, int parts)
{
    return RunNew<PChangeViewsFontCommand>(views, font, parts);
}

bool PCommandExecutor::ChangeEdgesLineStyle(const POrderedSet& edgeViews, LineStyleKind lineStyle)
{
    return RunNew<PChangeEdgesLineStyleCommand>(edgeViews, lineStyle);
}

bool PCommandExecutor::ChangeNoteViewStrings(const POrderedSet& views, const std::string& text)
{
    return RunNew<PChangeNoteViewStringsCommand>(views, text);
}

bool PCommandExecutor::SendToBack(const POrderedSet& views)
{
    return RunNew<PSendToBackViewsCommand>(views);
}

bool PCommandExecutor::BringToFront(const POrderedSet& views)
{
    return RunNew<PBringToFrontViewsCommand>(views);
}

// The mode has no range check here, so an unexpected value reaches the command too.
bool PCommandExecutor::AlignViews(const POrderedSet& views, int mode)
{
    return RunNew<PAlignViewsCommand>(views, mode);
}

bool PCommandExecutor::LayoutDiagram(PDiagramView* diagramView)
{
    return RunNew<PLayoutDiagramCommand>(diagramView);
}
