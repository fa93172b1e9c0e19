/*
 * Keeps a help topic as a dynamic property on a form and finds it by climbing from a widget
 * inside.
 */
#include "platform/qt/controls/help_topic.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kHelpTopicProperty = "morvaneHelpTopic";

} // namespace

void SetHelpTopic(QWidget* form, const std::string& topic)
{
    form->setProperty(kHelpTopicProperty, QString::fromStdString(topic));
}

std::string HelpTopicOf(const QWidget* widget)
{
    // The window itself is still looked at before the climb stops, so a dialog does not pick up
    // its parent form's topic.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QString topic = w->property(kHelpTopicProperty).toString();
        if (!topic.isEmpty())
            return topic.toStdString();
    }
    return {};
}
