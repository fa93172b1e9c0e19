// The real program with the probe add-in installed, as addin_load_test.py starts it with a
// registry folder holding the program's drop-ins and the probe's: after the first activation
// the add-in manager has loaded the probe, Tools > Add-In Manager lists it as active, its menu
// entry sends action 1 (the probe logs a summary of the project), and the program is closed
// from its File menu. Every failure is printed as an "error:" line; the exit status is then 3.
// With MORVANE_LOAD_ADDIN_FILE set, the dialog the entry opens gets that path typed into its
// edit and its default button clicked, as a user picks a file and starts.
#include "automation/program/automation_program.h"
#include "platform/qt/controls/list_view.h"
#include "shell/main/main_controller.h"
#include "shell/main/main_form.h"
#include "shell/main/program_entry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr int Timeout = 15000;
// What addins/tests/probe/CMakeLists.txt and its menu file give the probe; another add-in made
// for tests is named by MORVANE_LOAD_ADDIN_DISPLAY_NAME and MORVANE_LOAD_ADDIN_ENTRY.
QString FromEnvironment(const char* name, const char* probeValue)
{
    const char* value = std::getenv(name);
    return QString::fromUtf8(value && *value ? value : probeValue);
}
const QString kProbeDisplayName = FromEnvironment("MORVANE_LOAD_ADDIN_DISPLAY_NAME", "Probe 추가 기능");
const QString kProbeEntry = FromEnvironment("MORVANE_LOAD_ADDIN_ENTRY", "Probe summary");
const QString kDialogFile = FromEnvironment("MORVANE_LOAD_ADDIN_FILE", "");
// An add-in whose entries open a dialog names it (its object name); the dialog is reported as
// "dialog: <title>" and closed. Several entries are chosen in turn when separated by "|".
const QString kAddInDialog = FromEnvironment("MORVANE_LOAD_ADDIN_DIALOG", "");

class TLoadDriver {
public:
    void Start(TMainForm& form, PMain& main)
    {
        FForm = &form;
        FMain = &main;
        // The New Project dialog of the first activation is cancelled; any other box is a
        // failure, answered No where it asks.
        auto* watcher = new QTimer(&form);
        QObject::connect(watcher, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->inherits("TNewProjectForm")) {
                dialog->reject();
            } else if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                // An add-in's file dialog takes the file the test names, or is cancelled.
                std::cout << "file dialog: " << files->nameFilters().join(";").toStdString() << std::endl;
                if (kDialogFile.isEmpty()) {
                    files->reject();
                } else {
                    // The whole path typed in, as a person would: selectFile waits for the
                    // folder's listing, which a loaded machine may not have read yet.
                    FFileGiven = true;
                    if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        name->setText(kDialogFile);
                    else
                        files->selectFile(kDialogFile);
                    static_cast<QDialog*>(files)->accept();
                }
            } else if (dialog && !kDialogFile.isEmpty() && !FFileGiven && dialog->findChild<QLineEdit*>()) {
                FFileGiven = true;
                QTest::keyClicks(dialog->findChild<QLineEdit*>(), kDialogFile);
                for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                    if (button->isDefault()) {
                        QTest::mouseClick(button, Qt::LeftButton);
                        break;
                    }
                }
            } else if (dialog && !kAddInDialog.isEmpty()
                && kAddInDialog.split(QLatin1Char('|')).contains(dialog->objectName())) {
                std::cout << "dialog: " << dialog->windowTitle().toStdString() << std::endl;
                dialog->reject();
            } else if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
                // A project the add-in's dialog filled is modified: leaving asks to save it.
                if (!(FExiting && FFileGiven && box->button(QMessageBox::No))) {
                    Fail("message box: " + box->text().toStdString());
                }
                if (QAbstractButton* no = box->button(QMessageBox::No)) {
                    no->click();
                } else {
                    box->reject();
                }
            }
        });
        watcher->start(50);
        if (QTest::qWaitFor([this] { return FMain->IsFirstActivationDone(); }, Timeout)) {
            CheckAddInManagerList();
            SendProbeAction();
            if (!kDialogFile.isEmpty() && !FFileGiven) {
                Fail("the entry opened no dialog to pick a file in");
            }
        } else {
            Fail("the first activation did not end");
        }
        if (QAction* exit = form.Item("FileExit")) {
            FExiting = true;
            exit->trigger();
        }
    }

    int Failures() const { return FFailures; }

private:
    void Fail(const std::string& text)
    {
        std::cout << "error: " << text << std::endl;
        ++FFailures;
    }

    // Tools > Add-In Manager, as a user opens it: the probe is listed, checked as active.
    void CheckAddInManagerList()
    {
        QAction* item = FForm->Item("ToolsAddInManager");
        if (!item) {
            Fail("no Add-In Manager item");
            return;
        }
        bool seen = false;
        QTimer::singleShot(0, FForm, [this, &seen] {
            const bool shown
                = QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, Timeout);
            QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!shown || !dialog || !dialog->inherits("TAddInMgrForm")) {
                Fail("the Add-In Manager did not open");
                return;
            }
            auto* list = dialog->findChild<TListView*>();
            for (int row = 0; list && row < list->topLevelItemCount(); ++row) {
                const QTreeWidgetItem* entry = list->topLevelItem(row);
                std::cout << "listed: " << entry->text(0).toStdString() << " "
                          << (entry->checkState(0) == Qt::Checked ? "active" : "inactive") << std::endl;
                if (entry->text(0) == kProbeDisplayName) {
                    seen = true;
                    if (entry->checkState(0) != Qt::Checked || entry->text(1) != QStringLiteral("1.0")) {
                        Fail("the probe is listed, but not as active version 1.0");
                    }
                }
            }
            dialog->reject();
        });
        item->trigger();
        if (!seen) {
            Fail("the Add-In Manager does not list " + kProbeDisplayName.toStdString());
        }
    }

    // The probe's own menu entry sends its action; the probe logs through the application.
    void SendProbeAction()
    {
        for (const QString& entry : kProbeEntry.split(QLatin1Char('|')))
            SendAction(entry);
    }

    void SendAction(const QString& entry)
    {
        for (QMenu* menu : FForm->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                if (action->text() == entry) {
                    if (!action->isEnabled()) {
                        Fail("the entry \"" + entry.toStdString() + "\" is disabled");
                    }
                    std::cout << "chosen: " << entry.toStdString() << std::endl;
                    action->trigger();
                    return;
                }
            }
        }
        Fail("no menu entry \"" + entry.toStdString() + "\"");
    }

    TMainForm* FForm = nullptr;
    PMain* FMain = nullptr;
    int FFailures = 0;
    bool FFileGiven = false;
    bool FExiting = false;
};

} // namespace

int main(int argc, char** argv)
{
    InstallAutomationServer();
    TLoadDriver driver;
    const int status
        = RunMorvane(argc, argv, [&driver](TMainForm& form, PMain& main) { driver.Start(form, main); });
    if (status != EXIT_SUCCESS) {
        std::cout << "error: the program ended with status " << status << std::endl;
        return status;
    }
    return driver.Failures() > 0 ? 3 : EXIT_SUCCESS;
}
