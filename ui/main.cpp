#include "AppSetup.h"
#include "U_Cievka.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    cievka::setupApplication(app);
    TForm1 window;
    Form1 = &window;
    window.show();
    return app.exec();
}
