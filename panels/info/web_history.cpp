/*
 * Keeps the visited addresses in a vector with the index of the current one, and fills a list that
 * skips empty, blank and repeated addresses.
 */
#include "panels/info/web_history.h"

#include <algorithm>

void PWebHistory::Visit(const std::string& address)
{
    if (address.empty() || address == GetCurrent())
        return;
    // Cuts off the pages ahead: with three pages and FCurrent 0, one remains and the new page
    // becomes index 1.
    FPages.resize(static_cast<size_t>(FCurrent + 1));
    FPages.push_back(address);
    FCurrent = static_cast<int>(FPages.size()) - 1;
}

std::string PWebHistory::GoBack()
{
    if (!CanGoBack())
        return {};
    --FCurrent;
    return GetCurrent();
}

std::string PWebHistory::GoForward()
{
    if (!CanGoForward())
        return {};
    ++FCurrent;
    return GetCurrent();
}

std::string PWebHistory::GetCurrent() const
{
    return FCurrent >= 0 ? FPages[static_cast<size_t>(FCurrent)] : std::string();
}

bool AddToAddressList(std::vector<std::string>& list, const std::string& address)
{
    if (address.empty() || address == "about:blank" || std::ranges::find(list, address) != list.end())
        return false;
    list.push_back(address);
    return true;
}
