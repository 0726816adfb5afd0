#include "mirevoapp.h"

#include <QApplication>
#include <QLabel>

#include "app/omlocalizedstrings.h"

int mirevoAppMain(int argc, char** argv) {
    QApplication app(argc, argv);
    OmLocalizedStrings::installTranslations();
    QLabel label(OmLocalizedStrings::text("kAppName"));
    label.show();
    return app.exec();
}
