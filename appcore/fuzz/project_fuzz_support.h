#pragma once

#include <string>

// The program's start-up up to the UML views, once per fuzzing process, with message
// boxes answered by their default button and the log kept quiet; the registry is a folder
// of the fuzz target's own.
void StartFuzzedProgram();

// Elements alive in the meta-model.
int LiveElementCount();

// Aborts with the text when elements are alive: whatever a project read is gone once it
// is closed, and a read that failed leaves nothing behind.
void RequireNothingAlive(const std::string& when);
