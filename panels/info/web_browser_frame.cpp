/*
 * Runs a small navigator that renders no pages itself: OpenAddress gets the address, and the label
 * in the middle shows a notice with that address. The address box and the start page lead to
 * Navigate, the arrow buttons to a step in FHistory, and each success ends in DocumentComplete,
 * which brings location, address list, notice and buttons up to date. The history has to be
 * settled before that call, because the buttons' states are read from it.
 */
#include "panels/info/web_browser_frame.h"

#include "nls/flat_panel.h"
#include "nls/messages/message_table.h"
#include "platform/ui/document_opener.h"
#include "platform/ui/message_port.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* NewButton(QToolBar* bar, const char* name, QStyle::StandardPixmap picture, const char* hint)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(bar->style()->standardIcon(picture));
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoRaise(true);
    button->setFixedSize(25, 25);
    bar->addWidget(button);
    return button;
}

void ShowFailure(TMessageKey key)
{
    TMessageRequest request;
    request.Text = MessageText(key);
    request.Kind = TMessageKind::Error;
    ShowMessageBox(request);
}

} // namespace

TWebBrowserFrame::TWebBrowserFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WebBrowserFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientPanel"));
    layout->addWidget(client);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    NavigatorToolBar = new QToolBar(client);
    NavigatorToolBar->setObjectName(QStringLiteral("NavigatorToolBar"));
    NavigatorToolBar->setFixedHeight(26);
    NavigatorToolBar->setIconSize(QSize(16, 16));
    column->addWidget(NavigatorToolBar);
    BackwardButton
        = NewButton(NavigatorToolBar, "BackwardButton", QStyle::SP_ArrowBack, "이전 페이지로 이동");
    ForewardButton
        = NewButton(NavigatorToolBar, "ForewardButton", QStyle::SP_ArrowForward, "다음 페이지로 이동");
    StopButton = NewButton(NavigatorToolBar, "StopButton", QStyle::SP_BrowserStop, "중지");
    RefreshButton = NewButton(NavigatorToolBar, "RefreshButton", QStyle::SP_BrowserReload, "새로고침");
    auto* separator = new QWidget(NavigatorToolBar);
    separator->setObjectName(QStringLiteral("Seperator"));
    separator->setFixedWidth(8);
    NavigatorToolBar->addWidget(separator);
    AddressComboBox = new QComboBox(NavigatorToolBar);
    AddressComboBox->setObjectName(QStringLiteral("AddressComboBox"));
    AddressComboBox->setEditable(true);
    // DocumentComplete adds the entries, in step with FAddresses; with an inserting policy the box
    // would take in typed text by itself on Enter, even an address that could not be opened.
    AddressComboBox->setInsertPolicy(QComboBox::NoInsert);
    // It takes the width the other tool bar controls leave.
    AddressComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    NavigatorToolBar->addWidget(AddressComboBox);
    GoButton = NewButton(NavigatorToolBar, "GoButton", QStyle::SP_CommandLink, "입력한 주소로 이동");

    auto* page = new TFlatPanel(client);
    page->setObjectName(QStringLiteral("FlatPanel1"));
    column->addWidget(page, 1);
    WebBrowser = new QLabel(page);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setAlignment(Qt::AlignCenter);
    WebBrowser->setWordWrap(true);
    WebBrowser->setTextInteractionFlags(Qt::TextSelectableByMouse);
    page->layout()->addWidget(WebBrowser);

    connect(BackwardButton, &QToolButton::clicked, this, [this] { GoBack(); });
    connect(ForewardButton, &QToolButton::clicked, this, [this] { GoForward(); });
    connect(StopButton, &QToolButton::clicked, this, [this] { StopLoading(); });
    connect(RefreshButton, &QToolButton::clicked, this, [this] { RefreshPage(); });
    connect(GoButton, &QToolButton::clicked, this,
        [this] { Navigate(AddressComboBox->currentText().trimmed().toStdString()); });
    connect(AddressComboBox->lineEdit(), &QLineEdit::returnPressed, this,
        [this] { Navigate(AddressComboBox->currentText().trimmed().toStdString()); });
    // The activated signal comes from the user's choice, not from changes made by the program, so
    // DocumentComplete doesn't set off another navigation. Choosing the address already shown
    // opens nothing, while the Go button opens it again.
    connect(AddressComboBox, &QComboBox::activated, this, [this](int index) {
        const std::string address = AddressComboBox->itemText(index).toStdString();
        if (address != GetLocationURL())
            Navigate(address);
    });
    StopButton->setEnabled(false);
    // Runs the common finish with the initial location, so that box, notice and buttons agree from
    // the start; it touches all these widgets and so has to come after their creation.
    DocumentComplete(FLocation);
}

bool TWebBrowserFrame::Navigate(const std::string& address, bool)
{
    // An empty address counts as success and changes nothing, so Go on an empty box stays silent.
    if (address.empty())
        return true;
    // The blank page needs no opening and isn't recorded in the history, but it still becomes the
    // location.
    if (address != "about:blank") {
        if (!OpenAddress(address)) {
            TMessageRequest request;
            request.Text = FormatMessageText(TMessageKey::ERR_WEB_PAGE_CANNOT_OPEN, { address });
            request.Kind = TMessageKind::Error;
            ShowMessageBox(request);
            return false;
        }
        // Recorded only once the opening has succeeded; a failed address leaves history and
        // location as they were.
        FHistory.Visit(address);
    }
    DocumentComplete(address);
    return true;
}

void TWebBrowserFrame::NavigateStartPage()
{
    Navigate(FStartPage.empty() ? std::string("about:blank") : FStartPage);
}

void TWebBrowserFrame::GoBack()
{
    const std::string address = FHistory.GoBack();
    // The history has already moved when the opening is tried, so a failure has to be undone by
    // the opposite step. With A, B, C visited and C current, GoBack moves to B; if B can't be
    // opened, GoForward returns to C. An empty address means that no step was made, so there is
    // nothing to undo.
    if (address.empty() || !OpenAddress(address)) {
        if (!address.empty())
            FHistory.GoForward();
        ShowFailure(TMessageKey::ERR_CANNOT_MOVE_BACK);
        return;
    }
    DocumentComplete(address);
}

void TWebBrowserFrame::GoForward()
{
    const std::string address = FHistory.GoForward();
    // Mirrors GoBack: a step forward whose address can't be opened is taken back.
    if (address.empty() || !OpenAddress(address)) {
        if (!address.empty())
            FHistory.GoBack();
        ShowFailure(TMessageKey::ERR_CANNOT_MOVE_FORWARD);
        return;
    }
    DocumentComplete(address);
}

void TWebBrowserFrame::RefreshPage()
{
    // The current history entry is reopened, not FLocation: after about:blank, which the history
    // doesn't record, this is still the last page visited.
    const std::string address = FHistory.GetCurrent();
    if (address.empty() || !OpenAddress(address)) {
        ShowFailure(TMessageKey::ERR_CANNOT_REFRESH_PAGE);
        return;
    }
    DocumentComplete(address);
}

std::string TWebBrowserFrame::GetLocationURL() const
{
    return FLocation;
}

void TWebBrowserFrame::DocumentComplete(const std::string& address)
{
    FLocation = address;
    // The answer says whether the address joined the list, so the box gains an entry exactly when
    // FAddresses does.
    if (AddToAddressList(FAddresses, address))
        AddressComboBox->addItem(QString::fromStdString(address));
    AddressComboBox->setEditText(QString::fromStdString(address));
    WebBrowser->setText(QString::fromStdString(MessageText(TMessageKey::TXT_WEB_PAGES_IN_BROWSER))
        + QStringLiteral("\n\n") + QString::fromStdString(address));
    UpdateCommandStates();
}

void TWebBrowserFrame::UpdateCommandStates()
{
    BackwardButton->setEnabled(FHistory.CanGoBack());
    ForewardButton->setEnabled(FHistory.CanGoForward());
    // Refresh needs a current history entry, the same condition that RefreshPage checks.
    RefreshButton->setEnabled(!FHistory.GetCurrent().empty());
}
