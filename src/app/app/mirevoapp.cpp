#include "mirevoapp.h"

#include <QApplication>
#include <QLabel>

int mirevoAppMain(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("Mirevo");
    label.show();
    return app.exec();
}
