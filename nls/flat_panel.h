#pragma once

#include <QColor>
#include <QWidget>

// A flat container: a plain area in its own colour inside a one-pixel frame in the
// button-shadow colour; no bevel, no caption. Its layout keeps one pixel free on
// every side, so a child filling the panel leaves the frame visible.
class TFlatPanel : public QWidget {
    Q_OBJECT
public:
    explicit TFlatPanel(QWidget* parent = nullptr);

    // The button-face colour until set.
    QColor Color() const;
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FColor;
};
