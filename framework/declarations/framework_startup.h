#pragma once

// The framework's part of program start-up, in its fixed order: the core declaration
// (global meta-model "UML"), the view kinds, the log manager, then the extension classes,
// declarations and manager. Each step runs once;
// a second call does nothing. The UML units declare on top of it.
void InitializeFramework();
// Undoes InitializeFramework in reverse order; a later InitializeFramework starts afresh.
void FinalizeFramework();
