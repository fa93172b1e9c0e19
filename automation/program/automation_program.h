#pragma once

// Installs the automation server into the program before it runs: the registrations that
// "-RegServer" and "-UnregServer" write and remove (and every start refreshes), the wrapper
// classes at start-up, the class factory and the bridge for clients in other processes while
// the message loop runs, and the end of a program started for automation when its last
// application object is released.
void InstallAutomationServer();
