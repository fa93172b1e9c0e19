#pragma once

#include <QLatin1String>
#include <QObject>

// The widget with its object name set, so forms name their controls where they make them: the
// name is what language files address a control by.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
