/*
 * Keeps a caption label above a line edit. The label is a sibling, not a child, so every move,
 * resize, show, hide or parent change has to be carried over to it by PlaceLabel.
 */
#include "platform/qt/controls/labeled_edit.h"

#include <QEvent>
#include <QLabel>

TLabeledEdit::TLabeledEdit(QWidget* parent)
    : QLineEdit(parent)
    , FEditLabel(new QLabel(parent))
{
    FEditLabel->setBuddy(this);
    PlaceLabel();
}

TLabeledEdit::~TLabeledEdit()
{
    // The parent may have deleted the label already; the QPointer is then null and the delete does
    // nothing.
    delete FEditLabel.data();
}

bool TLabeledEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        PlaceLabel();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void TLabeledEdit::PlaceLabel()
{
    if (!FEditLabel) {
        return;
    }
    if (FEditLabel->parentWidget() != parentWidget()) {
        FEditLabel->setParent(parentWidget());
    }
    FEditLabel->adjustSize();
    // An edit at y 50 with a label 15 high puts the label at y 32.
    FEditLabel->move(x(), y() - FEditLabel->height() - 3);
    FEditLabel->setVisible(parentWidget() && isVisibleTo(parentWidget()));
}
