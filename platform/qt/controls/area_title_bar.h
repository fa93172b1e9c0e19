#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

// The caption strip of a docked panel, with a close button.
class TAreaTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TAreaTitleBar(QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& title);
    // Drawn in the highlight colours while its panel has the focus.
    bool IsActive() const { return FActive; }
    void SetActive(bool active);

signals:
    void CloseClicked();
    // A press on the bar outside its close button.
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* FTitle;
    QToolButton* FClose;
    bool FActive = false;
};
