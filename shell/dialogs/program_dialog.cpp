/*
 * Gives the program's dialogs their common frame. A derived constructor creates and names its
 * controls, takes the help button and memo panel from here, sets its layout and then calls Finish;
 * showEvent places the window each time it appears.
 */
#include "shell/dialogs/program_dialog.h"

#include "framework/core/html_help.h"
#include "nls/flat_panel.h"
#include "nls/nls_startup.h"
#include "platform/qt/controls/help_topic.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

TProgramDialog::TProgramDialog(const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QPushButton* TProgramDialog::NewHelpButton(std::string topic)
{
    auto* button = Named(new QPushButton(QStringLiteral("도움말(&H)"), this), "HelpButton");
    button->setAutoDefault(false);
    SetHelpTopic(this, topic);
    // The topic is read from the dialog at the click, not captured, so a topic set later is the
    // one shown.
    connect(button, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
    return button;
}

// The panel takes the palette's base colour so that the frameless memo blends into it. Adding the
// memo to the panel's layout also makes the panel its parent.
QWidget* TProgramDialog::NewMemoPanel(QPlainTextEdit* memo, const char* panelName)
{
    auto* panel = Named(new TFlatPanel(this), panelName);
    panel->SetColor(palette().color(QPalette::Base));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFixedHeight(64);
    // The panel's own layout keeps its frame free.
    panel->layout()->addWidget(memo);
    return panel;
}

void TProgramDialog::Finish(std::string_view languageFile)
{
    LocalizeForm(this, languageFile);
    if (layout()) {
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
}

void TProgramDialog::showEvent(QShowEvent* event)
{
    // With an available area of 1920 by 1040 at the origin and a 600 by 400 dialog, (959, 519)
    // minus (299, 199) puts it at (660, 320).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}
