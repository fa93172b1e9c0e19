/*
 * Builds the main window in code and stands between its widgets and the callbacks through which
 * the application acts. A table row becomes an action, menus and bars show that action by name,
 * and a click on it comes back through ItemClicked, which picks the callback by the row's route.
 * The palette's state lives in a rule object; the buttons, and the action processor that receives
 * the editors' mouse events, are brought in line with it. Text that the program puts into the
 * combos is kept apart from the user's edits by relay flags. Saved settings are applied after
 * construction by LoadLayout and RestoreWindowPlacement, and SaveLayout gathers them again.
 */
#include "shell/main/main_form.h"

#include "diagrams/editor/diagram_editor.h"
#include "diagrams/editor/element_drag.h"
#include "diagrams/frames/diagram_map_form.h"
#include "diagrams/frames/working_area_frame.h"
#include "diagrams/handlers/action_processor.h"
#include "framework/views/view_limits.h"
#include "nls/compact_font_dialog.h"
#include "nls/messages/message_table.h"
#include "nls/nls_manager.h"
#include "nls/nls_startup.h"
#include "nls/save_dialog_ex.h"
#include "panels/common/shown_text.h"
#include "panels/explorer/browser_frame.h"
#include "panels/explorer/model_explorer.h"
#include "panels/explorer/model_explorer_panel.h"
#include "panels/info/information_frame.h"
#include "panels/inspector/inspector_frame.h"
#include "panels/quick_dialogs/quick_dialog_manager.h"
#include "panels/quick_dialogs/selector_picker.h"
#include "panels/selectors/element_list_form.h"
#include "panels/selectors/element_selector_form.h"
#include "platform/files/paths.h"
#include "platform/qt/controls/area_title_bar.h"
#include "platform/qt/controls/dx_bar.h"
#include "platform/qt/controls/dx_bar_group.h"
#include "platform/qt/controls/dx_bar_manager.h"
#include "platform/qt/controls/open_dialog.h"
#include "platform/qt/images/image_list.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/strings.h"
#include "platform/ui/message_port.h"
#include "shell/main/main_form_groups.h"
#include "shell/main/main_form_items.h"
#include "shell/main/main_form_settings.h"
#include "shell/main/modal_focus_keeper.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScreen>
#include <QSplitter>
#include <QStyleOptionToolButton>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <utility>

namespace {

// Reads the bytes as UTF-8, which the Korean captions need. The length is passed along because a
// string_view need not end in a zero byte.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The way back from Q: toStdString gives UTF-8, so a text survives the trip through both
// unchanged.
std::string S(const QString& text)
{
    return text.toStdString();
}

// The parent deletes the panel, so callers keep bare pointers. The name must be Latin-1, as it
// goes through QLatin1String.
QWidget* NewPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// Call it once per widget, since a widget holds a single layout. Later code gets this one back
// with layout(), and for the palette dock casts it to QVBoxLayout.
QVBoxLayout* TightColumn(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The availability groups that add-in entries join; the menu-state handler switches them.
constexpr const char* kItemGroupNames[] = { "AlwaysGroup", "ProjectOpenedGroup", "ModelSelectedGroup",
    "ViewSelectedGroup", "UnitSelectedGroup", "DiagramActivatedGroup" };

// A template because the open and save dialogs are separate types with the same setters. Name and
// extension are plain Latin-1, while title and filter may hold Korean and so go through Q.
template <class TDialog>
TDialog* NewFileDialog(
    QObject* owner, const char* name, const char* ext, const char* title, const char* filter)
{
    auto* dialog = new TDialog(owner);
    dialog->setObjectName(QLatin1String(name));
    dialog->SetDefaultExt(QLatin1String(ext));
    dialog->SetTitle(Q(title));
    dialog->SetFilter(Q(filter));
    return dialog;
}

// With collapsing off, a drag cannot snap a pane to nothing; a pane goes away by being hidden
// instead. The minimum size of 1 set on some panels is what still lets them be dragged very thin.
QSplitter* NewSplitter(Qt::Orientation orientation, QWidget* parent, const char* name)
{
    auto* splitter = new QSplitter(orientation, parent);
    splitter->setObjectName(QLatin1String(name));
    splitter->setHandleWidth(6);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

// Palette buttons read down the column: picture and caption at the left edge, not centred.
class TPaletteButtonStyle : public QProxyStyle {
public:
    // QWidget::setStyle does not take ownership, so the style is tied to an owner here. With no
    // base style given, QProxyStyle falls back to the application's own.
    explicit TPaletteButtonStyle(QObject* owner) { setParent(owner); }

    // Takes over just the label of a tool button that shows its text beside the icon; frame, hover
    // and every other element stay with the base style.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        // The cast gives null for an option of another kind, so the pointer is tested before its
        // fields are read.
        if (element != CE_ToolButtonLabel || !button
            || button->toolButtonStyle != Qt::ToolButtonTextBesideIcon) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // For a button 100 wide the area runs from x 4 to 97. A 16 pixel icon then sits at x 4 and
        // the text begins at 4 + 16 + 4 = 24.
        const QRect area = button->rect.adjusted(4, 0, -2, 0);
        const QIcon::Mode mode = (button->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        // Asked for at the device's pixel ratio, so on a 2x screen a 16 pixel icon may come as 32
        // real pixels and stay sharp when drawn into the 16 pixel rectangle.
        const QPixmap picture
            = button->icon.pixmap(button->iconSize, painter->device()->devicePixelRatio(), mode);
        const QRect pictureRect(area.left(), area.center().y() - button->iconSize.height() / 2,
            button->iconSize.width(), button->iconSize.height());
        painter->drawPixmap(pictureRect, picture);
        const QRect textRect = area.adjusted(button->iconSize.width() + 4, 0, 0, 0);
        // TextHideMnemonic drops the ampersand of a caption and draws no underline for it.
        drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic,
            button->palette, button->state & State_Enabled, button->text, QPalette::ButtonText);
    }

    // Gives tool buttons the same least width of 73 as the palette's dock: a base width of 60
    // becomes 73, while one of 90 stays 90.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_ToolButton) {
            result.setWidth(std::max(result.width(), 73));
        }
        return result;
    }
};

// Qt returns the application name here as long as no display name is set. The title therefore
// changes once the constructor has set the name from the message table.
std::string ApplicationTitle()
{
    return S(QGuiApplication::applicationDisplayName());
}

// The alpha of the Qt colour is lost on the way, so a colour that went through settings comes back
// opaque.
TColor ToColorValue(const QColor& color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

// Red is the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255, the reverse of the order
// in an HTML colour.
QColor FromColorValue(TColor value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

// Leaves the form built, localised and wired, but not shown and still in its design arrangement.
// Callbacks may be assigned afterwards, since they are tested at the moment they would fire.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    resize(TMainWindowSettings::DesignWidth, TMainWindowSettings::DesignHeight);
    // Centres the design size on the free part of the screen. For a window of 1000 by 700 on a
    // free area of 1920 by 1080 the corner comes to (460, 190). Without a screen the position is
    // left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // The palette's tools and the select tool of every diagram editor; a finished creation
    // runs the tool rule before it is asked for.
    FActionProcessor = std::make_unique<PActionProcessor>();
    FActionProcessor->SetActiveHandler(TPaletteToolRule::SelectHandler);
    FActionProcessor->OnCreateElement
        = [this](const std::string& kind, int32_t argument, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
              HandleToolFinished();
              if (OnCreateElementRequest) {
                  OnCreateElementRequest(kind, argument, x1, y1, x2, y2);
              }
          };
    FActionProcessor->OnToolFinished = [this](PActionProcessor&) { HandleToolFinished(); };
    FBarManager = new TdxBarManager(this);
    FBarManager->setObjectName(QStringLiteral("BarManager"));
    new TModalFocusKeeper(this);

    // The order matters, because later steps look up by name what earlier ones made. Containers
    // need the items, bars need the submenus already attached to their actions, groups need the
    // items, and ConnectWorkingArea needs the popup menus. Run too early, a lookup gives null.
    BuildLayout();
    BuildDialogs();
    BuildItems();
    BuildContainers();
    BuildBars();
    BuildItemGroups();
    FQuickDialogManager = std::make_unique<PQuickDialogManager>(this);
    // Message dialogs pick their targets with the inspector's element list and selector.
    FQuickDialogPicker
        = std::make_unique<TSelectorPicker>(*FInspector->GetElementSelector(), *FInspector->GetElementList());
    // The manager is handed a bare pointer, so FQuickDialogPicker has to outlive it; the
    // destructor drops the manager first.
    FQuickDialogManager->SetPicker(FQuickDialogPicker.get());

    ConnectWorkingArea();
    connect(qApp, &QApplication::focusChanged, this, &TMainForm::TrackFocus);
    // Keys are seen before the controls see them, so Esc anywhere releases the palette lock.
    qApp->installEventFilter(this);

    SetProjectCaption({});
    FRecentFiles.SetMaximum(5);

    // The form's texts from its language file; the font dialog from its own.
    LocalizeForm(this, "NLS\\MAINFRM.LNG", { &TCompactFontDialog::staticMetaObject });
    LocalizeForm(FFontDialog, "NLS\\FONTDLG.LNG");
    // As the application's name: Qt appends a display name to every window title, which would
    // show the title twice in this window's caption.
    QCoreApplication::setApplicationName(Q(MessageText(TMessageKey::TXT_APPLICATION_TITLE)));
    // Repeated because ApplicationTitle now reads the localised name, which was not yet set at the
    // first call.
    SetProjectCaption({});
}

TMainForm::~TMainForm()
{
    // Focus moves while the widgets are torn down; this part of the form is gone by then.
    disconnect(qApp, nullptr, this, nullptr);
    // Taken off while the object is still whole, so that no late event runs eventFilter on members
    // already destroyed.
    qApp->removeEventFilter(this);
    // Its dialogs close with it, before the widgets they are placed over.
    FQuickDialogManager.reset();
}

// The left splitter divides the window into a left column, browser above inspector, and a right
// area. The bottom splitter divides the right area into the palette with the working area above
// and the information panel below. Hiding one of these dock panels gives its space to its
// neighbour.
void TMainForm::BuildLayout()
{
    FClientPanel = NewPanel(this, "ClientPanel");
    setCentralWidget(FClientPanel);
    TightColumn(FClientPanel);

    FLeftSplitter = NewSplitter(Qt::Horizontal, FClientPanel, "LeftSplitter");
    FClientPanel->layout()->addWidget(FLeftSplitter);

    FLeftDockPanel = NewPanel(FLeftSplitter, "LeftDockPanel");
    FLeftDockPanel->setMinimumWidth(1);
    FBrowserInspectorSplitter = NewSplitter(Qt::Vertical, FLeftDockPanel, "BrowserInspectorSplitter");
    TightColumn(FLeftDockPanel)->addWidget(FBrowserInspectorSplitter);
    FBrowserDockPanel = NewPanel(FBrowserInspectorSplitter, "BrowserDockPanel");
    FInspectorDockPanel = NewPanel(FBrowserInspectorSplitter, "InspectorDockPanel");
    FBrowserInspectorSplitter->addWidget(FBrowserDockPanel);
    FBrowserInspectorSplitter->addWidget(FInspectorDockPanel);
    // Stretch 0 and 1 mean that the browser keeps its height when the window grows and the
    // inspector takes the difference.
    FBrowserInspectorSplitter->setStretchFactor(0, 0);
    FBrowserInspectorSplitter->setStretchFactor(1, 1);

    FRightAreaPanel = NewPanel(FLeftSplitter, "RightAreaPanel");
    FRightAreaPanel->setMinimumWidth(1);
    // The order of these calls fixes the indexes, 0 for the left column and 1 for the right area.
    // The stretch factors and each setSizes list on this splitter rely on it.
    FLeftSplitter->addWidget(FLeftDockPanel);
    FLeftSplitter->addWidget(FRightAreaPanel);
    FLeftSplitter->setStretchFactor(0, 0);
    FLeftSplitter->setStretchFactor(1, 1);

    FBottomSplitter = NewSplitter(Qt::Vertical, FRightAreaPanel, "BottomSplitter");
    TightColumn(FRightAreaPanel)->addWidget(FBottomSplitter);
    FWorkingAreaPanel = NewPanel(FBottomSplitter, "WorkingAreaPanel");
    auto* working = new QHBoxLayout(FWorkingAreaPanel);
    working->setContentsMargins(0, 0, 0, 0);
    working->setSpacing(0);
    FPaletteBarDockControl = NewPanel(FWorkingAreaPanel, "PaletteBarDockControl");
    FPaletteBarDockControl->setMinimumWidth(73);
    TightColumn(FPaletteBarDockControl);
    working->addWidget(FPaletteBarDockControl);
    // Docking place of the working area of diagram editors.
    FWorkingArea = new TWorkingAreaFrame(FWorkingAreaPanel);
    FWorkingArea->setObjectName(QStringLiteral("WorkingAreaFrame"));
    // The factor of 1 gives the working area the width that the palette dock leaves over.
    working->addWidget(FWorkingArea, 1);
    FBottomDockPanel = NewPanel(FBottomSplitter, "BottomDockPanel");
    FBottomDockPanel->setMinimumHeight(1);
    FBottomSplitter->addWidget(FWorkingAreaPanel);
    FBottomSplitter->addWidget(FBottomDockPanel);
    FBottomSplitter->setStretchFactor(0, 1);
    FBottomSplitter->setStretchFactor(1, 0);

    // Takes a pointer to the member and not the callback itself. The callbacks are still empty at
    // this point, so a copy would stay empty; reading the member at the click finds whatever has
    // been assigned by then.
    auto relay = [this](TAreaTitleBar* titleBar, TNotifyEvent TMainForm::*slot) {
        connect(titleBar, &TAreaTitleBar::CloseClicked, this, [this, slot] {
            if (this->*slot) {
                (this->*slot)(*this);
            }
        });
    };
    // The browser, inspector and information frames bring their own title bars and page
    // controls ("BrowserPageControl", "InspectorPageControl", "InformationPageControl", where
    // add-ins put their tabs).
    FBrowser = new TBrowserFrame(FBrowserDockPanel);
    TightColumn(FBrowserDockPanel)->addWidget(FBrowser);
    // Borrowed from the browser frame, as are the title bars from their frames; the form keeps
    // pointers to them for its own wiring.
    FModelExplorer = FBrowser->GetModelExplorer();
    FBrowserTitleBar = FBrowser->GetTitleBar();
    relay(FBrowserTitleBar, &TMainForm::OnBrowserTitleBarClose);
    FInspector = new TInspectorFrame(FInspectorDockPanel);
    TightColumn(FInspectorDockPanel)->addWidget(FInspector);
    FInspectorTitleBar = FInspector->GetTitleBar();
    relay(FInspectorTitleBar, &TMainForm::OnInspectorTitleBarClose);
    FInformation = new TInformationFrame(FBottomDockPanel);
    TightColumn(FBottomDockPanel)->addWidget(FInformation);
    FInformationTitleBar = FInformation->GetTitleBar();
    relay(FInformationTitleBar, &TMainForm::OnInformationTitleBarClose);

    // Default settings carry the design sizes, so the first layout and a run without saved
    // settings look alike. The numbers are requests, which the splitters fit to the space they
    // really have.
    const TMainWindowSettings design;
    FLeftSplitter->setSizes({ design.LeftAreaWidth, design.DesignWidth - design.LeftAreaWidth });
    FBrowserInspectorSplitter->setSizes({ design.BrowserHeight, design.BrowserHeight });
    FBottomSplitter->setSizes({ design.DesignHeight, design.BottomAreaHeight });
}

// The dialogs are made once, as children of the form, and reused for its lifetime.
void TMainForm::BuildDialogs()
{
    auto open = [this](const char* name, const char* ext, const char* title, const char* filter) {
        return NewFileDialog<TOpenDialog>(this, name, ext, title, filter);
    };
    auto save = [this](const char* name, const char* ext, const char* title, const char* filter) {
        return NewFileDialog<TSaveDialogEx>(this, name, ext, title, filter);
    };
    // A filter is a row of caption and pattern pairs divided by bars, so an entry has to be added
    // or removed as a whole pair. The extension is given without its dot.
    FOpenDialog
        = open("OpenDialog", "mvj", "열기", "Tulvo Morvane 프로젝트 파일(*.mvj)|*.mvj|모든 파일(*.*)|*.*");
    FSaveDialog = save("SaveDialog", "mvj", "다른 이름으로 저장", "Tulvo Morvane 프로젝트 파일(*.mvj)|*.mvj");
    FSaveUnitDialog = save("SaveUnitDialog", "mvu", "유닛 저장", "Tulvo Morvane 유닛 파일(*.mvu)|*.mvu");
    FOpenUnitDialog = open("OpenUnitDialog", "mvu", "유닛 불러오기", "Tulvo Morvane 유닛 파일(*.mvu)|*.mvu");
    FSaveModelFragmentDialog = save(
        "SaveModelFragmentDialog", "mvf", "모델 조각 저장", "Tulvo Morvane 모델 조각 파일(*.mvf)|*.mvf");
    FImportModelFragmentDialog = open(
        "ImportModelFragmentDialog", "mvf", "모델 조각 열기", "Tulvo Morvane 모델 조각 파일(*.mvf)|*.mvf");
    // The first pair matches the default extension jpg; keep the two together when the list
    // changes.
    FExportDiagramDialog = save("ExportDiagramDialog", "jpg", "다이어그램을 이미지로 저장",
        "JPEG 이미지 파일 (*.jpg)|*.jpg|JPEG 이미지 파일 (*.jpeg)|*.jpeg|비트맵 파일 (*.bmp)|*.bmp|"
        "확장 메타파일 (*.emf)|*.emf|메타파일 (*.wmf)|*.wmf");
    FFontDialog = new TCompactFontDialog(this);
    FFontDialog->setObjectName(QStringLiteral("FontDialog"));
    FFontDialog->SetMinFontSize(0);
    FFontDialog->SetMaxFontSize(0);
    // The dialog's texts in the program's language, in the order of its text properties.
    const char* fontTexts[]
        = { "AaBb123한글", "검정", "적갈색", "녹색", "올리브", "짙은 파랑", "자주", "진한 청록", "회색",
              "은색", "빨강", "라임", "노랑", "파랑", "밝은 자홍", "하늘색", "흰색", "없음", "(다른색).." };
    const auto& fontTextNames = TCompactFontDialog::TextPropertyNames();
    // Runs over the dialog's names, so fontTexts must have a text for each one at the same
    // position. A property added to the dialog needs its text here. The language file is applied
    // to the same dialog later, by the constructor.
    for (size_t i = 0; i < fontTextNames.size(); ++i) {
        FFontDialog->setProperty(fontTextNames[i], QString::fromUtf8(fontTexts[i]));
    }
}

// Makes one action per table row and files it under the row's name, which is how menus, bars,
// groups and the rest of the form find it.
void TMainForm::BuildItems()
{
    // Exclusive, so checking one tool unchecks the others. The lock button is left out of the
    // group because it can be down together with a tool.
    auto* paletteGroup = new QActionGroup(this);
    paletteGroup->setExclusive(true);
    for (const TMainFormItem& row : MainFormItems()) {
        QAction* action = nullptr;
        if (row.Kind == TItemKind::Combo) {
            // A combo needs a widget action to sit in a bar. Its default widget exists once, so it
            // can be shown in one container at a time.
            auto* widgetAction = new QWidgetAction(this);
            widgetAction->setDefaultWidget(BuildCombo(row));
            action = widgetAction;
        } else {
            action = new QAction(Q(row.Caption), this);
        }
        action->setObjectName(QLatin1String(row.Name));
        // emplace keeps the first action of a name. A second row with that name would make an
        // action that no lookup finds, so names in the table must be unique.
        FItems.emplace(row.Name, action);
        if (row.Kind == TItemKind::Submenu || row.Kind == TItemKind::RecentFiles) {
            if (row.Kind == TItemKind::RecentFiles) {
                // A hidden marker: RebuildRecentFileMenu inserts the file entries in front of it.
                action->setVisible(false);
            }
            if (row.Kind == TItemKind::Submenu) {
                action->setIcon(CommandIcon(row.Name));
            }
            // Submenus and the marker carry no command, so they get no hint, no shortcut and no
            // connection to ItemClicked.
            continue;
        }
        action->setToolTip(Q(HintOfCaption(row.Caption)));
        action->setStatusTip(action->toolTip());
        // An item without a shortcut has an empty string here, not a null pointer, since the first
        // character is read.
        if (*row.ShortCut) {
            action->setShortcut(QKeySequence(QLatin1String(row.ShortCut)));
            // The shortcut works whichever menu shows the item, also while that menu is hidden.
            addAction(action);
        }
        switch (row.Kind) {
        case TItemKind::Check:
            action->setCheckable(true);
            action->setIcon(CommandIcon(row.Name));
            break;
        case TItemKind::PaletteTool:
            action->setCheckable(true);
            paletteGroup->addAction(action);
            // Number depends on the kind of row: an image index for the palette, a percentage for
            // zoom items, a bar index for toolbar items.
            action->setIcon(SharedImageList().GetIcon(row.Number));
            break;
        case TItemKind::PaletteLock:
            action->setCheckable(true);
            action->setIcon(SharedImageList().GetIcon(row.Number));
            break;
        default:
            action->setIcon(CommandIcon(row.Name));
            break;
        }
        // The row is captured by reference, so the table behind MainFormItems() has to stay in
        // place as long as the form lives. The signal is triggered and not toggled: setChecked
        // does not send it, so marks set by the program do not come back as clicks.
        connect(action, &QAction::triggered, this, [this, &row, action] { ItemClicked(row, action); });
    }
    // Brings the marks in line with the form as BuildLayout leaves it: select tool active and the
    // three panels shown.
    Item("SelectHandlerButton")->setChecked(true);
    Item("ViewBrowser")->setChecked(true);
    Item("ViewInspector")->setChecked(true);
    Item("ViewInformation")->setChecked(true);
}

// Tells the combos apart by name: font name and zoom are recognised, and a combo of another name
// is built as the font size list. A further combo in the table would need its own branch.
QWidget* TMainForm::BuildCombo(const TMainFormItem& row)
{
    const std::string_view name = row.Name;
    QComboBox* combo = nullptr;
    if (name == "FormatFontNameCombo") {
        combo = FFontNameCombo = new QFontComboBox(this);
        combo->setMinimumWidth(140);
        combo->setEditable(true);
        // What the user types is a request and must not grow the list. The same holds for the
        // other two combos.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // QFontComboBox starts with a font already chosen; clearing the text shows none until
        // SetFontNameText is called.
        combo->setEditText({});
        connect(combo, &QComboBox::textActivated, this, &TMainForm::FontNameEdited);
    } else {
        combo = new QComboBox(this);
        const bool zoom = name == "ViewZoomCombo";
        for (const char* text : zoom ? ZoomComboItems() : FontSizeComboItems()) {
            combo->addItem(QLatin1String(text));
        }
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumContentsLength(zoom ? 5 : 3);
        if (zoom) {
            FZoomCombo = combo;
            combo->setCurrentText(QStringLiteral("100%"));
            connect(combo, &QComboBox::textActivated, this, &TMainForm::ZoomEdited);
        } else {
            FFontSizeCombo = combo;
            combo->setCurrentText({});
            connect(combo, &QComboBox::textActivated, this, &TMainForm::FontSizeEdited);
        }
    }
    combo->setToolTip(Q(row.Caption));
    return combo;
}

// Works in two passes, first creating the menus and then filling them, because a container may
// list a submenu whose own row comes later.
void TMainForm::BuildContainers()
{
    // The menus first, so that every submenu exists before a container shows it.
    for (const TMainFormItem& row : MainFormItems()) {
        if (row.Kind == TItemKind::Submenu || row.Kind == TItemKind::DropDown) {
            auto* menu = new QMenu(this);
            menu->setTitle(Q(row.Caption));
            FMenus.emplace(row.Name, menu);
            Item(row.Name)->setMenu(menu);
        }
    }
    // The drop-down of FileCreate is a popup menu of its own name.
    FMenus.erase("FileCreate");
    for (const TItemContainer& container : MainFormContainers()) {
        QMenu* menu = Menu(container.Name);
        // Names ending in PopupMenu get a menu of their own here; other names find the submenu
        // made above. The containers of the bars and of the main menu find none and are skipped,
        // as BuildBars fills those.
        const bool popup = std::string_view(container.Name).ends_with("PopupMenu");
        if (popup) {
            menu = new QMenu(this);
            menu->setObjectName(QLatin1String(container.Name));
            FMenus.emplace(container.Name, menu);
        }
        if (menu) {
            FillContainer(menu, container.Items);
        }
    }
    // Replaces the drop-down that the first pass gave this action, so its arrow opens the popup
    // menu filled from the container table.
    Item("FileCreate")->setMenu(Menu("FileCreatePopupMenu"));
    RebuildRecentFileMenu();
}

// The list is item names divided by spaces, with a bar for a separator: "A B | C" gives two
// actions, a separator and a third action. A name without an item is passed over silently. A menu
// bar is accepted too but gets no separators.
void TMainForm::FillContainer(QWidget* container, const char* items)
{
    for (const std::string& word : SplitString(items, ' ')) {
        if (word.empty()) {
            continue;
        }
        if (word == "|") {
            if (auto* menu = qobject_cast<QMenu*>(container)) {
                menu->addSeparator();
            } else if (auto* bar = qobject_cast<QToolBar*>(container)) {
                bar->addSeparator();
            }
            continue;
        }
        QAction* action = Item(word);
        if (!action) {
            continue;
        }
        container->addAction(action);
        auto* bar = qobject_cast<QToolBar*>(container);
        if (!bar || !action->menu()) {
            continue;
        }
        // In a toolbar a drop-down item keeps its own command on the button and opens the menu
        // from the arrow. A plain submenu opens at once on a press anywhere on the button.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            const TMainFormItem* row = FindMainFormItem(word);
            button->setPopupMode(row && row->Kind == TItemKind::DropDown ? QToolButton::MenuButtonPopup
                                                                         : QToolButton::InstantPopup);
        }
    }
}

// The bars are addressed by the bi constants, so the rows of MainFormBars() must stand in the
// order of those constants.
void TMainForm::BuildBars()
{
    std::vector<TdxBar*> bars;
    for (const TBarRow& row : MainFormBars()) {
        TdxBar* bar = FBarManager->AddBar(Q(row.Caption));
        bar->setObjectName(Q(row.Name));
        bar->setMovable(false);
        bar->setIconSize(QSize(16, 16));
        bars.push_back(bar);
    }
    // The menu bar lives in bar 0, a row of its own.
    FMainMenuBar = new QMenuBar(bars[biMainMenu]);
    // The result of FindItemContainer is used unchecked here and below: the main menu and the
    // listed bars must have their row in the container table.
    FillContainer(FMainMenuBar, FindItemContainer("Main Menu")->Items);
    bars[biMainMenu]->addWidget(FMainMenuBar);
    for (int index : { biStandard, biFormat, biView, biAlignment, biPalette }) {
        FillContainer(bars[static_cast<size_t>(index)],
            FindItemContainer(MainFormBars()[static_cast<size_t>(index)].Container)->Items);
    }
    // Rows: the menu; standard and view; format and alignment.
    for (TdxBar* bar : bars) {
        // Takes the bars out of the window's layout so that the rows can be put together in the
        // wanted order.
        removeToolBar(bar);
    }
    addToolBar(Qt::TopToolBarArea, bars[biMainMenu]);
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, bars[biStandard]);
    addToolBar(Qt::TopToolBarArea, bars[biView]);
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, bars[biFormat]);
    addToolBar(Qt::TopToolBarArea, bars[biAlignment]);
    // removeToolBar has also hidden the bars, and adding them back does not show them.
    for (int index : { biMainMenu, biStandard, biView, biFormat, biAlignment }) {
        bars[static_cast<size_t>(index)]->setVisible(true);
    }
    addToolBar(Qt::BottomToolBarArea, bars[biStatus]);
    bars[biStatus]->setVisible(true);
    BuildStatusBar(bars[biStatus]);

    // The palette: one column in its dock beside the working area.
    TdxBar* palette = bars[biPalette];
    // Moves the palette out of the window's toolbar areas into its dock. A new parent hides a
    // widget, hence the setVisible after it has been laid out.
    palette->setParent(FPaletteBarDockControl);
    palette->setOrientation(Qt::Vertical);
    palette->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* buttonStyle = new TPaletteButtonStyle(palette);
    std::vector<QWidget*> buttons;
    int widest = 0;
    for (QAction* action : palette->actions()) {
        if (QWidget* button = palette->widgetForAction(action); button && !action->isSeparator()) {
            // The style is set before the size is asked for, because the hint then includes its
            // least width.
            button->setStyle(buttonStyle);
            widest = std::max(widest, button->sizeHint().width());
            buttons.push_back(button);
        }
    }
    // One column of equal buttons: the bar does not stretch them itself.
    for (QWidget* button : buttons) {
        // Widths of 73, 81 and 95 all become 95, the widest.
        button->setFixedWidth(widest);
    }
    FPaletteBarDockControl->layout()->addWidget(palette);
    // The cast relies on TightColumn having given the dock a QVBoxLayout. The stretch below keeps
    // the palette at the top of the dock.
    static_cast<QVBoxLayout*>(FPaletteBarDockControl->layout())->addStretch(1);
    palette->setVisible(true);

    for (int index : { biStandard, biFormat, biView, biAlignment }) {
        TdxBar* bar = bars[static_cast<size_t>(index)];
        for (const TMainFormItem& row : MainFormItems()) {
            if (row.Route == TItemRoute::Toolbar && row.Number == index) {
                QAction* item = Item(row.Name);
                // The mark in the menu follows the bar even when it is shown or hidden in another
                // way, such as by restoreState. No loop arises, as setChecked sends no triggered
                // and so does not reach ItemClicked.
                connect(bar, &QToolBar::visibilityChanged, item, &QAction::setChecked);
                item->setChecked(true);
            }
        }
    }
}

// The modified mark and the progress have fixed widths, and the info label expands over the rest.
// The progress range of 0 to 100 is the one SetStatus clamps to.
void TMainForm::BuildStatusBar(TdxBar* bar)
{
    FModifiedInfo = new QLabel(bar);
    FModifiedInfo->setObjectName(QStringLiteral("StatusBarModifiedInfo"));
    FModifiedInfo->setFixedWidth(70);
    FModifiedInfo->setFrameShape(QFrame::StyledPanel);
    FProgress = new QProgressBar(bar);
    FProgress->setObjectName(QStringLiteral("StatusBarProgress"));
    FProgress->setFixedWidth(100);
    FProgress->setTextVisible(false);
    FProgress->setRange(0, 100);
    FProgress->setValue(0);
    FProgress->setMaximumHeight(16);
    FInfo = new QLabel(bar);
    FInfo->setObjectName(QStringLiteral("StatusBarInfo"));
    FInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FInfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    FInfo->setFrameShape(QFrame::StyledPanel);
    bar->addWidget(FModifiedInfo);
    bar->addWidget(FProgress);
    bar->addWidget(FInfo);
}

// Each group is created even if the form has no items for it, so a lookup of these names finds a
// group for entries that join later.
void TMainForm::BuildItemGroups()
{
    for (const char* name : kItemGroupNames) {
        auto* group = new TdxBarGroup(this);
        group->setObjectName(QLatin1String(name));
        FItemGroups.emplace(name, group);
        // The form's own items; add-in entries join them later.
        for (const std::string& item : ItemGroupItems(name)) {
            if (QAction* action = Item(item)) {
                group->Add(action);
            }
        }
    }
}

// Gives null for an unknown name and adds nothing to the map, as operator[] would.
TdxBarGroup* TMainForm::ItemGroup(const std::string& name) const
{
    auto found = FItemGroups.find(name);
    return found == FItemGroups.end() ? nullptr : found->second;
}

// The groups come in the order of the map, not in that of kItemGroupNames.
std::vector<TdxBarGroup*> TMainForm::ItemGroups() const
{
    std::vector<TdxBarGroup*> groups;
    for (const auto& [name, group] : FItemGroups) {
        groups.push_back(group);
    }
    return groups;
}

// Searches the panel's dock by object name at each call, so the names must match those the frames
// give their tab widgets. The result is null for apNone, for the working area and when no such tab
// widget is found.
QTabWidget* TMainForm::PanelPageControl(int panel) const
{
    const struct {
        int Panel;
        QWidget* Dock;
        const char* Name;
    } places[] = { { apBrowser, FBrowserDockPanel, "BrowserPageControl" },
        { apInspector, FInspectorDockPanel, "InspectorPageControl" },
        { apInformation, FBottomDockPanel, "InformationPageControl" } };
    for (const auto& place : places) {
        if (place.Panel == panel) {
            return place.Dock->findChild<QTabWidget*>(QLatin1String(place.Name));
        }
    }
    return nullptr;
}

// Null for an unknown name. Much of the form uses the result unchecked, so an item name written
// out in this code must keep its row in the table.
QAction* TMainForm::Item(const std::string& name) const
{
    auto found = FItems.find(name);
    return found == FItems.end() ? nullptr : found->second;
}

// Submenus and popup menus share this map. FileCreate is not in it: its menu is found as
// FileCreatePopupMenu.
QMenu* TMainForm::Menu(const std::string& name) const
{
    auto found = FMenus.find(name);
    return found == FMenus.end() ? nullptr : found->second;
}

TdxBar* TMainForm::GetBar(int index) const
{
    return FBarManager->Bar(index);
}

// OnBarItemClick is told first, whatever the item; then the route picks one receiver. An
// unassigned callback is skipped without a message.
void TMainForm::ItemClicked(const TMainFormItem& row, QAction* action)
{
    if (OnBarItemClick) {
        OnBarItemClick(*this);
    }
    auto fire = [action](const TItemEvent& event) {
        if (event) {
            event(action);
        }
    };
    // Qt flips a checkable action before it sends triggered, so isChecked() is already the state
    // the user wants.
    auto fireCheck = [action](const TCheckItemEvent& event) {
        if (event) {
            event(action, action->isChecked());
        }
    };
    switch (row.Route) {
    case TItemRoute::None:
        break;
    case TItemRoute::File:
        fire(OnFileMenuClick);
        break;
    case TItemRoute::Edit:
        fire(OnEditMenuClick);
        break;
    case TItemRoute::Format:
        fire(OnFormatMenuClick);
        break;
    case TItemRoute::FormatCheck:
        fireCheck(OnFormatCheckMenuClick);
        break;
    case TItemRoute::Model:
        fire(OnModelMenuClick);
        break;
    case TItemRoute::ModelAdd: {
        std::string kind;
        int argument = 0;
        // The kind and argument are worked out from the item's name. If the name stands for no
        // kind, nothing is asked for.
        if (ModelAddKindOf(row.Name, kind, argument) && OnModelAddMenuClick) {
            OnModelAddMenuClick(kind, argument);
        }
        break;
    }
    case TItemRoute::ModelAddDiagram:
        if (OnModelAddDiagramMenuClick) {
            OnModelAddDiagramMenuClick(ModelAddDiagramKindOf(row.Name));
        }
        break;
    case TItemRoute::View:
        fire(OnViewMenuClick);
        break;
    case TItemRoute::ViewCheck:
        fireCheck(OnViewCheckMenuClick);
        break;
    case TItemRoute::Zoom:
        if (OnZoomChange) {
            // The fixed zoom items use the same callback as the zoom combo, with the percentage
            // taken from the table.
            OnZoomChange(*this, row.Number);
        }
        break;
    case TItemRoute::Toolbar:
        // Handled in the form itself: the bar is shown or hidden directly and no callback is told.
        GetBar(row.Number)->setVisible(action->isChecked());
        break;
    case TItemRoute::Tools:
        fire(OnToolsMenuClick);
        break;
    case TItemRoute::Help:
        fire(OnHelpMenuClick);
        break;
    case TItemRoute::Attachment:
        fire(OnAttachmentButtonClick);
        break;
    case TItemRoute::Messages:
        fire(OnMessagesButtonClick);
        break;
    case TItemRoute::Palette:
        PaletteClicked(row);
        break;
    }
}

// Lets the palette rule decide what a click means, then rewrites the buttons from it and tells
// about the tool only if it changed.
void TMainForm::PaletteClicked(const TMainFormItem& row)
{
    if (FSyncingPalette) {
        return;
    }
    // A copy, since the click may change the handler it is compared with.
    const std::string before = FPaletteRule.GetActiveHandler();
    if (row.Kind == TItemKind::PaletteLock) {
        FPaletteRule.ClickLock();
    } else {
        FPaletteRule.ClickTool(PaletteHandlerName(row.Name));
    }
    // Done even when the tool stays the same: Qt has already flipped the clicked button, and the
    // rule may not agree with that.
    SyncPaletteButtons();
    if (before != FPaletteRule.GetActiveHandler()) {
        ActiveHandlerChanged();
    }
}

// The rule holds the state and the buttons only show it. The flag is up while the marks change, so
// that PaletteClicked ignores whatever this may set off.
void TMainForm::SyncPaletteButtons()
{
    FSyncingPalette = true;
    for (const TMainFormItem& row : MainFormItems()) {
        if (row.Kind == TItemKind::PaletteTool) {
            Item(row.Name)->setChecked(PaletteHandlerName(row.Name) == FPaletteRule.GetActiveHandler());
        }
    }
    Item("LockHandlerButton")->setChecked(FPaletteRule.IsLocked());
    FSyncingPalette = false;
}

// The controller calls this when a diagram opens or another editor comes to the front. The old
// handler is compared before Reset, which would wipe out the difference, and listeners hear of it
// only if another tool was active.
void TMainForm::ResetToSelectTool()
{
    const bool changed = FPaletteRule.GetActiveHandler() != TPaletteToolRule::SelectHandler;
    FPaletteRule.Reset();
    SyncPaletteButtons();
    if (changed) {
        ActiveHandlerChanged();
    }
}

// Reached from a finished creation and from the processor's OnToolFinished. The buttons and
// listeners are touched only when the rule answers true.
void TMainForm::HandleToolFinished()
{
    if (FPaletteRule.ToolFinished()) {
        SyncPaletteButtons();
        ActiveHandlerChanged();
    }
}

// Passes the working area's events on, either to the action processor or to the form's callbacks.
// The callbacks are tested at each event, so they can be assigned after this has run.
void TMainForm::ConnectWorkingArea()
{
    TWorkingAreaFrame& area = *FWorkingArea;
    area.SetImages(&SharedImageList());
    area.SetEditorPopupMenu(Menu("DiagramEditorPopupMenu"));
    area.SetTabPopupMenu(Menu("DiagramTabPopupMenu"));
    FDiagramMap = new TDiagramMapForm(this);
    FDiagramMap->setObjectName(QStringLiteral("DiagramMapForm"));
    area.SetDiagramMap(FDiagramMap);
    // The mouse goes to the palette's tool, on the canvas of the editor it happened in.
    area.OnEditorMouseDown
        = [this](PDiagramEditor& editor, TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
              FActionProcessor->MouseDown(editor, editor.GetCanvas(), button, shift, x, y);
          };
    area.OnEditorMouseMove = [this](PDiagramEditor& editor, TShiftState shift, int32_t x, int32_t y) {
        FActionProcessor->MouseMove(editor, editor.GetCanvas(), shift, x, y);
    };
    area.OnEditorMouseUp
        = [this](PDiagramEditor& editor, TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
              FActionProcessor->MouseUp(editor, editor.GetCanvas(), button, shift, x, y);
          };
    area.OnElementDragOver = [this](TWorkingAreaFrame&, const TElementDrag& drag, bool& accept) {
        // Refused until the listener says otherwise, so a drag with no listener is turned down.
        accept = false;
        if (OnDiagramDragOver) {
            // Only the model explorer offers elements to diagrams.
            const bool fromExplorer = FModelExplorer && drag.Source
                && (drag.Source == FModelExplorer
                    || FModelExplorer->isAncestorOf(qobject_cast<QWidget*>(drag.Source)));
            OnDiagramDragOver(fromExplorer, accept);
        }
    };
    area.OnElementDrop = [this](TWorkingAreaFrame&, int32_t x, int32_t y) {
        if (OnDiagramDragDrop) {
            OnDiagramDragDrop(x, y);
        }
    };
    // The diagram itself is not passed on; a listener asks the working area about it, as the
    // controller does with its count of open diagrams.
    area.OnDiagramOpened = [this](TWorkingAreaFrame&, PDiagram*) {
        if (OnDiagramOpened) {
            OnDiagramOpened(*this);
        }
    };
    // The area announces this while the editor is still there, although the form's callback is
    // named as if it had gone. A listener therefore still counts the diagram: a count of 1 means
    // that the last one is closing.
    area.OnDiagramClosing = [this](TWorkingAreaFrame&, PDiagram*) {
        if (OnDiagramClosed) {
            OnDiagramClosed(*this);
        }
    };
    area.OnActiveEditorChanged = [this](TWorkingAreaFrame&) {
        if (OnActiveEditorChanged) {
            OnActiveEditorChanged(*this);
        }
    };
}

void TMainForm::ActiveHandlerChanged()
{
    // The processor is switched first, so a listener told of the change finds the mouse already
    // going to the new tool.
    FActionProcessor->SetActiveHandler(FPaletteRule.GetActiveHandler());
    if (OnActiveHandlerChanged) {
        OnActiveHandlerChanged(*this, FPaletteRule.GetActiveHandler());
    }
}

// Gets both list choices and text confirmed with Enter. The flag is down while SetFontNameText
// writes, so the program's own text is not sent back as a change.
void TMainForm::FontNameEdited(const QString& text)
{
    if (FFontNameRelay && OnFontNameChange) {
        OnFontNameChange(*this, S(text));
    }
}

void TMainForm::FontSizeEdited(const QString& text)
{
    // An empty text asks for no size, so it is left without a message.
    if (text.isEmpty() || !FFontSizeRelay) {
        return;
    }
    int size = 0;
    // A size past what views take is as invalid as a word: it would reach no view.
    if (!TryStrToInt(Trim(S(text)), size) || size < MinViewFontSize || size > MaxViewFontSize) {
        ShowErrorBox(MessageText(TMessageKey::ERR_INVALID_VALUE));
        // Puts back the text the program last showed, not the user's last entry. S makes a copy
        // first, so SetFontSizeText can overwrite the field it came from.
        SetFontSizeText(S(FFontSizeShown));
        return;
    }
    if (OnFontSizeChange) {
        OnFontSizeChange(*this, size);
    }
}

void TMainForm::ZoomEdited(const QString& text)
{
    if (!FZoomRelay) {
        return;
    }
    // The percent sign is optional: "150%" and "150" both give 150. A text that is no whole number
    // brings the message and the zoom last shown.
    QString digits = text;
    digits.remove(QLatin1Char('%'));
    int percent = 0;
    if (!TryStrToInt(Trim(S(digits)), percent)) {
        ShowErrorBox(MessageText(TMessageKey::ERR_INVALID_VALUE));
        SetZoomText(S(FZoomShown));
        return;
    }
    if (OnZoomChange) {
        OnZoomChange(*this, percent);
    }
}

// Tells whether the user is in the middle of something. While the form is hidden only a visible
// modal window counts; once it is shown, an open popup, a nested event loop or a held mouse button
// counts as well.
bool TMainForm::IsUserActing() const
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!isVisible())
        return modal && modal->isVisible();
    // The main loop is the first level. A view held under the pointer may be deleted and freed
    // by a script's change before the button is let go.
    return modal || QApplication::activePopupWidget() || QThread::currentThread()->loopLevel() > 1
        || QGuiApplication::mouseButtons() != Qt::NoButton;
}

// The bare caption is kept apart from the window title. With a caption the title reads "Title -
// caption"; an empty one leaves just the application's title, without the dash.
void TMainForm::SetProjectCaption(const std::string& text)
{
    FProjectCaption = text;
    const std::string title = ApplicationTitle();
    setWindowTitle(Q(text.empty() ? title : title + " - " + text));
}

// Unlike size and zoom, no copy of the shown text is kept, as a font name is not refused and so
// need not be put back.
void TMainForm::SetFontNameText(const std::string& text)
{
    FFontNameRelay = false;
    FFontNameCombo->setEditText(Q(text));
    FFontNameRelay = true;
}

// The text is remembered as well as shown, because FontSizeEdited returns to it after an invalid
// entry.
void TMainForm::SetFontSizeText(const std::string& text)
{
    FFontSizeShown = Q(text);
    FFontSizeRelay = false;
    FFontSizeCombo->setEditText(FFontSizeShown);
    FFontSizeRelay = true;
}

// Remembered in the same way for ZoomEdited. The text is shown as given, so a percent sign has to
// come with it.
void TMainForm::SetZoomText(const std::string& text)
{
    FZoomShown = Q(text);
    FZoomRelay = false;
    FZoomCombo->setEditText(FZoomShown);
    FZoomRelay = true;
}

// Handles Enter in the three combos, for text that may match no list entry. The answer true makes
// the event filter swallow the key, so the same text is not handled a second time through
// textActivated.
bool TMainForm::ComboEntered(QObject* watched, QEvent* event)
{
    // The type is tested first: it makes the cast to QKeyEvent valid, and it is a cheap way out
    // for the flood of other events.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    // The keys reach the combo, which is its text's focus proxy; the text gets them from it.
    const auto entered = [watched](const QComboBox* combo) {
        return combo && (watched == combo || watched == combo->lineEdit());
    };
    if (entered(FFontNameCombo)) {
        FontNameEdited(FFontNameCombo->lineEdit()->text());
    } else if (entered(FFontSizeCombo)) {
        FontSizeEdited(FFontSizeCombo->lineEdit()->text());
    } else if (entered(FZoomCombo)) {
        ZoomEdited(FZoomCombo->lineEdit()->text());
    } else {
        return false;
    }
    return true;
}

// With both panels hidden the whole column goes and the right area takes its width.
void TMainForm::UpdateLeftArea()
{
    FLeftDockPanel->setVisible(FBrowserVisible || FInspectorVisible);
}

// Keeps flag, dock, column and menu mark together, so visibility should be changed through here
// and not on the dock. Setting the mark does not send the menu's callback.
void TMainForm::SetBrowserVisible(bool visible)
{
    if (visible == FBrowserVisible) {
        return;
    }
    FBrowserVisible = visible;
    FBrowserDockPanel->setVisible(visible);
    UpdateLeftArea();
    Item("ViewBrowser")->setChecked(visible);
}

void TMainForm::SetInspectorVisible(bool visible)
{
    if (visible == FInspectorVisible) {
        return;
    }
    if (!visible) {
        // Read before the inspector is hidden, since afterwards the browser fills the column and
        // its real height is lost.
        FRememberedBrowserHeight = FBrowserDockPanel->height();
    }
    FInspectorVisible = visible;
    FInspectorDockPanel->setVisible(visible);
    UpdateLeftArea();
    if (visible) {
        // The browser had the whole height meanwhile: it gets its earlier height back.
        const int total = FBrowserInspectorSplitter->height();
        // In a column of 600 with 200 remembered, the browser gets 200 and the inspector 400. If
        // the column has become shorter than the remembered height, the inspector is still asked
        // for at least 1.
        FBrowserInspectorSplitter->setSizes(
            { FRememberedBrowserHeight, std::max(1, total - FRememberedBrowserHeight) });
    }
    Item("ViewInspector")->setChecked(visible);
}

// The working area takes the height while the panel is hidden; the left column is not affected.
void TMainForm::SetInformationVisible(bool visible)
{
    if (visible == FInformationVisible) {
        return;
    }
    FInformationVisible = visible;
    FBottomDockPanel->setVisible(visible);
    Item("ViewInformation")->setChecked(visible);
}

void TMainForm::SetRecentFileCount(int count)
{
    if (FRecentFiles.SetMaximum(count)) {
        RebuildRecentFileMenu();
    }
}

// Nothing is rebuilt or told when the list does not take the name. The menu is rebuilt before the
// callback, so a listener finds the form already up to date.
void TMainForm::AddRecentFile(const std::string& fileName)
{
    if (!FRecentFiles.Add(fileName)) {
        return;
    }
    RebuildRecentFileMenu();
    if (OnRecentFileAdded) {
        OnRecentFileAdded(*this, fileName);
    }
}

// Tells no listener. The controller calls it when an entry was removed in the new project form,
// which knows of it already.
void TMainForm::RemoveRecentFile(const std::string& fileName)
{
    FRecentFiles.Remove(fileName);
    RebuildRecentFileMenu();
}

// Checked at the click, as the file may have gone since it was listed. A missing file is reported,
// but its entry stays in the list.
void TMainForm::OpenRecentFile(const std::string& fileName)
{
    if (!QFileInfo::exists(Q(fileName))) {
        ShowErrorBox(FormatMessageText(TMessageKey::ERR_FILE_NOT_FOUND, { fileName }));
        return;
    }
    if (OnOpenRecentFile) {
        OnOpenRecentFile(*this, fileName);
    }
}

void TMainForm::RebuildRecentFileMenu()
{
    QMenu* menu = Menu("FileRecentFiles");
    QAction* place = Item("FileRecentFilesMRU");
    // actions() returns a copy of the list, so entries can be removed from the menu during the
    // loop.
    for (QAction* action : menu->actions()) {
        if (action != place) {
            menu->removeAction(action);
            // Deleted later and not at once, because a rebuild can run while the clicked entry is
            // still sending its signal: opening a project may add it to the recent files.
            action->deleteLater();
        }
    }
    int number = 1;
    for (const std::string& file : FRecentFiles.GetFiles()) {
        // The first nine entries get their digit as access key, as in "&1 name"; from the tenth on
        // the number is plain, since one key cannot stand for two digits.
        const QString prefix
            = number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        auto* entry = new QAction(prefix + Q(file), menu);
        // The name is captured by value, as the list it comes from changes while the menu is in
        // use.
        connect(entry, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
        // Inserting before the marker keeps the order of the list, with the first file at the top.
        menu->insertAction(place, entry);
        ++number;
    }
}

// A position outside the range is brought to its edge: 130 shows as 100 and -5 as 0. The text is
// cut to the same limit as in SetStatusInfo.
void TMainForm::SetStatus(const std::string& text, int position)
{
    FInfo->setText(ShownText(text, kShownLineLimit).Text);
    FProgress->setValue(std::clamp(position, 0, 100));
}

void TMainForm::SetStatusInfo(const std::string& text)
{
    // The selected element's path: a label measures its whole text at each layout, seconds for a
    // name of a million characters.
    FInfo->setText(ShownText(text, kShownLineLimit).Text);
}

// Returns what the label shows, so a long text comes back as it was shortened for display.
std::string TMainForm::GetStatusText() const
{
    return S(FInfo->text());
}

void TMainForm::SetModifiedInfo(const std::string& text)
{
    FModifiedInfo->setText(Q(text));
}

PDiagramEditor* TMainForm::GetActiveEditor() const
{
    return FWorkingArea ? FWorkingArea->GetActiveEditor() : nullptr;
}

// Needs an active editor, as it is used without a test. Both methods that show quick dialogs check
// for one first.
TPoint TMainForm::PaintBoxOrigin() const
{
    // The paint box is the editor's scrolled content: its origin lies up and left of the
    // viewport by the scroll position.
    const PDiagramEditor* editor = GetActiveEditor();
    const TRect visible = editor->GetVisibleRect();
    const QPoint viewport = editor->viewport()->mapToGlobal(QPoint(0, 0));
    // With the viewport at (300, 200) on the screen and the content scrolled by (50, 120), the
    // origin is (250, 80). It may be negative or outside the window.
    return { viewport.x() - visible.Left, viewport.y() - visible.Top };
}

void TMainForm::ShowQuickDialogAt(PView* view, TPoint point, bool afterCreation)
{
    // The manager is gone once the destructor has started, and PaintBoxOrigin needs the editor, so
    // without either of them no dialog is shown.
    if (FQuickDialogManager && GetActiveEditor()) {
        FQuickDialogManager->ShowQuickDialogAt(view, PaintBoxOrigin(), point, afterCreation);
    }
}

void TMainForm::ShowQuickDialogFor(PView* view, PModel* model)
{
    if (FQuickDialogManager && GetActiveEditor()) {
        FQuickDialogManager->ShowQuickDialogFor(view, model, PaintBoxOrigin());
    }
}

// The reverse of SaveLayout, except for the window's own rectangle and state, which
// RestoreWindowPlacement applies. Each group of settings is read on its own, so one that cannot be
// read leaves its design values and does not stop the others.
void TMainForm::LoadLayout()
{
    TMainWindowSettings settings;
    if (TMainFormSettings::ReadMainWindow(settings)) {
        SetBrowserVisible(settings.BrowserVisible);
        SetInspectorVisible(settings.InspectorVisible);
        SetInformationVisible(settings.InformationVisible);
        // The right area is asked for what the left column leaves: with a window width of 1200 and
        // 250 saved, that is 950. The lower bound of 1 covers a window narrower than the saved
        // column.
        FLeftSplitter->setSizes({ settings.LeftAreaWidth, std::max(1, width() - settings.LeftAreaWidth) });
        FBrowserInspectorSplitter->setSizes({ settings.BrowserHeight, settings.BrowserHeight });
        // Has to follow the visibility calls above, as hiding the inspector has just remembered
        // the browser's present height in place of the saved one.
        FRememberedBrowserHeight = settings.BrowserHeight;
        FBottomSplitter->setSizes(
            { std::max(1, height() - settings.BottomAreaHeight), settings.BottomAreaHeight });
        const std::pair<int, int> pages[]
            = { { apBrowser, settings.BrowserActivePage }, { apInspector, settings.InspectorActivePage },
                  { apInformation, settings.InformationActivePage } };
        for (const auto& [panel, page] : pages) {
            // A page index the panel does not have (an add-in's tab gone since) leaves its first.
            if (QTabWidget* pageControl = PanelPageControl(panel);
                pageControl && page < pageControl->count()) {
                pageControl->setCurrentIndex(page);
            }
        }
    }
    if (FModelExplorer) {
        FModelExplorer->GetExplorer().LoadExplorerSettings(TMainFormSettings::BrowserWindowKey);
    }
    std::vector<std::string> files;
    if (TMainFormSettings::ReadRecentFiles(files)) {
        // Added from last to first, so the file saved first is added last and ends up as the
        // newest. Each one goes through AddRecentFile, so listeners hear of the saved files too.
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            AddRecentFile(*file);
        }
    }
    std::array<TColor, TMainFormSettings::CustomColorCount> colors {};
    if (TMainFormSettings::ReadCustomColors(colors)) {
        for (int n = 0; n < TMainFormSettings::CustomColorCount; ++n) {
            QColorDialog::setCustomColor(n, FromColorValue(colors[static_cast<size_t>(n)]));
        }
    }
    // restoreState finds the bars by object name, so the names given in BuildBars must stay the
    // same from one run to the next.
    const std::string bars = TMainFormSettings::ReadBars();
    if (!bars.empty()) {
        // Bytes that do not restore (damaged, another version) leave the design bars.
        restoreState(QByteArray(bars.data(), static_cast<qsizetype>(bars.size())));
    }
}

void TMainForm::SaveLayout()
{
    TMainWindowSettings settings;
    // Minimized is tested first, because a window minimized from its maximized state has both
    // flags.
    settings.WindowState = isMinimized() ? wsMinimized : (isMaximized() ? wsMaximized : wsNormal);
    // For a maximized or minimized window, the rectangle it would return to is saved, not the one
    // it has now.
    QRect normal = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    // An empty rectangle is of no use on the next start, so the design size takes its place.
    if (normal.isEmpty()) {
        normal = QRect(0, 0, TMainWindowSettings::DesignWidth, TMainWindowSettings::DesignHeight);
    }
    settings.Left = normal.left();
    settings.Top = normal.top();
    settings.Width = normal.width();
    settings.Height = normal.height();
    settings.BrowserVisible = FBrowserVisible;
    settings.InspectorVisible = FInspectorVisible;
    settings.InformationVisible = FInformationVisible;
    settings.LeftAreaWidth = FLeftDockPanel->width();
    // While the inspector is hidden the browser fills the column, so the height remembered from
    // before is the one worth saving.
    settings.BrowserHeight = FInspectorVisible ? FBrowserDockPanel->height() : FRememberedBrowserHeight;
    settings.BottomAreaHeight = FBottomDockPanel->height();
    for (const auto& [panel, page] : { std::pair { apBrowser, &settings.BrowserActivePage },
             std::pair { apInspector, &settings.InspectorActivePage },
             std::pair { apInformation, &settings.InformationActivePage } }) {
        // A tab widget without pages reports the index -1, which is stored as 0.
        if (const QTabWidget* pageControl = PanelPageControl(panel)) {
            *page = std::max(0, pageControl->currentIndex());
        }
    }
    TMainFormSettings::WriteMainWindow(settings);
    if (FModelExplorer) {
        FModelExplorer->GetExplorer().SaveExplorerSettings(TMainFormSettings::BrowserWindowKey);
    }
    TMainFormSettings::WriteRecentFiles(FRecentFiles.GetFiles());
    std::array<TColor, TMainFormSettings::CustomColorCount> colors {};
    for (int n = 0; n < TMainFormSettings::CustomColorCount; ++n) {
        colors[static_cast<size_t>(n)] = ToColorValue(QColorDialog::customColor(n));
    }
    TMainFormSettings::WriteCustomColors(colors);
    const QByteArray bars = saveState();
    // The state is binary and may hold zero bytes, so it is copied with its length and not as a C
    // string.
    TMainFormSettings::WriteBars(std::string(bars.constData(), static_cast<size_t>(bars.size())));
}

// Also shows the window. Without saved settings it opens maximized.
void TMainForm::RestoreWindowPlacement()
{
    TMainWindowSettings settings;
    if (!TMainFormSettings::ReadMainWindow(settings)) {
        showMaximized();
        return;
    }
    // Back to the normal state before the rectangle is set, so that this becomes the size a
    // maximized window returns to later.
    setWindowState(Qt::WindowNoState);
    if (settings.HasRectangle) {
        setGeometry(FittedOnScreen(QRect(settings.Left, settings.Top, settings.Width, settings.Height)));
    }
    switch (settings.WindowState) {
    case wsMaximized:
        showMaximized();
        break;
    case wsMinimized:
        showMinimized();
        break;
    default:
        showNormal();
        break;
    }
}

// Shrinks and moves a saved rectangle so that the window lies wholly on a screen, frame included.
// It works on its own copy and returns it unchanged when there is no screen or no room.
QRect TMainForm::FittedOnScreen(QRect rect) const
{
    // The centre decides the screen. If it lies on none, for instance because a monitor was
    // removed, the form's present screen is used, then the primary one.
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen) {
        screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    }
    if (!screen) {
        return rect;
    }
    // The frame as the window manager draws it now; none before the window is first shown.
    const QRect inner = geometry(), outer = frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QRect area = screen->availableGeometry().marginsRemoved(frame);
    if (area.isEmpty()) {
        return rect;
    }
    // The size comes first: std::clamp needs its lower bound not above the upper one, which holds
    // only when the rectangle fits. In an area of 1920 by 1040 at the origin, 2200 by 800 at
    // (-100, 900) becomes 1920 by 800 at (0, 240). The added 1 is there because QRect::right() is
    // the last pixel inside.
    rect.setSize(rect.size().boundedTo(area.size()));
    rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() + 1 - rect.width()));
    rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() + 1 - rect.height()));
    return rect;
}

// Turns the focused widget into a panel number. With no focus, or focus in a place outside these
// four areas such as a toolbar or a dialog, the number is apNone.
void TMainForm::TrackFocus(QWidget*, QWidget* now)
{
    int panel = apNone;
    if (now) {
        if (FBrowserDockPanel->isAncestorOf(now)) {
            panel = apBrowser;
        } else if (FInspectorDockPanel->isAncestorOf(now)) {
            panel = apInspector;
        } else if (FBottomDockPanel->isAncestorOf(now)) {
            // isAncestorOf is false for the widget itself, so focus on the working area frame is
            // tested separately in the next branch.
            panel = apInformation;
        } else if (FWorkingArea && (FWorkingArea == now || FWorkingArea->isAncestorOf(now))) {
            panel = apWorkingArea;
        }
    }
    SetActivePanel(panel);
}

// Focus moving within a panel tells nothing. Going to a dialog and back passes through apNone, so
// the return counts as entering the panel again.
void TMainForm::SetActivePanel(int panel)
{
    if (panel == FActivePanel) {
        return;
    }
    // Leaving a panel is silent; only entering one is told.
    FActivePanel = panel;
    if (panel != apNone && OnActiveFrameChanged) {
        OnActiveFrameChanged(*this, panel);
    }
}

// The callbacks run before the base class sees the event, and the event is passed on in either
// case. On the first activation OnFirstActivate comes before OnActivate.
bool TMainForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        FActive = true;
        if (FFirstActivation) {
            // Cleared first: the handler may open modal dialogs that activate the form again.
            FFirstActivation = false;
            if (OnFirstActivate) {
                OnFirstActivate(*this);
            }
        }
        if (OnActivate) {
            OnActivate(*this);
        }
        break;
    case QEvent::WindowDeactivate:
        FActive = false;
        if (OnDeactivate) {
            OnDeactivate(*this);
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

// Qt also sends this when a minimized window is restored, so OnShow can run more than once and
// should not be used for one-time work.
void TMainForm::showEvent(QShowEvent* event)
{
    FWasShown = true;
    FClosed = false;
    QMainWindow::showEvent(event);
    if (OnShow) {
        OnShow(*this);
    }
}

// OnCloseQuery can refuse through its reference argument, and then nothing has changed. OnClose
// follows only after consent.
void TMainForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    if (OnCloseQuery) {
        OnCloseQuery(*this, canClose);
    }
    if (!canClose) {
        event->ignore();
        return;
    }
    if (OnClose) {
        OnClose(*this);
    }
    // Closing a form that is not visible does not count as closed; showEvent clears the flag
    // again.
    FClosed = isVisible();
    event->accept();
}

// Sees the events of the whole application, not just the form's. True swallows an event, which
// happens only for Enter in a combo; Escape is noted and still passed on.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (ComboEntered(watched, event)) {
        return true;
    }
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && isActiveWindow()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys in other windows, such as the dialogs, leave the palette alone.
        if (widget && widget->window() == this) {
            // One release can arrive for several widgets, as Qt offers an unhandled key to the
            // parents too, so this may run more than once for a single key.
            FPaletteRule.EscapeReleased();
            SyncPaletteButtons();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Off, Qt sends the form no drag events, so neither of the two handlers below runs.
void TMainForm::SetAcceptFiles(bool accept)
{
    setAcceptDrops(accept);
}

// Without acceptance here Qt would send no drop. Any URL will do at this stage; dropEvent and the
// listener look closer.
void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

// Takes the first file of a drop and ignores the rest. A URL that is not a local file is left
// unaccepted; the file's type is for the listener to check, as the controller does by extension.
void TMainForm::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    if (OnDropFiles) {
        OnDropFiles(*this, S(urls.first().toLocalFile()));
    }
}
