#pragma once

#include <QWidget>

// A frame: a reusable panel of controls placed on forms. It owns the components
// placed on it, so their names need only be unique within the frame.
class TFrame : public QWidget {
    Q_OBJECT
public:
    explicit TFrame(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }
};
