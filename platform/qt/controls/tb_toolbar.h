#pragma once

#include <QToolBar>

// A tool bar of tool windows (the model explorer's bar and the like).
class TTBToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit TTBToolbar(QWidget* parent = nullptr)
        : QToolBar(parent)
    {
    }
};
