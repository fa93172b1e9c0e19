#pragma once

#include "panels/info/web_history.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QToolBar;
class QToolButton;

// The web document page of the information pane. The program embeds no browser engine:
// pages open in the desktop's default browser, and the page keeps what a browser bar
// would, the address box with its history and back, forward and refresh over the pages
// it sent. Only http, https and file addresses are handed on.
class TWebBrowserFrame : public QWidget {
    Q_OBJECT
public:
    explicit TWebBrowserFrame(QWidget* parent = nullptr);

    // The address NavigateStartPage opens ("about:blank" when empty).
    const std::string& GetStartPage() const { return FStartPage; }
    void SetStartPage(const std::string& address) { FStartPage = address; }

    // Nothing for an empty address. The browser always opens its own window, so the flag
    // only says what the caller asked for. False (after a message) when the desktop
    // refused the address.
    bool Navigate(const std::string& address, bool inNewWindow = false);
    void NavigateStartPage();
    void GoBack();
    void GoForward();
    // Nothing is loading here; the desktop's browser shows its own progress.
    void StopLoading() { }
    void RefreshPage();
    // The page last sent to the browser ("about:blank" before any).
    std::string GetLocationURL() const;

    QComboBox* GetAddressComboBox() const { return AddressComboBox; }
    const std::vector<std::string>& GetAddressList() const { return FAddresses; }

private:
    // What a browser does when a page is complete: the address joins the list and shows.
    void DocumentComplete(const std::string& address);
    void UpdateCommandStates();

    QToolBar* NavigatorToolBar;
    QToolButton* BackwardButton;
    QToolButton* ForewardButton;
    QToolButton* StopButton;
    QToolButton* RefreshButton;
    QComboBox* AddressComboBox;
    QToolButton* GoButton;
    QLabel* WebBrowser;
    std::string FStartPage;
    std::string FLocation = "about:blank";
    PWebHistory FHistory;
    std::vector<std::string> FAddresses;
};
