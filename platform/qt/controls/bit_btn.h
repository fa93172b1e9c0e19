#pragma once

#include <QPushButton>

// A push button with a glyph; localised like a button and then as itself.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr)
        : QPushButton(parent)
    {
    }
};
