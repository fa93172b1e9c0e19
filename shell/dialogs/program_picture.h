#pragma once

#include <QPixmap>
#include <QSize>

// The program's picture, as the splash window and the about box show it: the drawing with
// the program's name and what it is.
QPixmap ProgramPicture(QSize size);
