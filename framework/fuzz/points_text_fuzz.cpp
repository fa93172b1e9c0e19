// Any bytes as the text of a route: it reads into a point list or raises a conversion or
// list-full error, and a list that reads writes a text that reads back into the same list.
// Route clean-ups keep at least what they promise.

#include "framework/drawing/points.h"
#include "platform/fuzz/fuzz_files.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PPoints points;
    try {
        StrToPoints(FuzzBytes(data, size), points);
    } catch (const EConvertError&) {
        return 0;
    } catch (const EPointListFull&) {
        if (points.Count() != PPoints::Capacity)
            std::abort();
    }
    PPoints again;
    StrToPoints(PointsToStr(points), again);
    if (!again.Equals(points))
        std::abort();

    PPoints oblique;
    oblique.Assign(&points);
    oblique.RemoveRedundantPoints();
    if (oblique.Count() > points.Count() || (points.Count() >= 2 && oblique.Count() < 2))
        std::abort();
    PPoints rectilinear;
    rectilinear.Assign(&points);
    rectilinear.RemoveRedundantRectilinearPoints();
    try {
        rectilinear.MakeRectilinear();
    } catch (const EPointListFull&) {
    }
    return 0;
}
