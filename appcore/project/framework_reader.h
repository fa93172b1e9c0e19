#pragma once

class PFramework;

// Reads a framework description file (root "MORVANEFRAMEWORK").
class PFrameworkReader {
public:
    // Reads the file named by the framework's FileName into it. False for a missing,
    // unreadable or malformed file, another root, or an empty NAME or DISPLAYNAME; the
    // framework may then hold part of the file and is the caller's to free. Each UNIT
    // text names a file in the framework's folder ("\" and "/" both separate folders).
    bool ReadFrameworkFile(PFramework& framework);
};
