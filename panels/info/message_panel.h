#pragma once

#include "panels/info/message_list.h"

#include <QWidget>

#include <functional>
#include <string>

class PModel;
class QMenu;
class QTreeWidget;

// The message page of the information pane: general messages, find results and
// verification results, each with its kind's picture and possibly a link to an element;
// double-clicking a linked message asks for its element to be shown.
class TMessagePanel : public QWidget {
    Q_OBJECT
public:
    using TItemEvent = std::function<void(TMessagePanel& sender, PModel* element)>;

    explicit TMessagePanel(QWidget* parent = nullptr);

    const PMessageList& GetMessages() const { return FMessages; }
    QTreeWidget* GetListView() const { return MessageListView; }
    // The popup of the list (the main window's messages menu); not owned, may be nil.
    QMenu* GetContextMenu() const { return FContextMenu; }
    void SetContextMenu(QMenu* menu) { FContextMenu = menu; }

    void ClearAll();
    void ClearKind(int kind);
    void AddMessage(int kind, const std::string& text, PModel* element);
    void RemoveMessagesOf(const PModel* element);
    void SaveToFile(const std::string& fileName) const;

    TItemEvent OnItemDblClick;

private:
    void RemoveRows(const std::vector<int>& rows);
    void ItemActivated(int row);

    QTreeWidget* MessageListView;
    QMenu* FContextMenu = nullptr;
    PMessageList FMessages;
};
