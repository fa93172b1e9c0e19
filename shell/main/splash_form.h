#pragma once

#include <QWidget>

class QTimer;

// The start-up picture: borderless, 420 x 260, on top of other windows, centred on the
// screen; it hides itself 2000 ms after it was made, or as soon as the message loop runs
// when the start took longer.
class TSplashForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int HideAfterMs = 2000;

    TSplashForm();

    // Shown and painted at once, before the message loop runs.
    void ShowNow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap FPicture;
    QTimer* FTimer;
};
