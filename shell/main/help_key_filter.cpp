/*
 * Answers a plain F1 in any window but the main one by watching the whole application's events,
 * taking the key before shortcuts see it and showing the widget's topic, or the contents when it
 * has none.
 */
#include "shell/main/help_key_filter.h"

#include "framework/core/html_help.h"
#include "platform/qt/controls/help_topic.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

THelpKeyFilter::THelpKeyFilter(const QWidget& mainWindow)
    : FMainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

THelpKeyFilter::~THelpKeyFilter()
{
    qApp->removeEventFilter(this);
}

bool THelpKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Qt sends ShortcutOverride first; accepting it makes F1 arrive as an ordinary KeyPress, and
    // only that one opens the help.
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !widget
        || widget->window() == &FMainWindow)
        return false;
    // Taken before the shortcuts: a tool window over the main window would otherwise get the
    // main window's contents.
    event->accept();
    if (type == QEvent::KeyPress) {
        const std::string topic = HelpTopicOf(widget);
        if (topic.empty())
            ShowHelpContents();
        else
            ShowHelpTopic(topic);
    }
    return true;
}
