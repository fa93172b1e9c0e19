/*
 * Runs a modal dialog in which a stereotype is picked from a list or typed with completion.
 * Prepare loads the choice object from the elements and copies its items into the tree; after
 * that, list selection and text edits both end in SetChoice followed by ShowChoice, which redraws
 * title, description, icon and OK button. The edit and the list also update each other, so
 * FUpdating and blocked signals keep one handler from setting off the other. Tree rows and choice
 * items share the same indexes, which each lookup here depends on.
 */
#include "panels/editors/stereotype_selector_form.h"

#include "diagrams/views/stereotype_icons.h"
#include "framework/core/html_help.h"
#include "framework/extensions/extensible_model.h"
#include "framework/extensions/stereotype.h"
#include "nls/nls_startup.h"
#include "platform/device/graphic.h"
#include "platform/qt/controls/help_topic.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewSide = 110;

// Rows are copied one at a time because QImage decides where each scan line starts, while the
// source pixels lie in one block with row y starting at y * width. Both sides take 32 bits per
// pixel.
QImage ToImage(const TGraphic& graphic)
{
    QImage image(graphic.Width(), graphic.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < graphic.Height(); ++y)
        std::copy_n(graphic.Pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(graphic.Width()),
            graphic.Width(), reinterpret_cast<uint32_t*>(image.scanLine(y)));
    return image;
}

} // namespace

TStereotypeSelectorForm::TStereotypeSelectorForm(QWidget* parent)
    : QDialog(parent)
    , FEdit(new QLineEdit(this))
    , FListView(new QTreeWidget(this))
    , FIconImage(new QLabel(this))
    , FTitleLabel(new QLabel(this))
    , FDescMemo(new QPlainTextEdit(this))
    , FOKButton(new QPushButton(QStringLiteral("확인"), this))
    , FCancelButton(new QPushButton(QStringLiteral("취소"), this))
    , FHelpButton(new QPushButton(QStringLiteral("도움말(&H)"), this))
{
    setObjectName("StereotypeSelectorForm");
    setWindowTitle(QStringLiteral("스테레오타입 선택"));
    auto* editLabel = new QLabel(QStringLiteral("스테레오타입(&S):"), this);
    editLabel->setObjectName("StereotypeLabel");
    editLabel->setBuddy(FEdit);
    FEdit->setObjectName("StereotypeEdit");
    // The filter sees a key before the edit handles it, so FTyped is already right when
    // textChanged arrives.
    FEdit->installEventFilter(this);
    FListView->setObjectName("StereotypeListView");
    FListView->setHeaderHidden(true);
    FListView->setRootIsDecorated(false);
    FListView->setColumnCount(2);
    FListView->setColumnWidth(0, 120);
    FListView->setColumnWidth(1, 130);
    auto* iconLabel = new QLabel(QStringLiteral("아이콘:"), this);
    iconLabel->setObjectName("IconLabel");
    auto* iconPanel = new QFrame(this);
    iconPanel->setObjectName("IconPanel");
    iconPanel->setFixedSize(kPreviewSide, kPreviewSide);
    iconPanel->setFrameShape(QFrame::StyledPanel);
    iconPanel->setFrameShadow(QFrame::Sunken);
    // The label was created as a child of the dialog. Inside the panel, its position 0, 0 is the
    // panel's corner.
    FIconImage->setParent(iconPanel);
    FIconImage->setObjectName("IconPreviewImage");
    FIconImage->setGeometry(0, 0, kPreviewSide, kPreviewSide);
    auto* descLabel = new QLabel(QStringLiteral("설명:"), this);
    descLabel->setObjectName("DescLabel");
    FTitleLabel->setObjectName("StereotypeTitleLabel");
    FDescMemo->setObjectName("DescMemo");
    FDescMemo->setReadOnly(true);
    QPalette palette = FDescMemo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    FDescMemo->setPalette(palette);
    FOKButton->setObjectName("OKButton");
    FOKButton->setDefault(true);
    FCancelButton->setObjectName("CancelButton");
    FHelpButton->setObjectName("HelpButton");

    auto* left = new QVBoxLayout;
    left->addWidget(editLabel);
    left->addWidget(FEdit);
    left->addWidget(FListView, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(iconLabel);
    right->addWidget(iconPanel);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* title = new QHBoxLayout;
    title->addWidget(descLabel);
    title->addWidget(FTitleLabel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FOKButton);
    buttons->addWidget(FCancelButton);
    buttons->addWidget(FHelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(title);
    layout->addWidget(FDescMemo);
    layout->addLayout(buttons);
    resize(420, 380);

    connect(FListView, &QTreeWidget::itemSelectionChanged, this, [this] { ItemSelected(); });
    // This signal also fires for setText, not just for the user's typing, which is why the code
    // sets FUpdating around its own changes.
    connect(FEdit, &QLineEdit::textChanged, this, [this] { EditChanged(); });
    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    SetHelpTopic(this, "ref_dialog_stereosel.htm");
    connect(FHelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpTopicOf(this)); });
    LocalizeForm(this, "NLS\\STERESEL.LNG");
}

bool TStereotypeSelectorForm::Execute(const POrderedSet& elements)
{
    return Prepare(elements) && exec() == QDialog::Accepted;
}

bool TStereotypeSelectorForm::Prepare(const POrderedSet& elements)
{
    if (elements.IsEmpty())
        return false;
    // The elements are checked before anything changes, so a refused call leaves the previous list
    // and choice as they were.
    for (PObject* element : elements)
        if (!dynamic_cast<PExtensibleModel*>(element))
            return false;
    FElements = elements;
    FChoice.Initialize(FElements);
    {
        // Clearing and filling must not reach ItemSelected, which would overwrite the choice just
        // initialized. The rows follow the order of Items(); sorting the tree separately would
        // break the lookup by position.
        const QSignalBlocker blocker(FListView);
        FListView->clear();
        for (const TStereotypeItem& item : FChoice.Items())
            new QTreeWidgetItem(FListView,
                { QString::fromStdString(item.Name),
                    QString::fromStdString(item.Profile.empty() ? "" : "(" + item.Profile + ")") });
    }
    // Without the flag EditChanged would search for the initial name by prefix and could swap its
    // profile for that of an equal name in another profile.
    FUpdating = true;
    FEdit->setText(QString::fromStdString(FChoice.GetName()));
    FUpdating = false;
    SelectItem(FChoice.IndexOf(FChoice.GetName(), FChoice.GetProfile()));
    ShowChoice();
    return true;
}

// Marks a row without running ItemSelected, so the caller has to set the choice itself. An index
// of -1 finds no row and leaves the selection empty.
void TStereotypeSelectorForm::SelectItem(int index)
{
    const QSignalBlocker blocker(FListView);
    FListView->clearSelection();
    if (QTreeWidgetItem* item = FListView->topLevelItem(index)) {
        item->setSelected(true);
        FListView->setCurrentItem(item);
        FListView->scrollToItem(item);
    }
}

void TStereotypeSelectorForm::ItemSelected()
{
    const QList<QTreeWidgetItem*> selected = FListView->selectedItems();
    if (selected.isEmpty())
        return;
    // The position is used instead of the name, since two profiles may define stereotypes of the
    // same name.
    const TStereotypeItem& item
        = FChoice.Items()[static_cast<size_t>(FListView->indexOfTopLevelItem(selected.first()))];
    FChoice.SetChoice(item.Name, item.Profile);
    if (!FSearching) {
        FUpdating = true;
        FEdit->setText(QString::fromStdString(item.Name));
        FUpdating = false;
    }
    ShowChoice();
}

void TStereotypeSelectorForm::EditChanged()
{
    if (FUpdating)
        return;
    FSearching = true;
    const std::string text = FEdit->text().toStdString();
    int found = -1;
    if (FTyped) {
        // Completion: the rest of the first name that begins with what was typed.
        found = FChoice.FindPrefix(text, 0, true);
        SelectItem(found);
        // Completes only with the cursor at the end. Given "entity" and "enumeration", typing "en"
        // shows "entity" with "tity" selected; a following "u" replaces the selection, and "enu"
        // completes to "enumeration".
        if (found >= 0 && FEdit->cursorPosition() == FEdit->text().size()) {
            const QString name = QString::fromStdString(FChoice.Items()[static_cast<size_t>(found)].Name);
            const int typedLength = static_cast<int>(FEdit->text().size());
            FUpdating = true;
            FEdit->setText(name);
            FEdit->setSelection(typedLength, static_cast<int>(name.size()) - typedLength);
            FUpdating = false;
        }
    } else {
        // After a deletion the text stays as it is and only the matching row is marked. Completing
        // here would put the erased letters straight back.
        found = FChoice.FindPrefix(text, 0, false);
        SelectItem(found);
    }
    // The item found becomes the choice even while the edit shows just the beginning of its name.
    // Without a match the text itself is the name, with no profile; an empty text never matches
    // and so means no stereotype.
    if (found >= 0) {
        const TStereotypeItem& item = FChoice.Items()[static_cast<size_t>(found)];
        FChoice.SetChoice(item.Name, item.Profile);
    } else {
        FChoice.SetChoice(text, "");
    }
    FSearching = false;
    ShowChoice();
}

void TStereotypeSelectorForm::ShowChoice()
{
    FTitleLabel->setText(QString::fromStdString(FChoice.GetTitle()));
    FDescMemo->setPlainText(QString::fromStdString(FChoice.GetDescription()));
    QImage preview(kPreviewSide, kPreviewSide, QImage::Format_RGB32);
    // Starting from a white picture removes the previous icon when the new choice has none or it
    // cannot be loaded.
    preview.fill(Qt::white);
    if (PStereotype* stereotype = FChoice.FindChosenStereotype();
        stereotype && !stereotype->GetIconFile().empty())
        if (auto graphic = LoadStereotypeIcon(stereotype->GetIconFile()); graphic && !graphic->Empty()) {
            const TRect rect
                = StereotypeIconRect(graphic->Width(), graphic->Height(), kPreviewSide, kPreviewSide);
            QPainter painter(&preview);
            // QRect takes its second point as inside the rectangle, while Right and Bottom lie
            // just outside it: 10 to 100 becomes 10 to 99, which is 90 pixels.
            painter.drawImage(QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1)),
                ToImage(*graphic));
        }
    FIconImage->setPixmap(QPixmap::fromImage(preview));
    FOKButton->setEnabled(FChoice.CanAccept());
}

bool TStereotypeSelectorForm::eventFilter(QObject* object, QEvent* event)
{
    if (object == FEdit && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Backspace gives character 8 and arrow keys give no text, so neither counts as typing; a
        // letter or a space (32) does. The value holds until the next key press.
        FTyped = !text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127;
    }
    // The event is passed on rather than consumed, so the edit still receives the key.
    return QDialog::eventFilter(object, event);
}
