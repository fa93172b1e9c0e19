/*
 * Builds the information pane from a title bar and a tab control with four pages, then acts as a
 * thin front for them: output, messages and advice come in here and are handed to the page that
 * keeps them. In the other direction, a double-clicked message and the movement of the keyboard
 * focus go out as callbacks, which may be left unset. The constructor has to create the pages
 * before it wires their events and loads the advice, since those steps use the page pointers.
 */
#include "panels/info/information_frame.h"

#include "appcore/application/morvane_application.h"
#include "nls/messages/message_table.h"
#include "panels/info/message_panel.h"
#include "panels/info/output_panel.h"
#include "panels/info/panel_font.h"
#include "panels/info/uml_advisor.h"
#include "panels/info/web_browser_frame.h"
#include "platform/files/file_io.h"
#include "platform/files/paths.h"
#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/dx_page_control.h"
#include "platform/qt/controls/save_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TInformationFrame::TInformationFrame(QWidget* parent, const std::filesystem::path& adviceFile)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InformationFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientPanel"));
    outer->addWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    InformationTitleBar = new TAreaTitleBar(client);
    InformationTitleBar->setObjectName(QStringLiteral("InformationTitleBar"));
    InformationTitleBar->SetTitle(QStringLiteral("정보"));
    column->addWidget(InformationTitleBar);
    auto* gap = new QWidget(client);
    gap->setObjectName(QStringLiteral("InformationTitleBarGapPanel"));
    gap->setFixedHeight(2);
    column->addWidget(gap);
    InformationPageControl = new TdxPageControl(client);
    InformationPageControl->setObjectName(QStringLiteral("InformationPageControl"));
    InformationPageControl->setTabPosition(QTabWidget::South);
    InformationPageControl->setDocumentMode(true);
    column->addWidget(InformationPageControl, 1);

    OutputPanel = new TOutputPanel(InformationPageControl);
    MessagePanel = new TMessagePanel(InformationPageControl);
    UMLAdvisor = new TUMLAdvisor(InformationPageControl);
    WebBrowserFrame = new TWebBrowserFrame(InformationPageControl);
    // The rows stand in the order of TPage, because addTab numbers the tabs as they come: the
    // third row becomes index 2, which is AdvicePage. A row moved here without its enum value
    // would make setCurrentIndex turn to the wrong tab.
    const struct {
        QWidget* page;
        const char* caption;
        QStyle::StandardPixmap picture;
    } pages[] = {
        { OutputPanel, "출력", QStyle::SP_FileDialogDetailedView },
        { MessagePanel, "메시지", QStyle::SP_MessageBoxInformation },
        { UMLAdvisor, "UML 도움말", QStyle::SP_DialogHelpButton },
        { WebBrowserFrame, "웹 문서", QStyle::SP_DriveNetIcon },
    };
    for (const auto& p : pages) {
        p.page->setFont(PanelFont());
        InformationPageControl->addTab(
            p.page, style()->standardIcon(p.picture), QString::fromUtf8(p.caption));
    }
    InformationPageControl->setCurrentIndex(OutputPage);
    SaveMessagesDialog = new TSaveDialog(this);
    SaveMessagesDialog->setObjectName(QStringLiteral("SaveMessagesDialog"));
    SaveMessagesDialog->SetDefaultExt(QStringLiteral("txt"));
    SaveMessagesDialog->SetFilter(QStringLiteral("텍스트 파일(*.txt)|*.txt"));
    SaveMessagesDialog->SetTitle(QStringLiteral("메시지 저장"));

    // The handler is looked up at the time of the click, so the owner can assign OnMessageDblClick
    // after construction.
    MessagePanel->OnItemDblClick = [this](TMessagePanel&, PModel* element) {
        if (OnMessageDblClick)
            OnMessageDblClick(*this, element);
    };
    // The signal reports focus changes of the whole application; TrackFocus picks out those that
    // cross the pane's border. With this as the context object, the connection ends when the pane
    // is destroyed.
    connect(qApp, &QApplication::focusChanged, this,
        [this](QWidget* old, QWidget* now) { TrackFocus(old, now); });
    LoadAdvices(adviceFile.empty() ? ResolveProgramFile("UMLAdvices.xml") : adviceFile);
}

void TInformationFrame::LoadAdvices(const std::filesystem::path& file)
{
    if (!FileExists(file)) {
        ShowErrorBox(MessageText(TMessageKey::ERR_UMLADVISOR_FILE_NOT_FOUND));
        return;
    }
    try {
        UMLAdvisor->LoadAdvices(file);
    } catch (const Exception& error) {
        // A broken file leaves the pane without advice, but the pane comes up.
        ShowErrorBox(error.what());
    }
}

void TInformationFrame::TrackFocus(QWidget* old, QWidget* now)
{
    // isAncestorOf counts children at any depth but not the pane itself, and either pointer may be
    // null, for example when the focus leaves the application. A move from the message list to the
    // output memo gives true and true, so neither branch runs; a move from the message list to
    // null gives true and false, which is an exit.
    const bool wasIn = old && isAncestorOf(old);
    const bool isIn = now && isAncestorOf(now);
    if (isIn && !wasIn) {
        InformationTitleBar->SetActive(true);
        if (OnPanelEnter)
            OnPanelEnter(*this);
    } else if (wasIn && !isIn) {
        InformationTitleBar->SetActive(false);
        if (OnPanelExit)
            OnPanelExit(*this);
    }
}

void TInformationFrame::AddOutput(const std::string& text)
{
    OutputPanel->AddLine(text);
}

void TInformationFrame::AddMessageItem(int kind, const std::string& text, PModel* element)
{
    MessagePanel->AddMessage(kind, text, element);
}

void TInformationFrame::ClearAllMessages()
{
    MessagePanel->ClearAll();
}

void TInformationFrame::ClearMessages(int kind)
{
    MessagePanel->ClearKind(kind);
}

void TInformationFrame::RemoveMessagesOf(const PModel* element)
{
    MessagePanel->RemoveMessagesOf(element);
}

void TInformationFrame::SaveMessages(const std::string& fileName) const
{
    // A bad name raises here, before the panel begins to write.
    PMorvaneApplication::ValidateFileName(fileName);
    MessagePanel->SaveToFile(fileName);
}

void TInformationFrame::ShowMessagesPage()
{
    InformationPageControl->setCurrentIndex(MessagePage);
    MessagePanel->setFocus();
}

void TInformationFrame::ShowWebPage()
{
    InformationPageControl->setCurrentIndex(WebPage);
    WebBrowserFrame->setFocus();
}

void TInformationFrame::ShowAdvice(const std::string& key)
{
    // This changes the content of the advice page but not the tab in front, so a lookup doesn't
    // take the user away from another page.
    UMLAdvisor->FindAdvice(key);
}
