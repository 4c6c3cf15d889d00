// The yardstick for start-up: a bare Qt dialog of the main window's size and title, nothing in it.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Varnel - Výpočet vzduchovej tlmivky"));
    dialog.setFixedSize(425, 309);
    dialog.show();
    return app.exec();
}
