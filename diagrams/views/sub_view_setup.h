#pragma once

#include "framework/core/object.h"

#include <cstdint>

class PView;

// What a sub-view field gives the view assigned to it. A negative number leaves that
// setting as the view has it.
struct PSubViewSetup {
    int8_t Selectable; // 0 or 1
    int8_t HorizontalAlignment; // labels only: 0 left, 1 centre, 2 right
    int8_t VerticalAlignment; // labels only: 0 top, 1 middle, 2 bottom
    int8_t Sizable;
    int8_t Movable;
    // Which appearance settings the view takes from its parent (bits below); applied
    // only with HasFromParent.
    bool HasFromParent;
    uint8_t FromParent;

    static constexpr uint8_t LineColor = 1, FillColor = 2, FontFace = 4, FontSize = 8, FontColor = 16,
                             FontStyle = 32, All = 63;
};

// A sub-view field changes hands: the old view stops being a sub-view of the owner (it is
// not freed: whoever replaced it decides), the new one gets the set-up and becomes a
// sub-view. Nothing happens when the value is the one held.
void ReplaceSubView(PView& owner, PView* old, PView* value, const PSubViewSetup* setup);

template <class T> void AssignSubView(PView& owner, T*& field, T* value, const PSubViewSetup* setup)
{
    if (value == field)
        return;
    T* const old = field;
    field = value;
    ReplaceSubView(owner, old, value, setup);
}

// A sub-view that is still held when its owner ends (an owner without a meta class, which
// frees its parts through the meta class otherwise).
template <class T> void FreeSubView(PView& owner, T*& field)
{
    if (T* const view = field) {
        AssignSubView<T>(owner, field, nullptr, nullptr);
        FreeObject(view);
    }
}
