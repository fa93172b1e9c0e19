/*
 * Lays out a title and a close button in a strip and turns mouse input into the signals
 * CloseClicked and Clicked. SetActive switches the palette roles of bar and title together, so the
 * text stays readable on its background.
 */
#include "platform/qt/controls/area_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

TAreaTitleBar::TAreaTitleBar(QWidget* parent)
    : QWidget(parent)
    , FTitle(new QLabel(this))
    , FClose(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 1, 1);
    layout->setSpacing(2);
    // Keeps a title containing markup from being rendered as rich text.
    FTitle->setTextFormat(Qt::PlainText);
    FClose->setAutoRaise(true);
    FClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    layout->addWidget(FTitle, 1);
    layout->addWidget(FClose);
    // Without this the background role, here and in SetActive, would not be painted.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
    connect(FClose, &QToolButton::clicked, this, &TAreaTitleBar::CloseClicked);
}

QString TAreaTitleBar::Title() const
{
    return FTitle->text();
}

void TAreaTitleBar::SetTitle(const QString& title)
{
    FTitle->setText(title);
}

void TAreaTitleBar::SetActive(bool active)
{
    if (active == FActive)
        return;
    FActive = active;
    setBackgroundRole(active ? QPalette::Highlight : QPalette::Mid);
    FTitle->setForegroundRole(active ? QPalette::HighlightedText : QPalette::WindowText);
}

void TAreaTitleBar::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    emit Clicked();
}
