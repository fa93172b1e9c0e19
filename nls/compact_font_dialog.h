#pragma once

#include "nls/compact_font_dialog_form.h"
#include "nls/compact_font_state.h"
#include "platform/qt/controls/component_ownership.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class TCompactFontDialog;

using TCompactFontDialogApplyEvent = std::function<void(
    TCompactFontDialog& sender, const TFont& font, TCompactFontDialogParts indeterminateParts)>;

// A font dialog component that owns its dialog form. Unlike the system's font dialog it can show
// parts as mixed, when several objects with different fonts are edited at once, and disable
// parts that do not apply. Its texts (preview string and colour names) are plain stored
// properties that language files set by name.
class TCompactFontDialog : public QObject, public TComponentOwner {
    Q_OBJECT
    Q_PROPERTY(QString PreviewString MEMBER FPreviewString)
    Q_PROPERTY(QString ColorNameBlack MEMBER FColorNameBlack)
    Q_PROPERTY(QString ColorNameMaroon MEMBER FColorNameMaroon)
    Q_PROPERTY(QString ColorNameGreen MEMBER FColorNameGreen)
    Q_PROPERTY(QString ColorNameOlive MEMBER FColorNameOlive)
    Q_PROPERTY(QString ColorNameNavy MEMBER FColorNameNavy)
    Q_PROPERTY(QString ColorNamePurple MEMBER FColorNamePurple)
    Q_PROPERTY(QString ColorNameTeal MEMBER FColorNameTeal)
    Q_PROPERTY(QString ColorNameGray MEMBER FColorNameGray)
    Q_PROPERTY(QString ColorNameSilver MEMBER FColorNameSilver)
    Q_PROPERTY(QString ColorNameRed MEMBER FColorNameRed)
    Q_PROPERTY(QString ColorNameLime MEMBER FColorNameLime)
    Q_PROPERTY(QString ColorNameYellow MEMBER FColorNameYellow)
    Q_PROPERTY(QString ColorNameBlue MEMBER FColorNameBlue)
    Q_PROPERTY(QString ColorNameFuchsia MEMBER FColorNameFuchsia)
    Q_PROPERTY(QString ColorNameAqua MEMBER FColorNameAqua)
    Q_PROPERTY(QString ColorNameWhite MEMBER FColorNameWhite)
    Q_PROPERTY(QString DefaultColorString MEMBER FDefaultColorString)
    Q_PROPERTY(QString CustomColorString MEMBER FCustomColorString)

public:
    explicit TCompactFontDialog(QObject* owner = nullptr);
    ~TCompactFontDialog() override;

    // The 19 text properties in the order the language files list them.
    static const std::array<const char*, 19>& TextPropertyNames();

    TCompactFontDialogForm* Form() const { return FForm; }
    std::vector<QObject*> OwnedComponents() const override;

    // The font shown and returned; setting it sets the working copy too.
    const TFont& Font() const { return FState.GetFont(); }
    void SetFont(const TFont& font) { FState.SetFont(font); }
    int MinFontSize() const { return FState.GetMinFontSize(); }
    void SetMinFontSize(int size) { FState.SetMinFontSize(size); }
    int MaxFontSize() const { return FState.GetMaxFontSize(); }
    void SetMaxFontSize(int size) { FState.SetMaxFontSize(size); }
    // Parts whose controls are disabled; they come back as they were given.
    TCompactFontDialogParts DisableParts() const { return FState.GetDisableParts(); }
    void SetDisableParts(TCompactFontDialogParts parts) { FState.SetDisableParts(parts); }
    // Parts shown mixed on entry and those left mixed on return.
    TCompactFontDialogParts IndeterminateParts() const { return FState.GetIndeterminateParts(); }
    void SetIndeterminateParts(TCompactFontDialogParts parts) { FState.SetIndeterminateParts(parts); }
    TCompactFontDialogOptions Options() const { return FState.GetOptions(); }
    void SetOptions(TCompactFontDialogOptions options) { FState.SetOptions(options); }
    const TCompactFontState& State() const { return FState; }

    // The form made ready from the texts, options and font: what Execute does before showing it.
    void PrepareForm();
    // Shows the form modally; true when closed with OK, Font and IndeterminateParts then
    // holding the choice.
    bool Execute();

    std::function<void(TCompactFontDialog& sender)> OnShow;
    std::function<void(TCompactFontDialog& sender)> OnClose;
    TCompactFontDialogApplyEvent OnApply;

private:
    QString FPreviewString = QStringLiteral("AaBbYyZz123");
    QString FColorNameBlack = QStringLiteral("Black");
    QString FColorNameMaroon = QStringLiteral("Maroon");
    QString FColorNameGreen = QStringLiteral("Green");
    QString FColorNameOlive = QStringLiteral("Olive");
    QString FColorNameNavy = QStringLiteral("Navy");
    QString FColorNamePurple = QStringLiteral("Purple");
    QString FColorNameTeal = QStringLiteral("Teal");
    QString FColorNameGray = QStringLiteral("Gray");
    QString FColorNameSilver = QStringLiteral("Silver");
    QString FColorNameRed = QStringLiteral("Red");
    QString FColorNameLime = QStringLiteral("Lime");
    QString FColorNameYellow = QStringLiteral("Yellow");
    QString FColorNameBlue = QStringLiteral("Blue");
    QString FColorNameFuchsia = QStringLiteral("Fuchsia");
    QString FColorNameAqua = QStringLiteral("Aqua");
    QString FColorNameWhite = QStringLiteral("White");
    QString FDefaultColorString = QStringLiteral("Default");
    QString FCustomColorString = QStringLiteral("Custom...");

    TCompactFontState FState;
    QPointer<TCompactFontDialogForm> FForm;
};
