#pragma once

#include "shell/dialogs/program_dialog.h"

#include <functional>
#include <string>

class PModel;
class QCheckBox;
class QComboBox;
class QPushButton;

// "찾기": finds model elements by name. The user's choice starts a search whose hits leave
// through the events; the searched texts since the program started are the text box's list.
class TFindForm : public TProgramDialog {
    Q_OBJECT
public:
    explicit TFindForm(QWidget* parent = nullptr);

    // Shows the dialog modally; OK searches (started, each hit, finished) and answers true,
    // Cancel answers false and searches nothing.
    bool Execute();
    // The search over the program's meta-model; each hit raises OnElementFound and counts.
    void FindElements(const std::string& text, const std::string& elementType, bool caseSensitive);
    // Hits of the last search.
    int GetFoundCount() const { return FFoundCount; }

    QComboBox* GetFindComboBox() const { return FFindComboBox; }
    QComboBox* GetElementTypeComboBox() const { return FElementTypeComboBox; }
    QCheckBox* GetCaseSensitiveCheckBox() const { return FCaseSensitiveCheckBox; }
    QPushButton* GetOKButton() const { return FOKButton; }

    std::function<void(TFindForm& sender)> OnFindStarted;
    std::function<void(TFindForm& sender, PModel& model)> OnElementFound;
    std::function<void(TFindForm& sender)> OnFindFinished;

private:
    QComboBox* FFindComboBox;
    QComboBox* FElementTypeComboBox;
    QCheckBox* FCaseSensitiveCheckBox;
    QPushButton* FOKButton;
    QPushButton* FCancelButton;
    int FFoundCount = 0;
};
