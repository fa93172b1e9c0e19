#pragma once

#include <QString>
#include <QStringList>

class QFont;
class QObject;
class QWidget;

// The properties that language files name, read and set on the Qt widgets that
// stand for the controls. Each accessor knows every Qt class that carries the
// property; an object without it answers an empty text and ignores the setter.

// Windows and widgets that no layout places take their position and size from the
// language file; a layout overrides whatever is set on the others.
bool HasFreeGeometry(const QWidget& widget);

QString ControlCaption(const QObject& control);
void SetControlCaption(QObject& control, const QString& caption);
QString ControlHint(const QObject& control);
void SetControlHint(QObject& control, const QString& hint);
QString ControlText(const QObject& control);
void SetControlText(QObject& control, const QString& text);

// Items of list and combo boxes and radio groups, lines of memos, tabs of tab bars.
QStringList ControlLines(const QObject& control);
void SetControlLines(QObject& control, const QStringList& lines);

// Font and reading direction taken from the parent (Qt's inheritance) or set on the control.
bool ControlParentFont(const QWidget& control);
void SetControlParentFont(QWidget& control, bool parentFont);
bool ControlParentBiDiMode(const QWidget& control);
void SetControlParentBiDiMode(QWidget& control, bool parentBiDiMode);
// 0 left to right, 1 right to left, 2 right to left without alignment, 3 right to left reading only.
int ControlBiDiMode(const QWidget& control);
void SetControlBiDiMode(QWidget& control, int mode);

// Kept on the control for the input method and the font mapper; 1 is the default character set.
int ControlFontCharset(const QObject& control);
void SetControlFontCharset(QObject& control, int charset);
// 3 is "don't care"; the name selects an input method by name.
int ControlImeMode(const QObject& control);
void SetControlImeMode(QObject& control, int mode);
QString ControlImeName(const QObject& control);
void SetControlImeName(QObject& control, const QString& name);

// Font size as the files store it: points, or the pixel height as a negative number.
int FontFileSize(const QFont& font);
void SetFontFileSize(QFont& font, int size);

// A list as one text, every line followed by CR LF, and back (CR, LF or CR LF end a line).
QString LinesToText(const QStringList& lines);
QStringList TextToLines(const QString& text);
