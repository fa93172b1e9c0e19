/*
 * Puts a read-only text box into a flat panel and appends log entries to it, each as a new
 * paragraph at the end.
 */
#include "panels/info/output_panel.h"

#include "nls/flat_panel.h"
#include "panels/common/shown_text.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TOutputPanel::TOutputPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("OutputPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* client = new TFlatPanel(this);
    client->setObjectName(QStringLiteral("ClientPanel"));
    layout->addWidget(client);
    OutputMemo = new QPlainTextEdit(client);
    OutputMemo->setObjectName(QStringLiteral("OutputMemo"));
    OutputMemo->setReadOnly(true);
    OutputMemo->setFrameShape(QFrame::NoFrame);
    OutputMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // setReadOnly sets interaction flags of its own, so this call must come after it for selection
    // by keyboard to hold.
    OutputMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    client->layout()->addWidget(OutputMemo);
}

void TOutputPanel::AddLine(const std::string& text)
{
    OutputMemo->appendPlainText(ShownText(text, kShownLineLimit).Text);
}
