/*
 * Builds a status bar from labels and reaches them by index; reading or writing a panel checks the
 * index first and raises a list index error outside 0 to count - 1.
 */
#include "platform/qt/controls/status_bar.h"

#include "platform/rtl/exceptions.h"

#include <QLabel>

namespace {

void CheckIndex(int index, size_t count)
{
    if (index < 0 || static_cast<size_t>(index) >= count) {
        RaiseListIndexError(index);
    }
}

} // namespace

QString TStatusBar::PanelText(int index) const
{
    CheckIndex(index, FPanels.size());
    return FPanels[static_cast<size_t>(index)]->text();
}

void TStatusBar::SetPanelText(int index, const QString& text)
{
    CheckIndex(index, FPanels.size());
    FPanels[static_cast<size_t>(index)]->setText(text);
}

void TStatusBar::AddPanel(const QString& text, int width)
{
    auto* panel = new QLabel(text, this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    if (width > 0) {
        panel->setFixedWidth(width);
    }
    // A fixed panel gets stretch 0 and keeps its width; the others get stretch 1 and share the
    // free space.
    addWidget(panel, width > 0 ? 0 : 1);
    // The bar is the label's parent and deletes it; the vector only gives access by index.
    FPanels.push_back(panel);
}
