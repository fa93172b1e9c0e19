/*
 * Builds the quick dialog window with its controls hidden, and paints its button and menu pictures
 * in code instead of loading them. The constructor makes the panels first, then the controls
 * inside them, then one popup menu filled by three action groups. Texts and icons are matched to
 * the menu items by position, so the name lists, the text arrays and the image indices must keep
 * the same order. Image hands out the pictures: it keeps one icon per index and has DrawImage
 * paint it on first use.
 */
#include "panels/quick_dialogs/quick_dialog_form.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QToolButton>

#include <map>

namespace {

// Visibility marks as the compartments write them, on a coloured disc.
void DrawVisibility(QPainter& p, const QColor& colour, const QString& mark)
{
    // The outline is a darker shade of the disc's colour. The disc spans 1.5 to 14.5, which leaves
    // room for that outline inside the 16 pixel picture.
    p.setPen(colour.darker(140));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // Text is drawn with the pen, so the pen turns white only after the disc has its outline.
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
}

// An association end: a line ending in no diamond, a hollow or a filled one.
void DrawEnd(QPainter& p, int kind)
{
    p.setPen(QPen(Qt::black, 1));
    // A plain end runs the whole width to x = 15. The other kinds stop at x = 8, where the left
    // corner of the diamond sits, so no line shows through it.
    p.drawLine(1, 8, kind == 0 ? 15 : 8, 8);
    if (kind == 0)
        return;
    const QPolygon diamond({ QPoint(8, 8), QPoint(11, 5), QPoint(15, 8), QPoint(11, 11) });
    // The hollow diamond is filled with white, not left unfilled, so it stays white on a button or
    // menu of another colour.
    p.setBrush(kind == 2 ? QBrush(Qt::black) : QBrush(Qt::white));
    p.drawPolygon(diamond);
}

// A small box of compartment rows with a marker: what an item button adds or removes.
void DrawItemBox(QPainter& p, const QColor& mark, const QString& letter, bool add)
{
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(QColor(0xff, 0xf8, 0xdc));
    p.drawRect(QRect(1, 1, 10, 12));
    p.drawLine(1, 5, 11, 5);
    QFont font = p.font();
    font.setPixelSize(8);
    p.setFont(font);
    p.drawText(QRect(2, 5, 9, 8), Qt::AlignCenter, letter);
    // The pen changes colour only now, so the box and its letter stay grey and just the marker
    // carries the given colour.
    p.setPen(QPen(mark, 2));
    // This stroke alone is a minus. The vertical one below crosses it at (12, 12) and makes it a
    // plus.
    p.drawLine(10, 12, 15, 12);
    if (add)
        p.drawLine(12, 10, 12, 15);
}

void DrawArrow(QPainter& p, bool up)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x50, 0xa0));
    // The down arrow is the up arrow mirrored about y = 8: each y becomes 16 - y, so the tip moves
    // from 2 to 14 and the shoulders from 9 to 7.
    const QPolygon arrow = up ? QPolygon({ QPoint(8, 2), QPoint(14, 9), QPoint(10, 9), QPoint(10, 14),
                               QPoint(6, 14), QPoint(6, 9), QPoint(2, 9) })
                              : QPolygon({ QPoint(8, 14), QPoint(14, 7), QPoint(10, 7), QPoint(10, 2),
                                  QPoint(6, 2), QPoint(6, 7), QPoint(2, 7) });
    p.drawPolygon(arrow);
}

// Paints one picture for a TImage value. An index with no case, such as 17, gives a null pixmap.
QPixmap DrawImage(int index)
{
    QPixmap picture(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is painted; what stays
    // unpainted lets the button show through.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x2e, 0x8b, 0x57), red(0xc0, 0x30, 0x30);
    switch (index) {
    case TQuickDialogForm::imPublic:
        DrawVisibility(p, green, QStringLiteral("+"));
        break;
    case TQuickDialogForm::imProtected:
        DrawVisibility(p, QColor(0xd0, 0x90, 0x20), QStringLiteral("#"));
        break;
    case TQuickDialogForm::imPrivate:
        DrawVisibility(p, red, QStringLiteral("-"));
        break;
    case TQuickDialogForm::imPackage:
        DrawVisibility(p, QColor(0x40, 0x60, 0xc0), QStringLiteral("~"));
        break;
    case TQuickDialogForm::imAssociation:
    case TQuickDialogForm::imAggregation:
    case TQuickDialogForm::imComposition:
        // The three indices are consecutive, so the difference is the kind DrawEnd expects:
        // imAssociation gives 0, imAggregation 1 and imComposition 2.
        DrawEnd(p, index - TQuickDialogForm::imAssociation);
        break;
    case TQuickDialogForm::imAddAttribute:
        DrawItemBox(p, green, QStringLiteral("a"), true);
        break;
    case TQuickDialogForm::imAddOperation:
        DrawItemBox(p, green, QStringLiteral("o"), true);
        break;
    case TQuickDialogForm::imAddLiteral:
        DrawItemBox(p, green, QStringLiteral("l"), true);
        break;
    case TQuickDialogForm::imAddEntryAction:
        DrawItemBox(p, green, QStringLiteral("e"), true);
        break;
    case TQuickDialogForm::imAddDoActivity:
        DrawItemBox(p, green, QStringLiteral("d"), true);
        break;
    case TQuickDialogForm::imAddExitAction:
        DrawItemBox(p, green, QStringLiteral("x"), true);
        break;
    case TQuickDialogForm::imAddItem:
        DrawItemBox(p, green, QString(), true);
        break;
    case TQuickDialogForm::imDeleteItem:
        DrawItemBox(p, red, QString(), false);
        break;
    case TQuickDialogForm::imMoveUp:
    case TQuickDialogForm::imMoveDown:
        DrawArrow(p, index == TQuickDialogForm::imMoveUp);
        break;
    case TQuickDialogForm::imPickTarget:
        p.setPen(QPen(QColor(0x20, 0x50, 0xa0), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3, 3, 10, 10));
        p.drawLine(8, 0, 8, 16);
        p.drawLine(0, 8, 16, 8);
        break;
    case TQuickDialogForm::imNewClass:
        DrawItemBox(p, green, QStringLiteral("C"), true);
        break;
    case TQuickDialogForm::imNewOperation:
        DrawItemBox(p, QColor(0x20, 0x50, 0xa0), QStringLiteral("()"), true);
        break;
    default:
        return {};
    }
    return picture;
}

// The explicit hide matters: Qt shows the children of a window along with it unless they were
// hidden themselves. A dialog therefore has to show each panel it uses.
QFrame* NewPanel(QWidget* parent, const char* name, bool bordered)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    if (bordered) {
        panel->setFrameShape(QFrame::Box);
        panel->setLineWidth(1);
    }
    panel->setAutoFillBackground(true);
    panel->hide();
    return panel;
}

QToolButton* NewButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    // Without focus of its own, a clicked button leaves the keyboard focus in the text edit or
    // combo box.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(TQuickDialogForm::ButtonSize, TQuickDialogForm::ButtonSize);
    button->setIconSize(QSize(16, 16));
    button->hide();
    return button;
}

// Creates a group and its actions and adds them to the menu in the order given, which is also the
// order actions() returns. The menu owns the group and the group owns the actions.
QActionGroup* NewGroup(
    QMenu* menu, const char* name, std::initializer_list<const char*> items, bool exclusive)
{
    auto* group = new QActionGroup(menu);
    group->setObjectName(QLatin1String(name));
    group->setExclusive(exclusive);
    for (const char* item : items) {
        // An action made with a group as its parent joins that group by itself.
        auto* action = new QAction(group);
        action->setObjectName(QLatin1String(item));
        menu->addAction(action);
    }
    return group;
}

} // namespace

QIcon TQuickDialogForm::Image(int index)
{
    static std::map<int, QIcon> cache;
    if (index < 0)
        return {};
    // One lookup serves both cases: try_emplace adds an empty icon only when the index is new, and
    // only then is the picture painted. A null picture is cached too, so an unknown index is tried
    // once.
    auto [it, added] = cache.try_emplace(index);
    if (added)
        it->second = QIcon(DrawImage(index));
    return it->second;
}

TQuickDialogForm::TQuickDialogForm(QWidget* parent)
    // A dialog rather than a plain window: a window manager learns the owner only of dialogs,
    // and keeps them above it.
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QuickDialogForm"));
    setWindowTitle(QStringLiteral("Quick Dialog"));
    // Closing the window deletes it, so a form has to be created with new, and pointers to it must
    // not be used after it has gone.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont formFont(QStringLiteral("MS Sans Serif"));
    // A size in pixels keeps the text in step with the fixed pixel sizes of the buttons and bars,
    // whatever the screen's resolution.
    formFont.setPixelSize(12);
    setFont(formFont);

    BasePanel = NewPanel(this, "BasePanel", true);
    LeftPanel = NewPanel(this, "LeftPanel", true);
    LeftButton1 = NewButton(LeftPanel, "LeftButton1");
    LeftButton2 = NewButton(LeftPanel, "LeftButton2");
    MiddlePanel = NewPanel(this, "MiddlePanel", false);
    // The edit is not hidden by itself. It stays out of sight only because MiddlePanel is hidden,
    // and appears with that panel.
    NameEdit = new QPlainTextEdit(MiddlePanel);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    NameEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NameEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus on instead of putting a tab character into the text.
    NameEdit->setTabChangesFocus(true);
    NameEdit->setFrameShape(QFrame::NoFrame);
    NameEdit->document()->setDocumentMargin(1);
    ComboBox = new QComboBox(MiddlePanel);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setEditable(true);
    // Text typed by the user stays in the edit field but is not added to the list of choices.
    ComboBox->setInsertPolicy(QComboBox::NoInsert);
    ComboBox->addItems({ QStringLiteral("0..1"), QStringLiteral("1"), QStringLiteral("0..*"),
        QStringLiteral("1..*"), QStringLiteral("*") });
    ComboBox->setFixedSize(ComboWidth, ButtonSize);
    ComboBox->hide();
    RightPanel = NewPanel(this, "RightPanel", true);
    RightButton1 = NewButton(RightPanel, "RightButton1");
    RightButton2 = NewButton(RightPanel, "RightButton2");
    RightButton3 = NewButton(RightPanel, "RightButton3");
    RightButton4 = NewButton(RightPanel, "RightButton4");

    QuickDialogPopup = new QMenu(this);
    QuickDialogPopup->setObjectName(QStringLiteral("QuickDialogPopup"));
    VisibilityGroup = NewGroup(QuickDialogPopup, "VisibilityGroup",
        { "VisibilityPublic", "VisibilityProtected", "VisibilityPrivate", "VisibilityPackage" }, true);
    ActionGroup = NewGroup(QuickDialogPopup, "ActionGroup",
        { "ActionCall", "ActionSend", "ActionCreate", "ActionDestroy", "ActionReturn" }, true);
    // Not exclusive, because Navigable is a switch of its own beside the three kinds.
    AssociationGroup = NewGroup(QuickDialogPopup, "AssociationGroup",
        { "Association", "Aggregation", "Composition", "Navigable" }, false);
    const QList<QAction*> association = AssociationGroup->actions();
    // The navigable item opens a group of its own below the three kinds.
    QuickDialogPopup->insertSeparator(association[3]);
    Navigable = association[3];
    Navigable->setCheckable(true);
    Navigable->setText(QStringLiteral("Navigable"));
    static const char* const visibility[] = { "Public", "Protected", "Private", "Package" };
    // Position i ties together the action, its text and its image: i = 2 is VisibilityPrivate,
    // "Private" and imPrivate.
    for (int i = 0; i < 4; ++i) {
        QAction* item = VisibilityGroup->actions()[i];
        item->setText(QLatin1String(visibility[i]));
        item->setToolTip(QLatin1String(visibility[i]));
        item->setIcon(Image(imPublic + i));
    }
    static const char* const actions[] = { "Call", "Send", "Create", "Destroy", "Return" };
    for (int i = 0; i < 5; ++i)
        ActionGroup->actions()[i]->setText(QLatin1String(actions[i]));
    static const char* const kinds[] = { "Association", "Aggregation", "Composition" };
    for (int i = 0; i < 3; ++i) {
        QAction* item = association[i];
        item->setText(QLatin1String(kinds[i]));
        item->setToolTip(QLatin1String(kinds[i]));
        item->setIcon(Image(imAssociation + i));
    }
    // All groups start hidden, so a dialog shows just the ones that suit its element.
    for (QActionGroup* group : { VisibilityGroup, ActionGroup, AssociationGroup })
        SetGroupVisible(group, false);
}

void TQuickDialogForm::SetGroupVisible(QActionGroup* group, bool visible)
{
    group->setVisible(visible);
}
