#pragma once

#include <QIcon>
#include <QObject>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QListWidget;
class QToolButton;
class QWidget;

// The grouped "큰 아이콘" / "작은 아이콘" tool buttons of a dialog and the lists they switch
// between 32-pixel icons and one column of 16-pixel icons; the choice is kept per user under
// the dialog's registry key.
class TIconViewButtons : public QObject {
    Q_OBJECT
public:
    TIconViewButtons(QWidget* owner, std::initializer_list<QListWidget*> lists);

    QToolButton* GetLargeIconButton() const { return FLargeIconButton; }
    QToolButton* GetSmallIconButton() const { return FSmallIconButton; }

    bool IsSmall() const;
    void SetSmall(bool small);
    // Reads the choice from the key (it stays when nothing can be read), or writes it.
    void LoadSetting(std::string_view key);
    void SaveSetting(std::string_view key) const;

    // A read-only list of single items whose selection stays visible without the focus.
    static QListWidget* NewItemList(QWidget* owner, const char* name);
    // The item's own icon when its file is an icon file that loads, else the default one.
    static QIcon ItemIcon(const std::string& iconFile, const QIcon& defaultIcon);

private:
    QToolButton* FLargeIconButton;
    QToolButton* FSmallIconButton;
    std::vector<QListWidget*> FLists;
};
