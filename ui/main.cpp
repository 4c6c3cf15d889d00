#include "ui/AppIdentity.h"
#include "ui/AppSetup.h"
#include "ui/U_Cievka.h"

#include <QApplication>

#include <cfenv>

int main(int argc, char** argv) {
    // The calculation rounds to nearest and finds its faults by checking results; nothing traps.
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);

    cievka::FontConfigurationReader fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    // The task bar groups the window under this name, and the desktop entry is found by it.
    QApplication::setApplicationName(
        cievka::applicationTitle(QCoreApplication::applicationFilePath()));
    QGuiApplication::setDesktopFileName(QStringLiteral(CIEVKA_APP_ID));
    cievka::setupApplication(app);

    // The window sets its texts before it attaches its handlers, and opens centred with the
    // focus on Edit6 and its text selected.
    TForm1 window;
    Form1 = &window;
    window.show();
    return app.exec();
}
