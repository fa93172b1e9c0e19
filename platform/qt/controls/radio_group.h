#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// A group box that shows one radio button per item; one item is chosen at a time.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    const QStringList& Items() const { return FItems; }
    // Buttons that stay keep their state; an item index past the new end is cleared.
    void SetItems(const QStringList& items);
    int ItemIndex() const;
    void SetItemIndex(int index);

private:
    QStringList FItems;
    QButtonGroup* FButtons;
};
