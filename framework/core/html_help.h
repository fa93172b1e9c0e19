#pragma once

#include <string>

// The program's help: a compiled HTML help file beside the program, shown by an
// installed CHM viewer (xchm or kchmviewer, found on PATH) that is started directly,
// never through a shell. Without a viewer, or without the file, a request logs one line
// through the log manager and does nothing else.

// Commands of CallHtmlHelp.
inline constexpr int HH_DISPLAY_TOPIC = 0;
inline constexpr int HH_CLOSE_ALL = 18;

// Looks for a viewer; a second call does nothing.
void InitializeHtmlHelp();
// Forgets the viewer; help windows that are still open stay open.
void FinalizeHtmlHelp();
// Binds the given viewer program instead of searching (its file name tells which kind it
// is); an empty path unbinds.
void SetHelpViewer(const std::string& programPath);
const std::string& GetHelpViewer();

// The program's help file name, "MORVANE.chm" unless set (the main window sets it).
void SetHelpFileName(const std::string& name);
const std::string& GetHelpFileName();

// HH_DISPLAY_TOPIC: shows path, a help file optionally followed by "::/" and a page name;
// answers 1 when a viewer was started. HH_CLOSE_ALL: closes the viewers started here.
// Answers 0 when no viewer is bound or nothing could be shown.
int CallHtmlHelp(const std::string& path, int command);
void CloseAllHelp();
// The program's help file at its contents.
void ShowHelpContents();
void ShowHelpFile(const std::string& path);
// One page of the program's help file; open help windows stay open.
void ShowHelpTopic(const std::string& topic);
