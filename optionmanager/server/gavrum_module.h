#pragma once

class MComServerModule;

// The server library's module: every object it hands out holds a lock on it.
MComServerModule& GavrumModule();
