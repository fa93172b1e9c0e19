#pragma once

// The program: decides the start mode, starts the process-wide services in their fixed order,
// shows the splash and the main window, runs the message loop and tears everything down.
// Answers the process's exit status.
int RunMorvane(int argc, char** argv);
