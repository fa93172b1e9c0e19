#pragma once

#include <QListWidget>
#include <QStringList>

// A list box whose items carry check boxes.
class TCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget* parent = nullptr)
        : QListWidget(parent)
    {
    }

    // Replaces the item texts; items that stay keep their check state, new ones are unchecked.
    void SetItems(const QStringList& items);
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
};
