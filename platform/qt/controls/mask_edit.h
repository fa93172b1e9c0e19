#pragma once

#include <QLineEdit>

// A line edit whose text follows an input mask.
class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr)
        : QLineEdit(parent)
    {
    }
};
