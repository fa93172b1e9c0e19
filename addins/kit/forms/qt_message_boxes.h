#pragma once

#include "addins/kit/report/message_boxes.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>

namespace kit {

// Message boxes shown with Qt, modal over an owner window and captioned with the program's
// title (the application name the program gives itself).
class TQtMessageBoxes : public IMessageBoxes {
public:
    explicit TQtMessageBoxes(QWidget* owner = nullptr)
        : FOwner(owner)
    {
    }
    void SetOwner(QWidget* owner) { FOwner = owner; }
    bool Show(TMessageKind kind, const std::string& text) override;

private:
    QPointer<QWidget> FOwner;
};

// The program's main window from the handle the application object reports; null when no
// window of this process has it.
QWidget* WindowOfHandle(int32_t handle);

// Lets the user-interface thread process its pending events while a long run goes on.
void ProcessPendingEvents();

} // namespace kit
