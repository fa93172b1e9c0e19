/*
 * Builds the bottom part shared by the XMI dialogs, a progress row above right-aligned buttons,
 * and returns the pointers for the caller to keep and connect.
 */
#include "addins/xmi/forms/xmi_form_parts.h"

#include "platform/rtl/exceptions.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace hulvern {

TRunControls AddRunControls(QDialog& dialog, QVBoxLayout& layout)
{
    TRunControls controls;
    controls.ProgressMessageLabel
        = Named(new QLabel(QStringLiteral("진행 상태"), &dialog), "ProgressMessageLabel");
    controls.ProgressBar = Named(new QProgressBar(&dialog), "ProgressBar");
    // Both dialogs scale their progress to percent, so this range must match their ShowProgress.
    controls.ProgressBar->setRange(0, 100);
    controls.ProgressBar->setValue(0);
    controls.ProgressBar->setTextVisible(false);

    controls.ExecuteButton = Named(new QPushButton(QStringLiteral("실행(&E)"), &dialog), "ExecuteButton");
    // Enter in the dialog presses this button while it is enabled. The dialog is the parent of
    // these widgets and deletes them.
    controls.ExecuteButton->setDefault(true);
    controls.CancelButton = Named(new QPushButton(QStringLiteral("취소"), &dialog), "CancelButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(controls.ExecuteButton);
    buttons->addWidget(controls.CancelButton);

    layout.addWidget(controls.ProgressMessageLabel);
    layout.addWidget(controls.ProgressBar);
    layout.addStretch(1);
    layout.addLayout(buttons);
    return controls;
}

} // namespace hulvern
