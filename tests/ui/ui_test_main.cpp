#include <gtest/gtest.h>

#include "ui/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // A plain run of the binary works headless too, not only through ctest.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sorvanta::setUpApplication(); // the program's own font and icon
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
