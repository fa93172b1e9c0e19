#pragma once

#include <QAction>

// An item of a bar manager's bars (button, sub-menu, static text...).
class TdxBarItem : public QAction {
    Q_OBJECT
public:
    explicit TdxBarItem(QObject* owner = nullptr)
        : QAction(owner)
    {
    }
};
