#pragma once

class TAddInMgrForm;
class TNewProjectForm;
class TPageSetupForm;
class TPrintForm;
class TPrintPreviewForm;

// The program's dialog forms, each the one instance of its class, made by the program entry
// before the main controller and living until it is gone. A dialog that has not joined the
// program yet is null.
struct TProgramDialogs {
    TNewProjectForm* NewProjectForm = nullptr;
    TAddInMgrForm* AddInMgrForm = nullptr;
    TPageSetupForm* PageSetupForm = nullptr;
    TPrintPreviewForm* PrintPreviewForm = nullptr;
    TPrintForm* PrintForm = nullptr;
};
