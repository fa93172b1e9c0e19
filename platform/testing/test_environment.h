#pragma once

// Called first thing by every test main(): no display needed, and the registry
// lives in a private folder removed at exit, so no test touches the user's files.
void PrepareTestEnvironment();
