#pragma once

#include "nls/compact_font_dialog.h"

#include <QWidget>

#include <string>

// Derived from the font dialog class: an exclusion of that class does not reach it.
class TDerivedFontDialog : public TCompactFontDialog {
    Q_OBJECT
public:
    using TCompactFontDialog::TCompactFontDialog;
};

// One control of every registered kind on one form, named after its kind, plus an
// unnamed panel, a frame, an unnamed frame and two font dialog components.
class TTestForm : public QWidget {
public:
    TTestForm();

    template <class T> T* Get(const char* name) const { return findChild<T*>(QString::fromLatin1(name)); }
};

// The fixture language file, stored in CP949 as shipped language files are.
std::string FixtureLanguageFile(const std::string& folder);
