#pragma once

#include <QMetaObject>

#include <functional>

class QObject;
class QWidget;

// Tells when the keyboard focus enters the frame (true) or leaves it for another widget of the
// program (false). A context menu taking the keyboard, or another window being activated, is
// no exit. The tracking lasts as long as the owner; an owner that outlives some of the frame's
// children (the frame itself) disconnects it when its destruction begins, since focus moves
// while children go.
QMetaObject::Connection TrackFrameFocus(
    QWidget* frame, QObject* owner, std::function<void(bool entered)> changed);
