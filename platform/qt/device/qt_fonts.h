#pragma once

// Makes the Windows-metric fonts that Debian ships outside fontconfig's folders
// (Tahoma, MS Sans Serif from fonts-wine) known to Qt, so stored geometry measured
// in "Tahoma" does not depend on whatever fallback the machine picks. Runs once;
// needs a QGuiApplication.
void RegisterWindowsMetricFonts();
