#pragma once

class TAboutForm;
class TAddInMgrForm;
class TFindForm;
class TImportFrameworkForm;
class TModelVerifierForm;
class TNewProjectForm;
class TPageSetupForm;
class TPrintForm;
class TPrintPreviewForm;
class TProfileManagerForm;

// The program's dialog forms, each the one instance of its class, made by the program entry
// before the main controller and living until it is gone. A dialog that has not joined the
// program yet is null.
struct TProgramDialogs {
    TAboutForm* AboutForm = nullptr;
    TProfileManagerForm* ProfileManagerForm = nullptr;
    TNewProjectForm* NewProjectForm = nullptr;
    TImportFrameworkForm* ImportFrameworkForm = nullptr;
    TFindForm* FindForm = nullptr;
    TAddInMgrForm* AddInMgrForm = nullptr;
    TModelVerifierForm* ModelVerifierForm = nullptr;
    TPageSetupForm* PageSetupForm = nullptr;
    TPrintPreviewForm* PrintPreviewForm = nullptr;
    TPrintForm* PrintForm = nullptr;
};
