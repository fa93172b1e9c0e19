#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The rows of the factory's view kinds: the model class a kind shows, the view class it makes
// on which diagrams, its minimum size or how an edge joins its end views. Data only.

enum class TViewEnds {
    // A node view.
    None,
    // Tail := the tail-side view, Head := the head-side view.
    Plain,
    // One end view is a note view: Head := the tail-side view, Tail := the head-side view.
    NoteLink,
    // An association view and a class view in either order: Tail := the association view.
    AssociationClass,
    // Tail and Head := the lifelines of the two end views, which must be of EndViewClass.
    LifeLines,
    // The tail-side view, of EndViewClass, becomes the label's host edge.
    HostEdge,
};

// The view a kind makes on some diagram kinds (all of them when Diagrams is empty).
struct TViewVariant {
    std::array<std::string_view, 5> Diagrams;
    std::string_view ViewClass;
    // 0 x 0: no minimum applied.
    int32_t MinWidth = 0;
    int32_t MinHeight = 0;
    TViewEnds Ends = TViewEnds::None;
    std::string_view EndViewClass;
    // The view goes before the first owned view of this class, else at the end.
    std::string_view InsertBefore;
};

struct TViewKindRow {
    std::string_view Kind;
    // Empty: a view without model (notes, texts).
    std::string_view ModelClass;
    std::array<TViewVariant, 2> Variants;
    // On a diagram no variant names: true raises the parameter error, false makes no view.
    bool OtherDiagramsRefused = true;
};

// Nil for a view kind outside the table.
const TViewKindRow* FindViewKindRow(std::string_view kind);

// The view kind of a model class, the most specific classes first.
struct TDefaultViewKind {
    std::string_view ModelClass;
    std::string_view ViewKind;
};
extern const std::array<TDefaultViewKind, 37> DefaultViewKinds;
