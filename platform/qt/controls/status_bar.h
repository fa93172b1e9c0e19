#pragma once

#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;

// A status bar divided into text panels, left to right.
class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr)
        : QStatusBar(parent)
    {
    }

    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    // Adds a panel; a width of 0 or less lets it stretch.
    void AddPanel(const QString& text, int width);

private:
    std::vector<QLabel*> FPanels;
};
