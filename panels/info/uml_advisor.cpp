/*
 * Lays out the advice page and fills it from the advice list: a lookup by key yields a title for
 * the label and a text for the read-only memo. Until the first lookup both show placeholder texts,
 * and loading a file doesn't refresh what is shown.
 */
#include "panels/info/uml_advisor.h"

#include "nls/flat_panel.h"
#include "panels/info/panel_font.h"
#include "platform/qt/images/image_list.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QFrame* Bevel(QWidget* parent, const char* name, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

TUMLAdvisor::TUMLAdvisor(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UMLAdvisor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* client = new TFlatPanel(this);
    client->setObjectName(QStringLiteral("ClientPanel"));
    layout->addWidget(client);
    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("UMLAdvisorPanel"));
    // A plain child widget doesn't paint its palette's background by itself; without this flag the
    // white Window colour would not show.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    panel->setPalette(white);
    client->layout()->addWidget(panel);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 6, 6, 6);
    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("UMLAdvisorImage"));
    image->setPixmap(CommandIcon("HelpContents").pixmap(32, 32));
    image->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    image->setFixedWidth(40);
    // Column 0 holds the picture and column 1 the upright line, each across all three rows; column
    // 2 stacks title, level line and text. The stretches set at the end give the spare room to the
    // text's cell.
    grid->addWidget(image, 0, 0, 3, 1);
    grid->addWidget(Bevel(panel, "SymbolImageBevel", QFrame::VLine), 0, 1, 3, 1);
    TitleLabel = new QLabel(QStringLiteral("제목없음"), panel);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    // A font set on the label itself keeps the title bold even when the page later receives the
    // plain pane font.
    TitleLabel->setFont(PanelFont(true));
    // Otherwise the label would guess the format, and a title with something like a tag in it
    // could be rendered as markup.
    TitleLabel->setTextFormat(Qt::PlainText);
    grid->addWidget(TitleLabel, 0, 2);
    grid->addWidget(Bevel(panel, "CrossBevel", QFrame::HLine), 1, 2);
    ContentMemo = new QPlainTextEdit(QStringLiteral("표시 할 내용 없음"), panel);
    ContentMemo->setObjectName(QStringLiteral("ContentMemo"));
    ContentMemo->setReadOnly(true);
    ContentMemo->setFrameShape(QFrame::NoFrame);
    ContentMemo->setFont(PanelFont());
    ContentMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette grey = ContentMemo->palette();
    grey.setColor(QPalette::Text, Qt::darkGray);
    ContentMemo->setPalette(grey);
    grid->addWidget(ContentMemo, 2, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

void TUMLAdvisor::LoadAdvices(const std::filesystem::path& file)
{
    FAdvices.LoadAdvices(file);
}

void TUMLAdvisor::FindAdvice(const std::string& key)
{
    const PAdviceList::TAdvice advice = FAdvices.FindAdvice(key);
    TitleLabel->setText(QString::fromStdString(advice.Title));
    QString text = QString::fromStdString(advice.Text);
    // A CR LF pair becomes one line break character, so no CR of such a pair goes into the memo.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ContentMemo->setPlainText(text);
}
