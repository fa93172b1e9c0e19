/*
 * Edits a route held in a fixed array, cleans it up and converts it to and from text. Additions
 * pass through Insert, which guards the capacity, and the clean-up loops remove points through
 * Delete, so the used points stay contiguous from slot 0. The text readers append point by point
 * and keep what they had read when an item fails.
 */
#include "framework/drawing/points.h"

#include "framework/drawing/canvas.h"
#include "framework/drawing/plane_geometry.h"
#include "platform/rtl/conversions.h"

#include <algorithm>

void PPoints::GetPoint(int32_t index, TPoint& point) const
{
    if (IsSlot(index))
        point = FPoints[index];
}

void PPoints::SetPoint(int32_t index, TPoint point)
{
    if (IsSlot(index))
        FPoints[index] = point;
}

bool PPoints::Insert(int32_t index, TPoint point)
{
    if (index < 0 || index > FCount || FCount >= Capacity)
        return false;
    // Copied from the back because the ranges overlap; a forward copy would overwrite points
    // before they had moved.
    std::copy_backward(FPoints + index, FPoints + FCount, FPoints + FCount + 1);
    FPoints[index] = point;
    ++FCount;
    return true;
}

void PPoints::Delete(int32_t index)
{
    if (index < 0 || index >= FCount)
        return;
    std::copy(FPoints + index + 1, FPoints + FCount, FPoints + index);
    --FCount;
}

void PPoints::Assign(const PPoints* source)
{
    if (!source || source == this)
        return;
    std::copy(source->FPoints, source->FPoints + source->FCount, FPoints);
    FCount = source->FCount;
}

bool PPoints::Equals(const PPoints& other) const
{
    return FCount == other.FCount && std::equal(FPoints, FPoints + FCount, other.FPoints);
}

void PPoints::Draw(PCanvas& canvas) const
{
    if (FCount > 1)
        canvas.Polyline(Items());
}

void PPoints::RemoveRedundantPoints()
{
    int32_t i = 0;
    // The index stays put after a deletion, so the new triple is tested as well. Both branches
    // remove a point before the last one, so the head end always survives.
    while (i < FCount - 2) {
        const TPoint a = FPoints[i], b = FPoints[i + 1], c = FPoints[i + 2];
        if (ArePointsClose(a, b))
            Delete(i);
        else if (AreCollinear(a, b, c))
            Delete(i + 1);
        else
            ++i;
    }
}

void PPoints::RemoveRedundantRectilinearPoints()
{
    int32_t i = 0;
    while (i < FCount - 2) {
        const TPoint a = FPoints[i], b = FPoints[i + 1], c = FPoints[i + 2];
        // Exact comparison, without tolerance. It also drops the tip of a run that doubles back:
        // (0,0), (0,10), (0,5) loses (0,10).
        if (a == b)
            Delete(i);
        else if ((b.x == a.x && b.x == c.x) || (b.y == a.y && b.y == c.y))
            Delete(i + 1);
        else
            ++i;
    }
}

// The step of two passes over the elbow just inserted: (0,0), (10,8) becomes (0,0), (0,8), (10,8).
// A straight segment gets an elbow equal to one of its ends.
void PPoints::MakeRectilinear()
{
    // A full list takes no more elbows: the segments after that stay as they are.
    for (int32_t i = 0; i < FCount - 1; i += 2)
        Insert(i + 1, RectilinearCorner(FPoints[i], FPoints[i + 1]));
}

std::string PointToStr(TPoint point)
{
    return IntToStr(point.x) + "," + IntToStr(point.y);
}

std::string PointsToStr(const PPoints& points)
{
    std::string out;
    for (const TPoint& p : points.Items()) {
        if (!out.empty())
            out += ';';
        out += PointToStr(p);
    }
    return out;
}

TPoint StrToPoint(std::string_view text)
{
    const size_t comma = text.find(',');
    // Without a comma the x part is empty and fails to convert.
    const std::string_view xPart
        = comma == std::string_view::npos ? std::string_view() : text.substr(0, comma);
    const std::string_view yPart = comma == std::string_view::npos ? text : text.substr(comma + 1);
    const int32_t x = StrToInt(xPart);
    return { x, StrToInt(yPart) };
}

namespace {

// Looks no further than the first character that is not blank, so that reading a
// long text stays linear.
bool IsBlankOnly(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

} // namespace

// Blank text ends the loop, which is why a trailing semicolon is accepted. An empty item between
// two semicolons is still converted, and fails for want of a comma.
void AppendPointsFromStr(std::string_view text, PPoints& points)
{
    while (!IsBlankOnly(text)) {
        const size_t semicolon = text.find(';');
        const std::string_view item = text.substr(0, semicolon);
        text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
        const TPoint point = StrToPoint(item);
        if (!points.Add(point))
            throw EPointListFull("A route holds at most " + std::to_string(PPoints::Capacity)
                + " points; the rest of the text was not read.");
    }
}

// The old route is cleared before reading, so a failure leaves only the new points read so far.
void StrToPoints(std::string_view text, PPoints& points)
{
    points.Clear();
    AppendPointsFromStr(text, points);
}
