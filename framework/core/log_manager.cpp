/*
 * Stamps each text with the time and passes the line to the listener synchronously, on the
 * caller's thread.
 */
#include "framework/core/log_manager.h"

#include <ctime>

void PLogManager::Log(const std::string& text)
{
    if (!OnLog)
        return;
    const auto now = FClock ? FClock() : std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    char time[64];
    // A time too long for the buffer gives length 0, so nothing of it is appended and the line
    // starts "[]".
    const size_t length = std::strftime(time, sizeof time, "%X", &local);
    // Appended bit by bit: GCC 12 warns falsely about operator+ chains here at -O3.
    std::string line;
    line.reserve(length + text.size() + 3);
    line += '[';
    line.append(time, length);
    line += "]  ";
    line += text;
    OnLog(*this, line);
}

PLogManager& GlobalLogManager()
{
    static PLogManager manager;
    return manager;
}
