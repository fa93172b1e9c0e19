#pragma once

namespace script {

// The script host's side (morvane-script-host, started by TScriptRunner): reads the script and
// its setting from the connected socket `channel`, runs it in a TScriptEngine whose automation
// objects are proxies of the program's, and reports how it ended. Never returns: the process
// ends right after the report, leaving the engine's heap to the system (tearing down a deep
// structure takes the engine minutes), and at once when the program is gone or answers what
// the host cannot read.
[[noreturn]] void ServeScriptHost(int channel);

} // namespace script
