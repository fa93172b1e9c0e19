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

signals:
    void CloseClicked();

private:
    QLabel* FTitle;
    QToolButton* FClose;
};
