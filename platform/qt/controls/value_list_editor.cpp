/*
 * Sets up an empty two-column grid with fixed titles, the second column taking the spare width.
 */
#include "platform/qt/controls/value_list_editor.h"

#include <QHeaderView>

TValueListEditor::TValueListEditor(QWidget* parent)
    : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({ QStringLiteral("Key"), QStringLiteral("Value") });
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
}
