#pragma once

#include <QFont>
#include <QObject>
#include <vector>

class TdxBar;
class QWidget;

// Keeps the bars of one form and the font they share: the application's font while
// UseSystemFont is set, else its own.
class TdxBarManager : public QObject {
    Q_OBJECT
public:
    // `form` hosts the bars; it also owns the manager.
    explicit TdxBarManager(QWidget* form);

    bool UseSystemFont() const { return FUseSystemFont; }
    void SetUseSystemFont(bool value);
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& font);

    int BarCount() const { return static_cast<int>(FBars.size()); }
    // Raises EListError for an index outside the bars.
    TdxBar* Bar(int index) const;
    // A new bar on the form (added to its tool bar area when the form is a main window).
    TdxBar* AddBar(const QString& caption);

private:
    void ApplyFont();

    QWidget* FForm;
    bool FUseSystemFont = true;
    QFont FFont;
    std::vector<TdxBar*> FBars;
};
