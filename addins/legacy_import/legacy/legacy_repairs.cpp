/*
 * Converts freshly read diagrams of early versions to the objects later versions use.
 * RepairLegacyDiagram picks one repair by diagram kind and file version; each repair walks the
 * diagram's list of views, makes new views in the pool, with new models where the old kind is
 * given up, and redirects pointers that still name the old view. The interface repair also needs
 * the geometry helpers, which find where a line between two views meets their borders. A repair
 * works on the whole list at once, so all views must have been read before it starts.
 */
#include "addins/legacy_import/legacy/legacy_repairs.h"

#include "addins/legacy_import/legacy/legacy_file_kind.h"
#include "addins/legacy_import/legacy/legacy_model.h"
#include "addins/legacy_import/legacy/legacy_views.h"
#include "addins/legacy_import/stream/object_pool.h"

#include <climits>
#include <cmath>
#include <optional>

namespace nuvrek {

namespace {

// Files this old store no fill colour, so there is none to copy from the view being replaced.
constexpr int32_t kWhite = 0xFFFFFF;

// 64-bit fields keep sums and differences of coordinates near the int limits from overflowing.
struct TRect {
    int64_t Left;
    int64_t Top;
    int64_t Right;
    int64_t Bottom;
};

TRect RectOf(const PView* view)
{
    // The cast gives null for a null view as well as for one that is no rectangle, so both take
    // the return below.
    if (const auto* rect = dynamic_cast<const PVRect*>(view))
        return { rect->Left, rect->Top, rect->Right, rect->Bottom };
    // Left exceeds Right and Top exceeds Bottom, so no point can lie inside and BorderPoint falls
    // back to the centre, which works out as (0, 0).
    return { INT_MAX, INT_MAX, -INT_MAX, -INT_MAX };
}

// Edges at -3 and 0 give -1, not -2.
TLegacyPoint Centre(const TRect& rect)
{
    // Integer division rounds towards zero, as the files' own arithmetic did.
    return { (rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2 };
}

// Halves to even; none when the value does not fit a coordinate.
std::optional<int64_t> Round(double value)
{
    // The limits are tested before the conversion because casting a double that does not fit the
    // integer type is undefined. NaN and infinity are turned away here as well.
    if (!std::isfinite(value) || value > static_cast<double>(INT_MAX)
        || value < -static_cast<double>(INT_MAX))
        return std::nullopt;
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<int64_t>(std::nearbyint(value));
}

// Takes the bounds in either order and includes both, so callers need not know on which side the
// target lies.
bool Between(int64_t value, int64_t a, int64_t b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

// A line drawn by early versions: the new view of the same kind takes its place everywhere.
void ReplaceEnds(PVector& views, PView* old, PView* made)
{
    for (PObject* item : views.Items()) {
        if (auto* link = dynamic_cast<PVGeneralLink*>(item)) {
            // Two separate tests, since a link may start and end at the same view and then needs
            // both ends changed.
            if (link->Head == old)
                link->Head = made;
            if (link->Tail == old)
                link->Tail = made;
        }
    }
}

// --- use case diagrams --------------------------------------------------------------------------

void RepairUseCaseLinks(PDiagram& diagram, PObjectPool& pool)
{
    PVector& views = diagram.GetChildren();
    // Runs from the end because a label may be removed further down: that shifts later entries
    // towards the front, and a downward index still meets every entry it has not yet seen.
    for (int i = views.Count() - 1; i >= 0; --i) {
        auto* old = dynamic_cast<PVLinkTextLink*>(views.ElementAt(i));
        const bool communicate = dynamic_cast<PVUMLCommunicate*>(old) != nullptr;
        // The casts above accept null and return null, so an entry of another type arrives here
        // with `old` null and is skipped.
        if (!old || (!communicate && !dynamic_cast<PVUMLExtends*>(old)))
            continue;
        // The line's label is a separate entry in the same list, known only by its parent pointer.
        // The first match is taken.
        PView* oldLabel = nullptr;
        for (PObject* item : views.Items()) {
            auto* candidate = dynamic_cast<PView*>(item);
            if (candidate && candidate->GetParent() == old) {
                oldLabel = candidate;
                break;
            }
        }
        const auto* oldModel = dynamic_cast<const PMUMLEndsElement*>(old->GetModel());
        // Copies the texts, not the pointers, so the new model keeps its own stereotype and
        // constraint objects and does not depend on the old model's. Without an old model the new
        // one stays blank.
        auto copyTexts = [&](PMUMLElement& to) {
            if (!oldModel)
                return;
            if (to.Stereotype)
                to.Stereotype->Text = oldModel->StereotypeText();
            if (to.Constraint)
                to.Constraint->Text = oldModel->Constraint ? oldModel->Constraint->Text : std::string();
        };

        PVGeneralLink* made = nullptr;
        PModel* madeModel = nullptr;
        if (communicate) {
            auto* association = pool.Make<PMUMLAssociation>();
            // Has to come first: Name is null until the labels are made.
            association->MakeLabels();
            association->Name->Flag = true;
            if (oldModel) {
                association->Name->Text = oldModel->GetName();
                association->End1 = oldModel->End1;
                association->End2 = oldModel->End2;
            }
            copyTexts(*association->Name);
            made = pool.Make<PVUMLAssociation>();
            madeModel = association;
        } else {
            PMUMLEndsElement* element = nullptr;
            // An extends line that points at a use case becomes a dependency; one that points at
            // an actor, or has no head, becomes a generalization.
            if (dynamic_cast<const PVUMLUseCase*>(old->Head)) {
                element = pool.Make<PMUMLDependency>();
                made = pool.Make<PVUMLDependency>();
            } else {
                element = pool.Make<PMUMLGeneralization>();
                made = pool.Make<PVUMLGeneralization>();
            }
            if (oldModel) {
                element->SetName(oldModel->GetName());
                element->End1 = oldModel->End1;
                element->End2 = oldModel->End2;
            }
            copyTexts(*element);
            madeModel = element;
        }
        // View and model refer to each other, so both directions have to be set.
        made->SetModel(madeModel);
        madeModel->GetViews().Add(made);
        made->Points.Assign(old->Points);
        made->Head = old->Head;
        made->Tail = old->Tail;
        made->SetLineColor(old->GetLineColor());
        made->SetFillColor(kWhite);

        PView* madeLabel = nullptr;
        // A child view of another type gets no counterpart; madeLabel then stays null and the old
        // child is taken out of the list below.
        if (const auto* from = dynamic_cast<const PVLineMiddle*>(oldLabel)) {
            PVLineMiddle* label = nullptr;
            if (communicate) {
                auto* name = pool.Make<PVUMLAssociationName>();
                // The label shows the association's Name object, not the association. The cast
                // holds because `communicate` is what made madeModel a PMUMLAssociation.
                name->SetModel(static_cast<PMUMLAssociation*>(madeModel)->Name);
                static_cast<PVUMLAssociation*>(made)->NameLabel = name;
                label = name;
            } else {
                auto* text = pool.Make<PVLinkText>();
                text->SetModel(madeModel);
                static_cast<PVLinkTextLink*>(made)->Label = text;
                label = text;
            }
            label->SetParent(made);
            // Both the placement relative to the line and the rectangle are copied, so the label
            // stays where the file put it.
            label->Angle = from->Angle;
            label->Distance = from->Distance;
            label->Flag = from->Flag;
            label->Left = from->Left;
            label->Right = from->Right;
            label->Top = from->Top;
            label->Bottom = from->Bottom;
            // Only the first font is carried over. The reader had filled the other three with
            // copies of it, and here they go back to default values.
            label->SetFontAt(0, from->GetFontAt(0));
            label->SetFontAt(1, {});
            label->SetFontAt(2, {});
            label->SetFontAt(3, {});
            madeLabel = label;
        }

        // Notes can be tied to the line or to its label, so both are redirected. An end on a label
        // without a counterpart becomes null.
        for (PObject* item : views.Items()) {
            auto* note = dynamic_cast<PVUMLNoteLink*>(item);
            if (!note)
                continue;
            if (note->Head == old)
                note->Head = made;
            else if (oldLabel && note->Head == oldLabel)
                note->Head = madeLabel;
            if (note->Tail == old)
                note->Tail = made;
            else if (oldLabel && note->Tail == oldLabel)
                note->Tail = madeLabel;
        }
        // Must precede the removal below while `i` is still right. With the label at 2 and the
        // line at 5, removing first would move the line to 4, and this call would overwrite its
        // neighbour.
        views.SetAt(i, made);
        if (oldLabel) {
            const int at = views.IndexOf(oldLabel);
            if (madeLabel)
                views.SetAt(at, madeLabel);
            else
                views.RemoveAt(at);
        }
    }
}

// --- statechart and activity diagrams -----------------------------------------------------------

void RepairPseudoStates(PDiagram& diagram, PObjectPool& pool)
{
    PVector& views = diagram.GetChildren();
    for (int i = views.Count() - 1; i >= 0; --i) {
        auto* old = dynamic_cast<PVRect*>(views.ElementAt(i));
        const bool start = dynamic_cast<PVUMLStaStartState*>(old) != nullptr;
        // Only start states and history indicators go on; end states, bars and decisions keep
        // their views.
        if (!old || (!start && !dynamic_cast<PVUMLStaHistoryIndicator*>(old)))
            continue;
        auto* model = pool.Make<PMUMLStaPseudoState>();
        auto* made = pool.Make<PVUMLStaPseudoState>();
        made->SetModel(model);
        model->GetViews().Add(made);
        made->Left = old->Left;
        made->Right = old->Right;
        made->Top = old->Top;
        made->Bottom = old->Bottom;
        made->SetLineColor(old->GetLineColor());
        made->SetFillColor(kWhite);
        for (int font = 0; font < 4; ++font)
            made->SetFontAt(font, old->GetFontAt(font));
        for (const std::string& line : old->GetAttachments().Lines())
            made->GetAttachments().Add(line);
        // Tagged values are moved, not shared: the old model's list is emptied once the new one
        // has them.
        if (auto* oldModel = dynamic_cast<PMUMLElement*>(old->GetModel())) {
            for (PObject* tagged : oldModel->TaggedValues.Items())
                model->TaggedValues.Add(tagged);
            oldModel->TaggedValues.Clear();
        }
        if (start) {
            model->Kind = 0;
        } else {
            const auto* history = dynamic_cast<const PMUMLStaHistoryIndicator*>(old->GetModel());
            // A history view without a history model counts as Flag false and gets 1.
            model->Kind = history && history->Flag ? 2 : 1;
        }
        ReplaceEnds(views, old, made);
        // A compound view keeps its own list of children besides the diagram's, so the old view
        // has to be replaced there too or the compound would go on referring to it.
        for (PObject* item : views.Items()) {
            if (auto* compound = dynamic_cast<PVCompoundElement*>(item)) {
                const int at = compound->ChildViews.IndexOf(old);
                if (at >= 0)
                    compound->ChildViews.SetAt(at, made);
            }
        }
        // Replacing in place keeps the order of the views, and the count does not change during
        // the loop.
        views.SetAt(i, made);
    }
}

// --- component and deployment diagrams ----------------------------------------------------------

void RepairInterfaceLinks(PDiagram& diagram, PObjectPool& pool)
{
    PVector& views = diagram.GetChildren();
    // The links made below are appended to this same list. Counting down from the old end keeps
    // the loop from visiting them.
    for (int i = views.Count() - 1; i >= 0; --i) {
        auto* face = dynamic_cast<PVRect*>(views.ElementAt(i));
        const bool component = dynamic_cast<PVUMLComInterface*>(face) != nullptr;
        if (!face || (!component && !dynamic_cast<PVUMLDepInterface*>(face)))
            continue;
        // Both kinds of link are built the same way, but only the component one is given colours;
        // the deployment one keeps its defaults.
        PVGeneralLink* link = nullptr;
        if (component) {
            link = pool.Make<PVUMLComInterfaceLink>();
            link->SetLineColor(face->GetLineColor());
            link->SetFillColor(kWhite);
        } else {
            link = pool.Make<PVUMLDepInterfaceLink>();
        }
        // Read before the parent is cleared at the end. It may be null, in which case the geometry
        // helpers give (0, 0) for it.
        PView* attached = face->GetParent();
        link->Head = attached;
        link->Tail = face;
        // Each end aims at the other view's centre. The points run from the interface to its
        // owner, that is from Tail to Head.
        const TLegacyPoint first = BorderPoint(face, CentreOf(attached));
        const TLegacyPoint second = BorderPoint(attached, CentreOf(face));
        link->Points.Add(static_cast<int32_t>(first.X), static_cast<int32_t>(first.Y));
        link->Points.Add(static_cast<int32_t>(second.X), static_cast<int32_t>(second.Y));
        views.Add(link);
        // From here on the link alone ties the interface to its owner.
        face->SetParent(nullptr);
    }
}

} // namespace

TLegacyPoint CentreOf(const PView* view)
{
    return Centre(RectOf(view));
}

TLegacyPoint BorderPoint(const PView* view, TLegacyPoint towards)
{
    const TRect rect = RectOf(view);
    TLegacyPoint c = Centre(rect);
    // Kept before the nudge below, so that the fallback returns the true centre.
    const TLegacyPoint centre = c;
    // Moving the centre by one where it lines up with the target keeps the slope from being zero
    // or infinite, as it is both multiplied and divided by. For a rectangle from (0, 0) to (10,
    // 10) and target (150, 5), the centre (5, 5) becomes (5, 6) and the result is (10, 6).
    if (towards.X == c.X)
        ++c.X;
    if (towards.Y == c.Y)
        ++c.Y;
    const double slope = static_cast<double>(towards.Y - c.Y) / static_cast<double>(towards.X - c.X);
    // Where the line crosses each of the four edges, extended without limit: left and right fix x
    // and compute y, top and bottom the reverse.
    const std::optional<int64_t> candidates[4][2] = {
        { rect.Left, Round(static_cast<double>(rect.Left - c.X) * slope + static_cast<double>(c.Y)) },
        { rect.Right, Round(static_cast<double>(rect.Right - c.X) * slope + static_cast<double>(c.Y)) },
        { Round(static_cast<double>(rect.Top - c.Y) / slope + static_cast<double>(c.X)), rect.Top },
        { Round(static_cast<double>(rect.Bottom - c.Y) / slope + static_cast<double>(c.X)), rect.Bottom },
    };
    for (const auto& candidate : candidates) {
        if (!candidate[0] || !candidate[1])
            continue;
        const int64_t x = *candidate[0];
        const int64_t y = *candidate[1];
        // Being on the rectangle is not enough, as the line leaves it on both sides; the crossing
        // must also lie between centre and target. At a corner, the first edge in the table wins.
        if (x >= rect.Left && x <= rect.Right && y >= rect.Top && y <= rect.Bottom
            && Between(x, c.X, towards.X) && Between(y, c.Y, towards.Y))
            return { x, y };
    }
    // Reached, for example, when the target lies well inside the rectangle, so that no edge is
    // crossed on the way.
    return centre;
}

// Call it once per diagram: interfaces stay in the list after their repair, so a second run would
// add another link for each.
void RepairLegacyDiagram(PDiagram& diagram, std::string_view signature, PObjectPool& pool)
{
    switch (static_cast<TLegacyDiagramKind>(diagram.GetKind())) {
    case TLegacyDiagramKind::UseCase:
        if (!IsDiagramV3OrLater(signature))
            RepairUseCaseLinks(diagram, pool);
        break;
    case TLegacyDiagramKind::Statechart:
    case TLegacyDiagramKind::Activity:
        if (!IsDiagramV5OrLater(signature))
            RepairPseudoStates(diagram, pool);
        break;
    // One repair serves both kinds, since it tells component from deployment interfaces by the
    // type of the view.
    case TLegacyDiagramKind::Component:
    case TLegacyDiagramKind::Deployment:
        if (!IsDiagramV5OrLater(signature))
            RepairInterfaceLinks(diagram, pool);
        break;
    default:
        break;
    }
}

} // namespace nuvrek
