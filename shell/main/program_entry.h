#pragma once

#include <functional>

class PMain;
class TMainForm;

// Something that uses the started program as a user would (the acceptance tests): called once
// inside the message loop, just after the main window was first shown; its first activation
// (the start-up project, perhaps the New Project dialog) may still be on its way.
using TProgramDriver = std::function<void(TMainForm& form, PMain& main)>;

// The program: decides the start mode, starts the process-wide services in their fixed order,
// shows the splash and the main window, runs the message loop and tears everything down.
// Answers the process's exit status.
int RunMorvane(int argc, char** argv, const TProgramDriver& driver = {});
