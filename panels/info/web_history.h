#pragma once

#include <string>
#include <vector>

// The pages the web tab sent to the browser, in the order a browser keeps its history: a
// visit after going back drops the pages ahead.
class PWebHistory {
public:
    void Visit(const std::string& address);
    bool CanGoBack() const { return FCurrent > 0; }
    bool CanGoForward() const { return FCurrent + 1 < static_cast<int>(FPages.size()); }
    // The page now current after the step; empty when there is none to step to.
    std::string GoBack();
    std::string GoForward();
    // Empty before the first visit.
    std::string GetCurrent() const;

private:
    std::vector<std::string> FPages;
    int FCurrent = -1;
};

// The address box's list: an address is added once, and "about:blank" never. True when added.
bool AddToAddressList(std::vector<std::string>& list, const std::string& address);
