// The look and place of each view from the style and geometry texts of its diagram element.
#include "addins/xmi/convert/adapter_common.h"
#include "addins/xmi/convert/xmi_to_morvane_adapter.h"
#include "platform/rtl/conversions.h"

namespace hulvern {

namespace {

// One step of the pass: a value the view refuses, or no number where one belongs, ends that
// step only.
template <class Step> void Guarded(Step step)
{
    // A throw ends just the rest of this step: setters that ran before it stay applied, and the
    // steps after it still run.
    try {
        step();
    } catch (const std::exception&) {
    }
}

// File units are three times view units.
constexpr int kFileUnitsPerViewUnit = 3;

} // namespace

// Works in steps, each inside its own Guarded, so a bad font size does not cost the view its
// colours or its place. Fonts and line colour go to any view, fill and box to node views, and end
// points to sequence messages. An empty style value leaves the setting the view already has.
void PXMIToMorvaneAdapter::SetViewProperties(const PXMIElementWrapper& entry)
{
    if (!entry.Element || !entry.Node)
        return;
    try {
        const MC::View view = entry.Element.As<MC::View>();
        if (!view)
            return;
        const MC::DiagramView diagramView = view.GetDiagramView();
        const TXmiElement& node = entry.Node;
        const auto style = [&](std::string_view key) { return ReadStyleValue(node, key); };
        // Joins the prefix to three keys, so "LineColor" reads "LineColor.Blue", "LineColor.Green"
        // and "LineColor.Red", and hands them over blue first. Callers take an empty result as no
        // colour given.
        const auto color = [&](std::string_view prefix) {
            const std::string p(prefix);
            return RgbToColorText(style(p + ".Blue"), style(p + ".Green"), style(p + ".Red"));
        };

        Guarded([&] {
            if (const std::string size = style("Font.Size"); !size.empty())
                view.SetFontSize(StrToInt(size));
        });
        Guarded([&] {
            if (const std::string face = style("Font.FaceName"); !face.empty())
                view.SetFontFace(face);
        });
        Guarded([&] {
            if (const std::string text = color("Font"); !text.empty())
                view.SetFontColor(text);
        });
        // The four flags are folded into one number written as text, because the view takes its
        // font style as a single integer.
        Guarded([&] {
            const std::string text = FontStyleText(style("Font.Bold"), style("Font.Italic"),
                style("Font.Underline"), style("Font.Strikethrough"));
            if (!text.empty())
                view.SetFontStyle(StrToInt(text));
        });
        Guarded([&] {
            if (const std::string text = color("LineColor"); !text.empty())
                view.SetLineColor(text);
        });

        if (view.IsKindOf("NodeView")) {
            const MC::NodeView nodeView = view.As<MC::NodeView>();
            const MC::MetaClass meta = view.GetMetaClass();
            const bool subsystemView = view.IsKindOf("UMLSubsystemView");
            Guarded([&] {
                // Only a transparent shape keeps the program's fill.
                const std::string text = color("FillColor");
                if (!text.empty() && style("FillColor.Transparent") != "1")
                    view.SetFillColor(text);
            });
            Guarded([&] {
                if (const std::string resize = style("AutomaticResize"); !resize.empty())
                    nodeView.SetAutoResize(TextIsOne(resize));
            });
            Guarded([&] {
                // A node view may lack this attribute, so the metaclass is asked before the cast.
                // Subsystem and classifier views have separate setters, hence the branch. Just
                // true is written here; any other style value leaves the view's setting alone.
                if (!meta.ExistsAttribute("ShowOperationSignature") || style("ShowOperationSignature") != "1")
                    return;
                if (subsystemView)
                    view.As<MC::UMLSubsystemView>().SetShowOperationSignature(true);
                else
                    view.As<MC::UMLClassifierView>().SetShowOperationSignature(true);
            });
            const auto suppressed = [&](std::string_view suppressKey, std::string_view showAllKey) {
                // The file can say this in two ways: "SuppressAttributes" of 1 or
                // "ShowAllAttributes" of 0 both hide the list. With neither key present both
                // comparisons fail and nothing is hidden.
                return style(suppressKey) == "1" || style(showAllKey) == "0";
            };
            Guarded([&] {
                if (meta.ExistsAttribute("SuppressAttributes")
                    && suppressed("SuppressAttributes", "ShowAllAttributes"))
                    view.As<MC::UMLClassifierView>().SetSuppressAttributes(true);
            });
            Guarded([&] {
                if (!meta.ExistsAttribute("SuppressOperations")
                    || !suppressed("SuppressOperations", "ShowAllOperations"))
                    return;
                if (subsystemView)
                    view.As<MC::UMLSubsystemView>().SetSuppressOperations(true);
                else
                    view.As<MC::UMLClassifierView>().SetSuppressOperations(true);
            });
            Guarded([&] {
                // Items 1 to 4 are centre x, centre y, width and height. All four are read before
                // a setter runs, so an item that cannot be read leaves the whole box untouched.
                const TGeometry geometry = ReadGeometry(node);
                const int x = GeometryItem(geometry, 1);
                const int y = GeometryItem(geometry, 2);
                const int w = GeometryItem(geometry, 3);
                const int h = GeometryItem(geometry, 4);
                // The edge and the width are divided separately, so the line falls where Left plus
                // Width of an ordinary box would: an edge of 100 and a width of 200 give 33 + 66 =
                // 99, not 300 / 3 = 100.
                if (view.IsKindOf("UMLSwimlaneView")) {
                    // The box is the lane's region, whose right edge is the lane's line; its height
                    // is the lane's own.
                    nodeView.SetLeft(CenterToEdge(x, w) / kFileUnitsPerViewUnit + w / kFileUnitsPerViewUnit);
                    // Without a height the lane keeps the top and height it has; its left is set
                    // either way.
                    if (h > 0) {
                        nodeView.SetTop(CenterToEdge(y, h) / kFileUnitsPerViewUnit);
                        nodeView.SetHeight(h / kFileUnitsPerViewUnit);
                    }
                    return;
                }
                nodeView.SetLeft(CenterToEdge(x, w) / kFileUnitsPerViewUnit);
                nodeView.SetTop(CenterToEdge(y, h) / kFileUnitsPerViewUnit);
                nodeView.SetWidth(w / kFileUnitsPerViewUnit);
                nodeView.SetHeight(h / kFileUnitsPerViewUnit);
            });
            return;
        }

        if (!view.IsKindOf("UMLCustomSeqMessageView") || !diagramView.IsKindOf("UMLSequenceRoleDiagramView"))
            return;
        Guarded([&] {
            const TGeometry geometry = ReadGeometry(node);
            const int y
                = CenterToEdge(GeometryItem(geometry, 2), GeometryItem(geometry, 4)) / kFileUnitsPerViewUnit;
            const MC::UMLMessage message = view.GetModel().As<MC::UMLMessage>();
            if (!message)
                return;
            // A lifeline's left, or none when the role is not drawn here.
            const auto lifeline = [&](const MC::UMLClassifierRole& role, int& x) {
                x = 0;
                if (!role)
                    return false;
                const MC::UMLCustomSeqObjectView roleView
                    = FindOnlyViewInDiagram(diagramView, role).As<MC::UMLCustomSeqObjectView>();
                if (!roleView)
                    return false;
                x = roleView.GetLifeLine().As<MC::NodeView>().GetLeft();
                return true;
            };
            int x1 = 0;
            int x2 = 0;
            // A y of 0 marks an end whose lifeline was not found, and then the points are left
            // alone. Otherwise both ends get the same y, which makes the message horizontal.
            const int y1 = lifeline(message.GetSender(), x1) ? y : 0;
            const int y2 = lifeline(message.GetReceiver(), x2) ? y : 0;
            if (y1 == 0 || y2 == 0)
                return;
            const MC::Points points = view.As<MC::EdgeView>().GetPoints();
            points.BeginUpdate();
            // BeginUpdate needs its EndUpdate also when a point is refused; the rethrow then lets
            // Guarded end the step. The sender's point goes in first, so the line runs from sender
            // to receiver.
            try {
                points.ClearPoints();
                points.AddPoint(x1, y1);
                points.AddPoint(x2, y2);
            } catch (...) {
                points.EndUpdate();
                throw;
            }
            points.EndUpdate();
        });
    } catch (const std::exception&) {
        // A view the program will not describe keeps the look the factory gave it.
    }
}

} // namespace hulvern
