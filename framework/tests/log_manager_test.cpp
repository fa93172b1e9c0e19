/*
 * Drives PLogManager with a fixed clock and with capturing or throwing listeners. The tests pin
 * the text handed to OnLog, the silence when no listener is set, and the passing of a listener's
 * exception to whoever called Log.
 */
#include "framework/core/log_manager.h"

#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>

namespace {

std::chrono::system_clock::time_point LocalTime(int hour, int minute, int second)
{
    std::tm local {};
    local.tm_year = 124;
    local.tm_mon = 4;
    local.tm_mday = 15;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative tm_isdst lets mktime work out daylight saving itself, so the hour printed later
    // in local time matches the one given.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

} // namespace

TEST(LogManager, LineCarriesTimeInBracketsAndTwoBlanks)
{
    PLogManager log;
    log.SetClock([] { return LocalTime(14, 5, 9); });
    std::vector<std::string> lines;
    PLogManager* sender = nullptr;
    log.OnLog = [&](PLogManager& s, const std::string& line) {
        sender = &s;
        lines.push_back(line);
    };
    log.Log("Project loaded");
    ASSERT_EQ(lines.size(), 1u);
    // The C locale's time format is 24-hour.
    EXPECT_EQ(lines[0], "[14:05:09]  Project loaded");
    EXPECT_EQ(sender, &log);
}

TEST(LogManager, WithoutListenerNothingHappens)
{
    PLogManager log;
    EXPECT_NO_THROW(log.Log("dropped"));
}

TEST(LogManager, ListenerExceptionsPassToCaller)
{
    PLogManager& log = GlobalLogManager();
    log.OnLog = [](PLogManager&, const std::string&) { throw std::runtime_error("panel gone"); };
    EXPECT_THROW(log.Log("x"), std::runtime_error);
    // The global manager outlives this test; a listener left here would throw into later Log
    // calls.
    log.OnLog = nullptr;
}
