#pragma once

#include "framework/drawing/canvas.h"
#include "platform/device/recording_canvas.h"
#include "platform/testing/scoped_registry_dir.h"
#include "platform/testing/temp_dir.h"
#include "platform/ui/recording_message_port.h"
#include "shell/main/program_dialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

enum class TMessageKey : uint16_t;

// The program's message of that key.
std::string Text(TMessageKey key);
// The file written anew with the text.
void WriteText(const std::filesystem::path& file, const std::string& text);

class PDiagramView;
class PMain;
class PModel;
class PMorvaneApplication;
class POptionDepository;
class PUMLClass;
class PView;
class TApplicationEvents;
class TMainForm;
class TNewProjectForm;
class TPageSetupForm;
class TPrintForm;
class TPrintPreviewForm;
class TPrinterPort;

// The program as its entry makes it, offscreen: the registry the build lays beside the program
// (option manager, approaches, profiles), the application object and its event publisher, the
// main form, the New Project dialog, the printing dialogs and the main controller, started.
// File and colour dialogs answer from scripts; message boxes are recorded; every published
// event kind is recorded with the state of the window at that moment.
class MainControllerTest : public ::testing::Test {
protected:
    MainControllerTest();
    ~MainControllerTest() override;
    void SetUp() override;
    void TearDown() override;

    // The first activation as the form runs it, with the New Project dialog left out.
    void Activate();
    // The same through the window: shown and made the active one, as a user finds it.
    void ActivateShown();
    // A class diagram in the project's first package-like owner, shown as the active diagram.
    PDiagramView* ActiveClassDiagram();
    PView* PlaceClass(PDiagramView* diagramView, int x, int y);
    bool Enabled(const char* item) const;
    bool Visible(const char* item) const;
    // The message texts shown since the last call, then forgotten.
    std::vector<std::string> TakeMessages();
    // The dialogs beside the New Project dialog that the controller is made with.
    virtual void AddDialogs(TProgramDialogs& /*dialogs*/) { }

    ScopedRegistryDir Registry;
    TempDir Files;
    TRecordingMessagePort Messages;
    TRecordingCanvas Device;
    PCanvas Canvas { &Device };
    PMorvaneApplication* App = nullptr;
    std::unique_ptr<POptionDepository> Options;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TApplicationEvents> AppEvents;
    std::unique_ptr<TNewProjectForm> NewProjectForm;
    std::unique_ptr<TPrinterPort> Printers;
    std::unique_ptr<TPageSetupForm> PageSetupForm;
    std::unique_ptr<TPrintPreviewForm> PrintPreviewForm;
    std::unique_ptr<TPrintForm> PrintForm;
    std::unique_ptr<PMain> Main;

    // Scripted file dialogs: each takes the next name ("" cancels) and filter index.
    struct TFileAnswer {
        std::string FileName;
        int FilterIndex = 1;
    };
    std::deque<TFileAnswer> FileAnswers;
    // The names the file dialogs proposed, in order.
    std::vector<std::string> Proposed;
    // "kind" or "kind FormatMenu-visible" as each event was published.
    std::vector<std::string> Published;
};
