#pragma once

#include <QString>
#include <QToolBar>

// One bar of a bar manager (menu bar or tool bar docked on the form).
class TdxBar : public QToolBar {
    Q_OBJECT
public:
    explicit TdxBar(QWidget* parent = nullptr)
        : QToolBar(parent)
    {
    }

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
};
