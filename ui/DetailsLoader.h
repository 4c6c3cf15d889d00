#pragma once

#include "ui/DetailsView.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace cievka {

// Makes the details window for `parent`, or returns nullptr and says why in `error`.
using DetailsMaker = std::function<DetailsView*(QWidget* parent, QString& error)>;

// Where the program looks for its details module: beside itself, as in the build tree, and in
// its library folder, wherever the whole installation was put.
QStringList detailsModuleDirectories();

// Makes details windows with the module from the first of `directories` that holds it. The
// module is loaded on the first call and stays; a call that fails tries again the next time.
DetailsMaker detailsFromModule(QStringList directories);

} // namespace cievka
