/*
 * Shows messages as the rows of a one-level tree, with the data kept twice: the list holds kind,
 * full text and link, while the tree holds a picture and a text cut for display. Row n of the tree
 * stands for item n of the list, and double-clicks and removals rely on that, so each change has
 * to reach both in the same order.
 */
#include "panels/info/message_panel.h"

#include "nls/flat_panel.h"
#include "panels/common/shown_text.h"

#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The kind's picture: an information mark, a magnifier for find results, a tick in a box
// for verification results.
QIcon KindPicture(int kind)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case 1:
        p.setPen(QPen(QColor(0x20, 0x50, 0xa0), 2));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.drawLine(9, 9, 14, 14);
        break;
    case 2:
        p.setPen(QPen(QColor(0xc0, 0x30, 0x30), 1));
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setPen(QPen(QColor(0xc0, 0x30, 0x30), 2));
        p.drawLine(5, 8, 7, 11);
        p.drawLine(7, 11, 12, 4);
        break;
    // A kind other than 1 and 2 ends here, so an unknown value gets the information mark as well.
    default:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x70, 0xc0));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        p.drawPoint(8, 4);
        p.drawLine(8, 7, 8, 12);
        break;
    }
    return QIcon(picture);
}

} // namespace

TMessagePanel::TMessagePanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MessagePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* client = new TFlatPanel(this);
    client->setObjectName(QStringLiteral("ClientPanel"));
    layout->addWidget(client);
    MessageListView = new QTreeWidget(client);
    MessageListView->setObjectName(QStringLiteral("MessageListView"));
    MessageListView->setColumnCount(1);
    MessageListView->setHeaderHidden(true);
    MessageListView->header()->setStretchLastSection(true);
    MessageListView->setRootIsDecorated(false);
    MessageListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    MessageListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MessageListView->setFrameShape(QFrame::NoFrame);
    // Without this policy customContextMenuRequested would not be sent.
    MessageListView->setContextMenuPolicy(Qt::CustomContextMenu);
    client->layout()->addWidget(MessageListView);
    // indexOfTopLevelItem turns the clicked item into its row, or -1 when it is no top-level item;
    // ItemActivated drops such a row.
    connect(MessageListView, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem* item, int) { ItemActivated(MessageListView->indexOfTopLevelItem(item)); });
    // The position comes in viewport coordinates, hence the mapping through the viewport. The menu
    // is read at each request, so it can be set or replaced later.
    connect(MessageListView, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (FContextMenu)
            FContextMenu->popup(MessageListView->viewport()->mapToGlobal(at));
    });
}

void TMessagePanel::ClearAll()
{
    FMessages.ClearAll();
    MessageListView->clear();
}

void TMessagePanel::RemoveRows(const std::vector<int>& rows)
{
    // Rows come last first, so the ones still to go keep their places.
    for (int row : rows)
        delete MessageListView->takeTopLevelItem(row);
}

void TMessagePanel::ClearKind(int kind)
{
    RemoveRows(FMessages.ClearKind(kind));
}

void TMessagePanel::AddMessage(int kind, const std::string& text, PModel* element)
{
    FMessages.Add(kind, text, element);
    // Passing the view as parent appends the item as its last top-level row, the same place the
    // list gave the message. The text is cut for display only; the list got it in full, and saving
    // uses the list.
    auto* item = new QTreeWidgetItem(MessageListView, { ShownText(text, kShownLineLimit).Text });
    item->setIcon(0, KindPicture(kind));
}

void TMessagePanel::RemoveMessagesOf(const PModel* element)
{
    RemoveRows(FMessages.RemoveMessagesOf(element));
}

void TMessagePanel::SaveToFile(const std::string& fileName) const
{
    FMessages.SaveToFile(fileName);
}

void TMessagePanel::ItemActivated(int row)
{
    if (row < 0 || row >= FMessages.GetCount())
        return;
    // The element may have been freed since the message was added; the handle then gives nil and
    // the double-click does nothing.
    PModel* element = FMessages.GetElementAt(row);
    if (element && OnItemDblClick)
        OnItemDblClick(*this, element);
}
