/*
 * Centres forms on the primary screen's usable area and turns a handler's Exception into an error
 * box.
 */
#include "shell/printing/form_helpers.h"

#include "platform/rtl/exceptions.h"
#include "platform/ui/message_port.h"

#include <QGuiApplication>
#include <QScreen>

void CentreOnScreen(QWidget& form)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        form.move(screen->availableGeometry().center() - form.rect().center());
    }
}

void Guarded(const std::function<void()>& handler)
{
    // Exceptions of other types pass on to the caller.
    try {
        handler();
    } catch (const Exception& error) {
        ShowErrorBox(error.what());
    }
}
