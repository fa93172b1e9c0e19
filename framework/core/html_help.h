#pragma once

#include <filesystem>
#include <string>

// The program's help: HTML pages of its own, laid out beside the program in the folder
// "help" with "index.htm" as the contents, shown at the page of the window that asks. Pages
// go to the desktop's opener (platform/ui/document_opener.h), which starts the user's browser;
// nothing here builds a command line or names a viewer. A page that is missing, or that the
// desktop refuses, is told in an error box (ERR_HELP_CANNOT_OPEN with the file), so a Help
// button or F1 never does nothing without a word.

// The contents page, beside the program; "help/index.htm" unless set (the main window sets it).
// Topics are the pages in its folder.
void SetHelpFileName(const std::string& name);
const std::string& GetHelpFileName();

// The file of the program's help that a topic names ("ref_dialog_print.htm"); an empty path
// for a topic that is no plain file name (a folder, "..").
std::filesystem::path HelpTopicFile(const std::string& topic);

// The contents of the program's help.
void ShowHelpContents();
// Any help file by its path (an add-in's own).
void ShowHelpFile(const std::string& path);
// One page of the program's help.
void ShowHelpTopic(const std::string& topic);
// Pages open in the desktop's browser, which the program does not own: there is nothing to
// close when the main window goes.
void CloseAllHelp();
