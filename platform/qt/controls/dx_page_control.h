#pragma once

#include <QTabWidget>

// The third-party page control that hosts TdxTabSheet pages.
class TdxPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TdxPageControl(QWidget* parent = nullptr)
        : QTabWidget(parent)
    {
    }
};
