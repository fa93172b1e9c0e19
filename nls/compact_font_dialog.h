#pragma once

#include "nls/compact_font_dialog_form.h"
#include "platform/qt/controls/component_ownership.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

// A font dialog component that owns its dialog form. Its texts (preview string and
// colour names) are plain stored properties that language files set by name.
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

    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& font) { FFont = font; }
    // Invalid for the default colour.
    const QColor& Color() const { return FColor; }
    void SetColor(const QColor& color) { FColor = color; }

    // Shows the form with the current texts, font and colour; true when confirmed.
    bool Execute();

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

    QFont FFont;
    QColor FColor;
    QPointer<TCompactFontDialogForm> FForm;
};
