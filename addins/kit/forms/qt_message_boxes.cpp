/*
 * Shows the kit's messages as Qt message boxes and links window handles and the event loop to Qt.
 * Show blocks until the box is closed; its result carries an answer only for a question.
 */
#include "addins/kit/forms/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace kit {

bool TQtMessageBoxes::Show(TMessageKind kind, const std::string& text)
{
    const QString caption = QCoreApplication::applicationName();
    const QString message = QString::fromStdString(text);
    switch (kind) {
    case TMessageKind::Information:
        QMessageBox::information(FOwner, caption, message);
        return true;
    case TMessageKind::Warning:
        QMessageBox::warning(FOwner, caption, message);
        return true;
    case TMessageKind::Error:
        QMessageBox::critical(FOwner, caption, message);
        return true;
    case TMessageKind::Question:
        // No is the default button, and closing the box with Escape also gives false.
        return QMessageBox::question(
                   FOwner, caption, message, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    }
    return false;
}

QWidget* WindowOfHandle(int32_t handle)
{
    if (handle == 0)
        return nullptr;
    // internalWinId is read because winId would create a native window for a widget that has none.
    // The id is cut to 32 bits to compare it with the handle.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->internalWinId() != 0 && static_cast<int32_t>(widget->internalWinId()) == handle)
            return widget;
    return nullptr;
}

void ProcessPendingEvents()
{
    QCoreApplication::processEvents();
}

} // namespace kit
