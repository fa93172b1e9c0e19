#pragma once

#include <QDialog>
#include <QString>

#include <string_view>

class QPlainTextEdit;
class QPushButton;

// A modal dialog of the program with a fixed size, centred on the screen whenever it is
// shown. Its controls keep their component names as object names so that its language
// file reaches them.
class TProgramDialog : public QDialog {
    Q_OBJECT
public:
    // The control with its component name.
    template <class T> static T* Named(T* control, const char* name)
    {
        control->setObjectName(QLatin1String(name));
        return control;
    }

protected:
    TProgramDialog(const char* name, const QString& caption, QWidget* parent);

    // "도움말(&H)", showing one topic of the program's help file.
    QPushButton* NewHelpButton(std::string topic);
    // A read-only memo on a flat panel, which is answered (the panel is named panelName).
    QWidget* NewMemoPanel(QPlainTextEdit* memo, const char* panelName);
    // Reads the captions from the language file beside the program ("NLS\\...") and fixes
    // the size the layout gives; called last by the constructor of the dialog.
    void Finish(std::string_view languageFile);

    void showEvent(QShowEvent* event) override;
};

// The text as Qt holds it.
inline QString QText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
