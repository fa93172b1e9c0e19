#pragma once

#include <QWidget>

class QAction;
class QActionGroup;
class QComboBox;
class QFrame;
class QMenu;
class QPlainTextEdit;
class QToolButton;

// The window every quick dialog is made of: a frameless top-level owned by the window it opens
// over, with its panels, buttons, text edit, combo box and the popup menu of visibility,
// action and association items. The dialog classes place, show and hide the controls; the
// form only builds them, hidden, with the component names language files use.
class TQuickDialogForm : public QWidget {
    Q_OBJECT
public:
    // Pictures of the buttons and popup items, by the index the dialogs use.
    enum TImage {
        imPublic = 0,
        imProtected = 1,
        imPrivate = 2,
        imPackage = 3,
        imAssociation = 4,
        imAggregation = 5,
        imComposition = 6,
        imAddAttribute = 7,
        imAddOperation = 8,
        imAddLiteral = 9,
        imAddEntryAction = 10,
        imAddDoActivity = 11,
        imAddExitAction = 12,
        imAddItem = 13,
        imDeleteItem = 14,
        imMoveUp = 15,
        imMoveDown = 16,
        imPickTarget = 20,
        imNewClass = 21,
        imNewOperation = 22,
    };
    static constexpr int ButtonSize = 21;
    static constexpr int SidePanelSize = 23;
    static constexpr int BarHeight = 25;
    static constexpr int BarEditWidth = 130;
    static constexpr int ComboWidth = 45;
    static constexpr int MaxEditWidth = 10000;

    explicit TQuickDialogForm(QWidget* parent);

    // A picture of the image list; a null icon for -1.
    static QIcon Image(int index);

protected:
    // The bordered panels keep their client area one pixel inside.
    static constexpr int Border = 1;

    QFrame* BasePanel;
    QFrame* LeftPanel;
    QToolButton* LeftButton1;
    QToolButton* LeftButton2;
    QFrame* MiddlePanel;
    QPlainTextEdit* NameEdit;
    QComboBox* ComboBox;
    QFrame* RightPanel;
    QToolButton* RightButton1;
    QToolButton* RightButton2;
    QToolButton* RightButton3;
    QToolButton* RightButton4;
    QMenu* QuickDialogPopup;
    QActionGroup* VisibilityGroup;
    QActionGroup* ActionGroup;
    QActionGroup* AssociationGroup;
    QAction* Navigable;

    // A group's items show in the popup only while it is visible.
    static void SetGroupVisible(QActionGroup* group, bool visible);
};
