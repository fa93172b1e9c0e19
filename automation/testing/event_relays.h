#pragma once

class PMorvaneApplication;

// The application object's events published to the automation clients' subscribers (through
// the program's event publisher, while there is one), kind for kind as the main window
// publishes them after its own refresh: for the programs without a window that tests run (the
// testing host, the bridge's test program). Each event takes the application's one listener.
void RelayApplicationEvents(PMorvaneApplication& application);
