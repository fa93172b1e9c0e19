#pragma once

#include <QToolButton>

// A button of a standard tool bar.
class TToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit TToolButton(QWidget* parent = nullptr)
        : QToolButton(parent)
    {
        setAutoRaise(true);
    }
};
