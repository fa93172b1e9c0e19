#pragma once

#include "platform/device/rect.h"
#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class PCanvas;

// A text names more points than a list can hold; the list keeps the first ones.
class EPointListFull : public Exception {
public:
    using Exception::Exception;
};

// The route of an edge view: a fixed-capacity point list that never allocates.
// Index 0 is the tail end. Slots at or beyond Count keep what was last stored there.
class PPoints {
public:
    static constexpr int32_t Capacity = 1024;

    int32_t Count() const { return FCount; }
    // The points in use.
    std::span<const TPoint> Items() const { return { FPoints, static_cast<size_t>(FCount) }; }
    // The slot at index, in use or not; a point at the origin outside the capacity.
    TPoint Point(int32_t index) const { return IsSlot(index) ? FPoints[index] : TPoint {}; }

    // Any slot below the capacity; other indexes leave point alone / are ignored.
    void GetPoint(int32_t index, TPoint& point) const;
    void SetPoint(int32_t index, TPoint point);

    void Clear() { FCount = 0; }
    // Both answer false, leaving the list unchanged, when the list is full or the
    // index lies outside 0 ... Count.
    bool Add(TPoint point) { return Insert(FCount, point); }
    bool Insert(int32_t index, TPoint point);
    // Indexes outside 0 ... Count - 1 are ignored.
    void Delete(int32_t index);
    // Nothing when source is null.
    void Assign(const PPoints* source);
    // Compares the points in use only.
    bool Equals(const PPoints& other) const;

    void Draw(PCanvas& canvas) const;

    // Route clean-up for oblique routes: drops points close to their successor and
    // middle points of nearly straight runs; never below two points.
    void RemoveRedundantPoints();
    // The same for rectilinear routes: repeated points and middles of straight runs.
    void RemoveRedundantRectilinearPoints();
    // Puts an elbow into every segment, from the tail end on, as long as the list has room;
    // the segments after that keep no elbow.
    void MakeRectilinear();

private:
    static bool IsSlot(int32_t index) { return index >= 0 && index < Capacity; }

    int32_t FCount = 0;
    TPoint FPoints[Capacity] = {};
};

// "x,y" in decimal.
std::string PointToStr(TPoint point);
// The points in use joined by ";"; empty for an empty list.
std::string PointsToStr(const PPoints& points);
// Raises EConvertError "'%s' is not a valid integer value" for a bad part.
TPoint StrToPoint(std::string_view text);
// Adds the items of "x,y;x,y[;]" in order. A bad item raises EConvertError and a
// text beyond the capacity raises EPointListFull; the points read before stay.
void AppendPointsFromStr(std::string_view text, PPoints& points);
void StrToPoints(std::string_view text, PPoints& points);
