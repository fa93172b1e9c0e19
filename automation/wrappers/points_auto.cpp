#include "automation/wrappers/points_auto.h"

#include "appcore/application/morvane_application.h"
#include "appcore/application/view_numbers.h"
#include "framework/views/edge_view.h"
#include "platform/mcom/mcom_exceptions.h"

#include <string>

namespace {

void CheckIndex(int32_t index, int32_t last)
{
    if (index < 0 || index > last)
        throw EOleSysError(
            "Point index " + std::to_string(index) + " is out of range (0 to " + std::to_string(last) + ")",
            E_INVALIDARG);
}

// What Add and Insert answer; a full list refuses the point.
void CheckRoom(bool added)
{
    if (!added)
        throw EOleSysError(
            "The point list is full (" + std::to_string(PPoints::Capacity) + " points)", E_INVALIDARG);
}

void CheckPointCoordinates(int32_t x, int32_t y)
{
    CheckViewCoordinate("X", x);
    CheckViewCoordinate("Y", y);
}

[[noreturn]] void RefuseShortRoute()
{
    throw EOleSysError("An edge needs at least two points", E_INVALIDARG);
}

} // namespace

PPointsAuto::PPointsAuto(PEdgeView& edge)
    : PAutoFrame(MORVANE::IID_IPoints)
    , FEdge(&edge)
{
    AddFreeNotification(FEdge, this);
}

PPointsAuto::~PPointsAuto()
{
    if (FEdge)
        RemoveFreeNotification(FEdge, this);
}

void PPointsAuto::ObjectFreed(PObject* object) noexcept
{
    if (object == FEdge)
        FEdge = nullptr;
}

PEdgeView& PPointsAuto::Edge() const
{
    if (!FEdge)
        throw EAutoObjectDead("The edge of these points no longer exists");
    return *FEdge;
}

const PPoints& PPointsAuto::Shown() const
{
    return FUpdating ? FBuffer : Edge().GetPoints();
}

TPoint PPointsAuto::PointAt(int32_t index) const
{
    const PPoints& points = Shown();
    CheckIndex(index, points.Count() - 1);
    return points.Point(index);
}

template <class Edit> void PPointsAuto::EditPoints(Edit&& edit)
{
    if (FUpdating) {
        edit(FBuffer);
        return;
    }
    PPoints edited;
    edited.Assign(&Edge().GetPoints());
    edit(edited);
    // Afterwards the buffer holds the edge's points, whether the edge took the edit or refused
    // it: an EndUpdate without BeginUpdate then commits nothing new, never a refused edit.
    try {
        Commit(edited);
    } catch (...) {
        FBuffer.Assign(&Edge().GetPoints());
        throw;
    }
    FBuffer.Assign(&Edge().GetPoints());
}

void PPointsAuto::Commit(const PPoints& points)
{
    PEdgeView& edge = Edge();
    CheckInModel(edge);
    if (points.Count() < 2)
        RefuseShortRoute();
    AutoApplication().ReshapeEdge(&edge, points);
}

HRESULT PPointsAuto::ClearPoints()
{
    return Guard([&] {
        if (FUpdating) {
            FBuffer.Clear();
            return;
        }
        // Only the two ends stay. An edge that has no more has nothing it can give up: the
        // clear is refused, as one that left fewer points would be.
        EditPoints([](PPoints& points) {
            if (points.Count() <= 2)
                RefuseShortRoute();
            for (int32_t index = points.Count() - 2; index >= 1; --index)
                points.Delete(index);
        });
    });
}

HRESULT PPointsAuto::AddPoint(int32_t X, int32_t Y)
{
    return Guard([&] {
        CheckPointCoordinates(X, Y);
        EditPoints([&](PPoints& points) { CheckRoom(points.Add({ X, Y })); });
    });
}

HRESULT PPointsAuto::InsertPoint(int32_t Index, int32_t X, int32_t Y)
{
    return Guard([&] {
        CheckPointCoordinates(X, Y);
        EditPoints([&](PPoints& points) {
            CheckIndex(Index, points.Count());
            CheckRoom(points.Insert(Index, { X, Y }));
        });
    });
}

HRESULT PPointsAuto::DeletePoint(int32_t Index)
{
    return Guard([&] {
        EditPoints([&](PPoints& points) {
            CheckIndex(Index, points.Count() - 1);
            points.Delete(Index);
        });
    });
}

HRESULT PPointsAuto::BeginUpdate()
{
    // No nesting: a second BeginUpdate starts again from the edge's points.
    return Guard([&] {
        FBuffer.Assign(&Edge().GetPoints());
        FUpdating = true;
    });
}

HRESULT PPointsAuto::EndUpdate()
{
    // The update ends even when the commit is refused; the buffer keeps the edits.
    return Guard([&] {
        FUpdating = false;
        Commit(FBuffer);
    });
}

HRESULT PPointsAuto::GetPointX(int32_t Index, int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [&] { return PointAt(Index).x; });
}

HRESULT PPointsAuto::GetPointY(int32_t Index, int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [&] { return PointAt(Index).y; });
}

HRESULT PPointsAuto::GetPointCount(int32_t* ReturnValue)
{
    return ValueResult(*this, ReturnValue, [&] { return Shown().Count(); });
}
