#pragma once

#include <QAction>

// An item of a TTBToolbar.
class TTBItem : public QAction {
    Q_OBJECT
public:
    explicit TTBItem(QObject* owner = nullptr)
        : QAction(owner)
    {
    }
};
