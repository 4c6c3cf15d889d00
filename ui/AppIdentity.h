#pragma once

// Who the program is to the desktop: its title and its icon.

#include <QIcon>
#include <QString>

namespace cievka {

// The application's title, the caption of every fault box: the executable's file name up to its
// first '.', with every character after the first in lower case.
QString applicationTitle(const QString& executablePath);

// The program's 32 x 32 icon, for the application and its window; drawn from its vector form
// where a screen scales. Call after the application object exists.
QIcon programIcon();

} // namespace cievka
