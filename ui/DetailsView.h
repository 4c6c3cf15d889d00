#pragma once

// What the main window knows of its details window. The window lives in a module of its own,
// with Qt Charts and the OpenGL libraries that come with it, loaded when it is first opened:
// start-up does not pay for a window that most starts never show.

#include "ui/CoilInputs.h"

#include <QKeySequence>
#include <QObject>

class QWidget;

namespace cievka {

// Opens the details window from the main window. No field of the main window uses it.
inline const QKeySequence kDetailsShortcut{Qt::CTRL | Qt::Key_D};

class DetailsView {
public:
    virtual ~DetailsView() = default;
    // The window itself; its parent owns it.
    virtual QWidget* widget() = 0;
    // Shows the coil of these inputs; a closed window only keeps them for when it opens.
    virtual void follow(const CoilInputs& inputs) = 0;
    // The same once control is back in the event loop; passes before then cost one refresh.
    virtual void followAfterPass(const CoilInputs& inputs) = 0;
};

// The module's one entry point.
class DetailsModule {
public:
    virtual ~DetailsModule() = default;
    // A new details window, a child window of `parent`.
    virtual DetailsView* createDetails(QWidget* parent) = 0;
};

} // namespace cievka

#define CIEVKA_DETAILS_MODULE_IID "sk.cievka.Cievka.DetailsModule/1"
Q_DECLARE_INTERFACE(cievka::DetailsModule, CIEVKA_DETAILS_MODULE_IID)
