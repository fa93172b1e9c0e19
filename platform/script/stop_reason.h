#pragma once

#include <string>

namespace script {

struct TScriptLimits;

// Why a run was stopped: the first reason found holds.
enum class TStopReason { None, Time, Memory, Growth, Cancel };

// What the person running the script is told of a stopped run.
std::string StopMessage(TStopReason reason, const TScriptLimits& limits);

} // namespace script
