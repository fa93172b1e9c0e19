/*
 * Maps the texts and numbers of petal properties to enumeration values and flags, and splits texts
 * at a separator. The text converters share one template: each hands it a table of names and
 * values plus the value for a text outside the table, so an unknown text yields an ordinary value
 * and no error. The functions keep no state and can be called in any order.
 */
#include "addins/petal_import/petal/petal_enums.h"

#include <initializer_list>
#include <utility>

namespace ilvaset {

namespace {

// The first matching row wins. E is deduced from other alone, because the nested braces of a table
// carry no type of their own; this lets the callers write rows as bare pairs.
template <class E>
E Lookup(std::string_view text, std::initializer_list<std::pair<std::string_view, E>> table, E other)
{
    for (const auto& [name, value] : table)
        if (name == text)
            return value;
    return other;
}

} // namespace

PetalNotation PetalNotationOf(std::string_view text)
{
    using enum PetalNotation;
    return Lookup(text, { { "Unified", Unified }, { "Booch", Booch }, { "OMT", OMT } }, Unified);
}

PetalActionWhen PetalActionWhenOf(std::string_view text)
{
    using enum PetalActionWhen;
    return Lookup(text,
        { { "Entry", Entry }, { "Exit", Exit }, { "Activity", Activity }, { "UponEvent", UponEvent } },
        Entry);
}

PetalConcurrency PetalConcurrencyOf(std::string_view text)
{
    using enum PetalConcurrency;
    return Lookup(text,
        { { "Sequential", Sequential }, { "Guarded", Guarded }, { "Synchronous", Synchronous },
            { "Active", Active } },
        Sequential);
}

PetalPersistence PetalPersistenceOf(std::string_view text)
{
    using enum PetalPersistence;
    // The default is Transient, not the first enumerator, so an unknown text does not give the
    // value a zero-initialised field starts with, which is Persistent.
    return Lookup(
        text, { { "Persistent", Persistent }, { "Transient", Transient }, { "Static", Static } }, Transient);
}

// Has two results only: "Static", which PetalPersistenceOf keeps as Static, becomes Transient
// here.
PetalPersistence PetalClassPersistenceOf(std::string_view text)
{
    return text == "Persistent" ? PetalPersistence::Persistent : PetalPersistence::Transient;
}

PetalContainment PetalContainmentOf(std::string_view text)
{
    using enum PetalContainment;
    // Unspecified has no row of its own; it is the result of every text but these two.
    return Lookup(text, { { "By Value", ByValue }, { "By Reference", ByReference } }, Unspecified);
}

PetalExportControl PetalExportControlOf(std::string_view text)
{
    using enum PetalExportControl;
    return Lookup(text,
        { { "Public", Public }, { "Protected", Protected }, { "Private", Private },
            { "Implementation", Implementation } },
        Public);
}

PetalLinkVisibility PetalLinkVisibilityOf(std::string_view text)
{
    using enum PetalLinkVisibility;
    // The names are upper case here, so "Global" matches no row and gives Field.
    return Lookup(text,
        { { "FIELD", Field }, { "PARAMETER", Parameter }, { "LOCAL", Local }, { "GLOBAL", Global } }, Field);
}

PetalMessageDirection PetalMessageDirectionOf(std::string_view text)
{
    using enum PetalMessageDirection;
    return Lookup(text,
        { { "ToClientFromSupplier", ToClientFromSupplier },
            { "FromClientToSupplier", FromClientToSupplier } },
        ToClientFromSupplier);
}

PetalMessageFrequency PetalMessageFrequencyOf(std::string_view text)
{
    using enum PetalMessageFrequency;
    return Lookup(text, { { "Periodic", Periodic }, { "Aperiodic", Aperiodic } }, Periodic);
}

PetalSynchronization PetalSynchronizationOf(std::string_view text)
{
    using enum PetalSynchronization;
    return Lookup(text,
        { { "Simple", Simple }, { "Synchronous", Synchronous }, { "Balking", Balking },
            { "Timeout", Timeout }, { "ProcedureCall", ProcedureCall }, { "Asynchronous", Asynchronous },
            { "Return", Return } },
        Simple);
}

PetalScheduling PetalSchedulingOf(std::string_view text)
{
    using enum PetalScheduling;
    return Lookup(text,
        { { "Preemptive", Preemptive }, { "NonPreemptive", NonPreemptive }, { "Cyclic", Cyclic },
            { "Executive", Executive }, { "Manual", Manual } },
        Preemptive);
}

PetalStateType PetalStateTypeOf(std::string_view text)
{
    using enum PetalStateType;
    return Lookup(text,
        { { "Normal", Normal }, { "StartState", StartState }, { "EndState", EndState },
            { "History", History }, { "HistoryAll", HistoryAll } },
        Normal);
}

PetalIconStyle PetalIconStyleOf(std::string_view text)
{
    using enum PetalIconStyle;
    // An empty or unknown text gives Label; None needs the text "None".
    return Lookup(text,
        { { "None", None }, { "Label", Label }, { "Decoration", Decoration }, { "Icon", Icon } }, Label);
}

PetalLineStyle PetalLineStyleOf(int32_t number)
{
    // The file's numbers are not the ordinals: 3 gives ordinal 1 and 4 gives ordinal 2, so a cast
    // cannot replace this.
    return number == 3 ? PetalLineStyle::RectilinearStyle
        : number == 4  ? PetalLineStyle::ObliqueStyle
                       : PetalLineStyle::Default;
}

bool IsMinusOne(int32_t number)
{
    return number == -1;
}

bool SyncFlowDirectionOf(int32_t number)
{
    return number == 2;
}

void SplitString(std::string_view text, std::string_view separator, std::vector<std::string>& pieces)
{
    // The text must not be a view into this list, whose strings are destroyed here.
    pieces.clear();
    // An empty separator would be found at start each time without moving it on, and the loop
    // below would not end.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return;
    }
    // "a::b::" split at "::" gives "a" (start becomes 3), "b" (start becomes 6) and a last empty
    // piece.
    for (size_t start = 0;;) {
        const size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return;
        }
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

} // namespace ilvaset
