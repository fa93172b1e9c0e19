#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

class PModel;
class QTabWidget;
class TAreaTitleBar;
class TMessagePanel;
class TOutputPanel;
class TSaveDialog;
class TUMLAdvisor;
class TWebBrowserFrame;

// The information pane of the main window, docked at the bottom: a title bar over four
// pages (the program's output, messages with links to elements, UML advice and web
// documents). It only shows things; what the user does leaves through its events. The
// page control is named "InformationPageControl", where add-ins put pages of their own.
class TInformationFrame : public QWidget {
    Q_OBJECT
public:
    using TElementEvent = std::function<void(TInformationFrame& sender, PModel* element)>;
    using TNotifyEvent = std::function<void(TInformationFrame& sender)>;

    enum TPage { OutputPage = 0, MessagePage = 1, AdvicePage = 2, WebPage = 3 };

    // Reads the advice file (by default "UMLAdvices.xml" beside the program); a missing or
    // unreadable one is reported in an error box and the pane comes up without advice.
    explicit TInformationFrame(QWidget* parent = nullptr, const std::filesystem::path& adviceFile = {});

    TAreaTitleBar* GetTitleBar() const { return InformationTitleBar; }
    QTabWidget* GetPageControl() const { return InformationPageControl; }
    TOutputPanel* GetOutputPanel() const { return OutputPanel; }
    TMessagePanel* GetMessagePanel() const { return MessagePanel; }
    TUMLAdvisor* GetAdvisor() const { return UMLAdvisor; }
    TWebBrowserFrame* GetWebBrowserFrame() const { return WebBrowserFrame; }
    // Where the main window asks for the name of a message file.
    TSaveDialog* GetSaveMessagesDialog() const { return SaveMessagesDialog; }

    void AddOutput(const std::string& text);
    // Kind 0 general, 1 find result, 2 verification result; the element may be nil.
    void AddMessageItem(int kind, const std::string& text, PModel* element);
    void ClearAllMessages();
    void ClearMessages(int kind);
    // Called when elements are deleted.
    void RemoveMessagesOf(const PModel* element);
    // The message texts, one per line. A name whose folder does not exist raises
    // EDirectoryNotFound, an invalid name EInvalidFileName; an existing file is replaced
    // whole or left as it was.
    void SaveMessages(const std::string& fileName) const;
    void ShowMessagesPage();
    void ShowWebPage();
    void ShowAdvice(const std::string& key);

    // A linked message was double-clicked.
    TElementEvent OnMessageDblClick;
    // The focus entered or left the pane.
    TNotifyEvent OnPanelEnter;
    TNotifyEvent OnPanelExit;

private:
    void LoadAdvices(const std::filesystem::path& file);
    void TrackFocus(QWidget* old, QWidget* now);

    TAreaTitleBar* InformationTitleBar;
    QTabWidget* InformationPageControl;
    TOutputPanel* OutputPanel;
    TMessagePanel* MessagePanel;
    TUMLAdvisor* UMLAdvisor;
    TWebBrowserFrame* WebBrowserFrame;
    TSaveDialog* SaveMessagesDialog;
};
