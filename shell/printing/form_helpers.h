#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <string_view>

// Small things the printing forms share.

inline QString QText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The control with its component name, which language files address it by.
template <class T> T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Runs a control's handler; an exception's message is shown in an error box and the dialog
// carries on.
void Guarded(const std::function<void()>& handler);

// Modal dialogs open in the middle of the screen.
void CentreOnScreen(QWidget& form);
