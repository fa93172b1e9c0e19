#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ilvaset {

// The enumerations of petal properties (ordinals as the file's texts give them) and the free
// converters from the file's texts and numbers. Texts compare exactly, with case; a text
// outside a table gives that table's default.

enum class PetalNotation : uint8_t { Unified, Booch, OMT };
enum class PetalActionWhen : uint8_t { Entry, Exit, Activity, UponEvent };
enum class PetalConcurrency : uint8_t { Sequential, Guarded, Synchronous, Active };
enum class PetalPersistence : uint8_t { Persistent, Transient, Static };
enum class PetalContainment : uint8_t { Unspecified, ByValue, ByReference };
enum class PetalExportControl : uint8_t { Public, Protected, Private, Implementation };
enum class PetalLinkVisibility : uint8_t { Field, Parameter, Local, Global };
enum class PetalMessageDirection : uint8_t { ToClientFromSupplier, FromClientToSupplier };
enum class PetalMessageFrequency : uint8_t { Periodic, Aperiodic };
enum class PetalSynchronization : uint8_t {
    Simple,
    Synchronous,
    Balking,
    Timeout,
    ProcedureCall,
    Asynchronous,
    Return
};
enum class PetalScheduling : uint8_t { Preemptive, NonPreemptive, Cyclic, Executive, Manual };
enum class PetalStateType : uint8_t { Normal, StartState, EndState, History, HistoryAll };
enum class PetalIconStyle : uint8_t { None, Label, Decoration, Icon };
enum class PetalLineStyle : uint8_t { Default, RectilinearStyle, ObliqueStyle };

PetalNotation PetalNotationOf(std::string_view text);
PetalActionWhen PetalActionWhenOf(std::string_view text);
PetalConcurrency PetalConcurrencyOf(std::string_view text);
// Persistence of objects and partitions; a class's own persistence is PetalClassPersistenceOf.
PetalPersistence PetalPersistenceOf(std::string_view text);
PetalPersistence PetalClassPersistenceOf(std::string_view text);
PetalContainment PetalContainmentOf(std::string_view text);
PetalExportControl PetalExportControlOf(std::string_view text);
PetalLinkVisibility PetalLinkVisibilityOf(std::string_view text);
PetalMessageDirection PetalMessageDirectionOf(std::string_view text);
PetalMessageFrequency PetalMessageFrequencyOf(std::string_view text);
PetalSynchronization PetalSynchronizationOf(std::string_view text);
PetalScheduling PetalSchedulingOf(std::string_view text);
PetalStateType PetalStateTypeOf(std::string_view text);
PetalIconStyle PetalIconStyleOf(std::string_view text);
PetalLineStyle PetalLineStyleOf(int32_t number);
// "dir" of message and data-flow views: true exactly for -1.
bool IsMinusOne(int32_t number);
// "sync_flow_direction": true exactly for 2.
bool SyncFlowDirectionOf(int32_t number);

// The pieces of `text` between the separators, the last included: a text without the
// separator gives one piece, one with two separators three. The list is cleared first.
void SplitString(std::string_view text, std::string_view separator, std::vector<std::string>& pieces);

} // namespace ilvaset
