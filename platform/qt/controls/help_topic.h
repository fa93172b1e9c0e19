#pragma once

#include <string>

class QWidget;

// The page of the program's help that belongs to a form, kept on the form itself: its Help
// button shows it, and F1 pressed anywhere inside the form finds it from the focused widget.
void SetHelpTopic(QWidget* form, const std::string& topic);
// The topic of the widget or of the nearest of its parents that has one, up to its window;
// "" when none has.
std::string HelpTopicOf(const QWidget* widget);
