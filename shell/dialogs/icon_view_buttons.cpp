/*
 * Keeps a pair of exclusive tool buttons and a set of list widgets in the same large or small icon
 * view. SetSmall is the single place that changes the view; clicks, LoadSetting and the
 * constructor all go through it. The checked button is the state itself: IsSmall reads it, and
 * SaveSetting stores what IsSmall answers.
 */
#include "shell/dialogs/icon_view_buttons.h"

#include "shell/dialogs/item_icon_settings.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPixmap>
#include <QToolButton>

TIconViewButtons::TIconViewButtons(QWidget* owner, std::initializer_list<QListWidget*> lists)
    : QObject(owner)
    , FLargeIconButton(new QToolButton(owner))
    , FSmallIconButton(new QToolButton(owner))
    , FLists(lists)
{
    FLargeIconButton->setObjectName(QStringLiteral("LargeIconButton"));
    FSmallIconButton->setObjectName(QStringLiteral("SmallIconButton"));
    FLargeIconButton->setText(QStringLiteral("큰 아이콘"));
    FSmallIconButton->setText(QStringLiteral("작은 아이콘"));
    FLargeIconButton->setToolTip(FLargeIconButton->text());
    FSmallIconButton->setToolTip(FSmallIconButton->text());
    auto* group = new QButtonGroup(this);
    // Checking one button unchecks the other, so looking at the small one is enough for IsSmall.
    group->setExclusive(true);
    for (QToolButton* button : { FLargeIconButton, FSmallIconButton }) {
        button->setCheckable(true);
        button->setAutoRaise(true);
        group->addButton(button);
    }
    for (QListWidget* list : FLists) {
        // Icon mode would let the user drag items about; a movement set explicitly holds through
        // later view mode changes.
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setWordWrap(true);
    }
    connect(FLargeIconButton, &QToolButton::clicked, this, [this] { SetSmall(false); });
    connect(FSmallIconButton, &QToolButton::clicked, this, [this] { SetSmall(true); });
    SetSmall(false);
}

bool TIconViewButtons::IsSmall() const
{
    return FSmallIconButton->isChecked();
}

// Also checks the matching button, for calls that do not come from a click. setChecked does not
// emit clicked, so this does not call itself again.
void TIconViewButtons::SetSmall(bool small)
{
    (small ? FSmallIconButton : FLargeIconButton)->setChecked(true);
    for (QListWidget* list : FLists) {
        list->setViewMode(small ? QListView::ListMode : QListView::IconMode);
        list->setIconSize(small ? QSize(16, 16) : QSize(32, 32));
        // An empty size turns the grid off, so rows take their natural height in the small view.
        list->setGridSize(small ? QSize() : QSize(84, 64));
        list->setFlow(small ? QListView::TopToBottom : QListView::LeftToRight);
        list->setWrapping(!small);
    }
}

void TIconViewButtons::LoadSetting(std::string_view key)
{
    // The present choice goes in as the fallback, so an unreadable setting changes nothing.
    SetSmall(ReadSmallIconSetting(key, IsSmall()));
}

void TIconViewButtons::SaveSetting(std::string_view key) const
{
    WriteSmallIconSetting(key, IsSmall());
}

QIcon TIconViewButtons::ItemIcon(const std::string& iconFile, const QIcon& defaultIcon)
{
    if (IsItemIconFile(iconFile)) {
        const QPixmap picture(QString::fromStdString(iconFile));
        // A file can have the right extension and still not load; the pixmap is then null and the
        // default icon is used.
        if (!picture.isNull()) {
            return QIcon(picture);
        }
    }
    return defaultIcon;
}

QListWidget* TIconViewButtons::NewItemList(QWidget* owner, const char* name)
{
    auto* list = new QListWidget(owner);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Gives the unfocused list the focused highlight colours.
    QPalette palette = list->palette();
    palette.setColor(
        QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
        palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);
    return list;
}
