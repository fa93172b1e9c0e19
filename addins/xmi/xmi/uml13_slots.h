#pragma once

// The UML 1.3 slot table (uml13_slots.def) as data: the writer walks it by the element's class,
// the import reads its value rows back, and the tests hold it against the meta-model.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace hulvern::uml13 {

enum class TStep : uint8_t {
#define UML13_STEP(step, parent, uml, cls) step,
#include "addins/xmi/xmi/uml13_slots.def"
    None
};

enum class TForm : uint8_t {
    Value,
    ValueIfAny,
    Kind,
    Reference,
    Owner,
    Collection,
    Multiplicity,
    Expression,
    Tagged,
    Stereotype,
    RoseStereotype,
    Fixed,
    FixedMultiplicity,
    Hook
};

enum class TWay : uint8_t { Both, Out, In };

// The enumerations whose literals the rows of the Kind form map.
enum class TKind : uint8_t {
    None,
    Visibility,
    Ordering,
    Aggregation,
    Scope,
    Changeability,
    Concurrency,
    Direction,
    Pseudostate
};

// The writer's own steps, named by the Hook rows' slot.
enum class THook : uint8_t {
    None,
    Extensions,
    Residences,
    RoseViewModel,
    AssociationClassSides,
    FeatureType,
    TypeRule,
    LiteralOwner,
    ParameterElements,
    MultiInstance,
    RoleMultiplicity,
    ActionStereotype,
    Guard,
    PseudostateKind
};

// A child element's tag, "UML:<class>.<feature>", made when the table is compiled: the writer
// hands it on as it is, and the import looks for it under every element of the step.
struct TTag {
    std::array<char, 64> Text {};
    std::size_t Length = 0;
    constexpr std::string_view View() const { return { Text.data(), Length }; }
};

consteval TTag MakeTag(std::string_view uml, std::string_view feature)
{
    TTag tag;
    for (const std::string_view part : { std::string_view("UML:"), uml, std::string_view("."), feature })
        for (const char c : part)
            tag.Text[tag.Length++] = c;
    return tag;
}

struct TStepRow {
    TStep Step;
    TStep Parent;
    // The UML 1.3 class ("Class") and the element tag of it ("UML:Class").
    std::string_view Uml;
    std::string_view UmlTag;
    // The model class the rows' slots belong to.
    std::string_view ModelClass;
};

inline constexpr TStepRow kSteps[] = {
#define UML13_STEP(step, parent, uml, cls) { TStep::step, TStep::parent, #uml, "UML:" #uml, #cls },
#include "addins/xmi/xmi/uml13_slots.def"
};

consteval std::string_view UmlOf(TStep step)
{
    for (const TStepRow& row : kSteps)
        if (row.Step == step)
            return row.Uml;
    return {};
}

struct TSlotRow {
    TStep Step;
    TForm Form;
    TWay Way;
    TKind Kind;
    THook Hook;
    // The model's slot; "" for rows that read none.
    std::string_view Slot;
    // The attribute, tagged value, stereotype or child feature name.
    std::string_view Xmi;
    // "UML:<uml>.<xmi>" of the step's UML class.
    TTag Tag;
    // The value of a Fixed row, the multiplicity of a FixedMultiplicity row, the expression's
    // class tag ("UML:BooleanExpression") of an Expression row.
    std::string_view Extra;
};

namespace detail {
// A row's name in UML 1.3: as the row gives it, or for `Same` the slot's own name with its first
// letter in lower case.
consteval TTag XmiName(std::string_view slot, std::string_view xmi)
{
    const bool same = xmi == "Same";
    TTag name;
    for (const char c : same ? slot : xmi)
        name.Text[name.Length++] = c;
    if (same && name.Length > 0 && name.Text[0] >= 'A' && name.Text[0] <= 'Z')
        name.Text[0] = static_cast<char>(name.Text[0] - 'A' + 'a');
    return name;
}
// A name made when the table is compiled, kept where the rows' views of it stay valid.
template <TTag name> inline constexpr TTag kKeptName = name;
consteval std::string_view SlotText(std::string_view slot, TForm form)
{
    return slot == "None" || form == TForm::Hook ? std::string_view() : slot;
}
consteval std::string_view ExtraText(std::string_view plain, std::string_view tagged, TForm form)
{
    return form == TForm::Expression ? tagged : plain == "None" ? std::string_view() : plain;
}
consteval THook HookOf(std::string_view name, TForm form)
{
    constexpr std::pair<std::string_view, THook> hooks[] = { { "Extensions", THook::Extensions },
        { "Residences", THook::Residences }, { "RoseViewModel", THook::RoseViewModel },
        { "AssociationClassSides", THook::AssociationClassSides }, { "FeatureType", THook::FeatureType },
        { "TypeRule", THook::TypeRule }, { "LiteralOwner", THook::LiteralOwner },
        { "ParameterElements", THook::ParameterElements }, { "MultiInstance", THook::MultiInstance },
        { "RoleMultiplicity", THook::RoleMultiplicity }, { "ActionStereotype", THook::ActionStereotype },
        { "Guard", THook::Guard }, { "PseudostateKind", THook::PseudostateKind } };
    if (form == TForm::Hook)
        for (const auto& [text, hook] : hooks)
            if (text == name)
                return hook;
    return THook::None;
}
consteval TKind KindOf(std::string_view name)
{
    constexpr std::pair<std::string_view, TKind> kinds[] = { { "Visibility", TKind::Visibility },
        { "Ordering", TKind::Ordering }, { "Aggregation", TKind::Aggregation }, { "Scope", TKind::Scope },
        { "Changeability", TKind::Changeability }, { "Concurrency", TKind::Concurrency },
        { "Direction", TKind::Direction }, { "Pseudostate", TKind::Pseudostate } };
    for (const auto& [text, kind] : kinds)
        if (text == name)
            return kind;
    return TKind::None;
}
} // namespace detail

inline constexpr TSlotRow kSlots[] = {
#define UML13_SLOT(step, form, slot, xmi, extra, way)                                                        \
    { TStep::step, TForm::form, TWay::way, detail::KindOf(#extra), detail::HookOf(#slot, TForm::form),       \
        detail::SlotText(#slot, TForm::form), detail::kKeptName<detail::XmiName(#slot, #xmi)>.View(),        \
        MakeTag(UmlOf(TStep::step), detail::kKeptName<detail::XmiName(#slot, #xmi)>.View()),                 \
        detail::ExtraText(#extra, "UML:" #extra, TForm::form) },
#include "addins/xmi/xmi/uml13_slots.def"
};

// Every Hook row names one of the writer's hooks, every Kind row one of the maps.
static_assert([] {
    for (const TSlotRow& row : kSlots)
        if ((row.Form == TForm::Hook && row.Hook == THook::None)
            || (row.Form == TForm::Kind && row.Kind == TKind::None))
            return false;
    return true;
}());

struct TClassRow {
    std::string_view ModelClass;
    TStep Step;
    TStep Alternative;
};

inline constexpr TClassRow kClasses[] = {
#define UML13_CLASS(cls, step, alternative) { #cls, TStep::step, TStep::alternative },
#include "addins/xmi/xmi/uml13_slots.def"
};

// The rows of one step, in writing order (a step's rows stand together in the table).
struct TRange {
    uint16_t First = 0;
    uint16_t End = 0;
};

inline constexpr auto kStepRanges = [] {
    std::array<TRange, static_cast<std::size_t>(TStep::None) + 1> ranges {};
    for (std::size_t at = 0; at < std::size(kSlots); ++at) {
        TRange& range = ranges[static_cast<std::size_t>(kSlots[at].Step)];
        if (range.First == range.End)
            range.First = static_cast<uint16_t>(at);
        range.End = static_cast<uint16_t>(at + 1);
    }
    return ranges;
}();

static_assert(
    [] {
        for (const TRange range : kStepRanges)
            for (std::size_t at = range.First; at < range.End; ++at)
                if (kSlots[at].Step != kSlots[range.First].Step)
                    return false;
        return true;
    }(),
    "the rows of a step stand together");

inline std::span<const TSlotRow> RowsOf(TStep step)
{
    const TRange range = kStepRanges[static_cast<std::size_t>(step)];
    return std::span<const TSlotRow>(kSlots).subspan(range.First, range.End - range.First);
}

inline const TStepRow& StepOf(TStep step)
{
    return kSteps[static_cast<std::size_t>(step)];
}

// The class row of a model class, or null.
inline const TClassRow* FindClass(std::string_view modelClass)
{
    for (const TClassRow& row : kClasses)
        if (row.ModelClass == modelClass)
            return &row;
    return nullptr;
}

} // namespace hulvern::uml13
