/*
 * Creates a form's bars, keeps them in a list and gives them one font. Both font setters and
 * AddBar end in ApplyFont, so a new bar gets the same font as the older ones.
 */
#include "platform/qt/controls/dx_bar_manager.h"

#include "platform/qt/controls/dx_bar.h"
#include "platform/rtl/exceptions.h"

#include <QApplication>
#include <QMainWindow>

TdxBarManager::TdxBarManager(QWidget* form)
    : QObject(form)
    , FForm(form)
    , FFont(QApplication::font())
{
}

void TdxBarManager::SetUseSystemFont(bool value)
{
    FUseSystemFont = value;
    ApplyFont();
}

void TdxBarManager::SetFont(const QFont& font)
{
    FFont = font;
    ApplyFont();
}

TdxBar* TdxBarManager::Bar(int index) const
{
    if (index < 0 || index >= BarCount()) {
        RaiseListIndexError(index);
    }
    return FBars[static_cast<size_t>(index)];
}

TdxBar* TdxBarManager::AddBar(const QString& caption)
{
    auto* bar = new TdxBar(FForm);
    bar->SetCaption(caption);
    if (auto* window = qobject_cast<QMainWindow*>(FForm)) {
        window->addToolBar(bar);
    }
    FBars.push_back(bar);
    // Qt may destroy a bar before the manager, so its pointer leaves the list then. With the
    // manager as context, the connection ends with it.
    connect(bar, &QObject::destroyed, this, [this, bar] { std::erase(FBars, bar); });
    ApplyFont();
    return bar;
}

void TdxBarManager::ApplyFont()
{
    for (TdxBar* bar : FBars) {
        if (FUseSystemFont) {
            bar->setFont(QFont());
        } else {
            bar->setFont(FFont);
        }
    }
}
