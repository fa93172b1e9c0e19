#pragma once

#include <QLabel>

// A label that is a window of its own in the tab order (sunken text box look).
class TStaticText : public QLabel {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent = nullptr)
        : QLabel(parent)
    {
    }
};
