#pragma once

#include "shell/addins/add_in_host.h"

class TMainForm;

// The main form as the add-ins see it: its menus, item groups and panel page controls.
class TMainFormAddInHost : public PAddInHost {
public:
    explicit TMainFormAddInHost(TMainForm& form)
        : FForm(form)
    {
    }

    QWidget* GetOwner() override;
    QMenu* GetMenu(std::string_view name) override;
    QMenuBar* GetMainMenuBar() override;
    QAction* GetItem(std::string_view name) override;
    TdxBarGroup* GetItemGroup(std::string_view name) override;
    QTabWidget* GetPanePageControl(TFrameWindowPlace place) override;

private:
    TMainForm& FForm;
};
