/*
 * Reads and sets a page's caption through its tab while a QTabWidget holds it, and otherwise
 * through FCaption, which SetCaption updates in both cases.
 */
#include "platform/qt/controls/custom_tab_sheet.h"

#include <QStackedWidget>
#include <QTabWidget>

QTabWidget* TCustomTabSheet::PageControl() const
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the grandparent.
    auto* stack = qobject_cast<QStackedWidget*>(parentWidget());
    return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

QString TCustomTabSheet::Caption() const
{
    QTabWidget* tabs = PageControl();
    int index = tabs ? tabs->indexOf(const_cast<TCustomTabSheet*>(this)) : -1;
    return index >= 0 ? tabs->tabText(index) : FCaption;
}

void TCustomTabSheet::SetCaption(const QString& caption)
{
    FCaption = caption;
    QTabWidget* tabs = PageControl();
    int index = tabs ? tabs->indexOf(this) : -1;
    if (index >= 0) {
        tabs->setTabText(index, caption);
    }
}
