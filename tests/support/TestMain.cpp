// Shared main of every test binary: a QApplication on the offscreen platform unless told otherwise.
#include "platform/FontSubstitutes.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Test discovery runs the binary without ctest's environment, so the default lives here.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The Windows face names that settings and layouts store resolve to the IPA fonts, as in the
    // programs: without this, text is measured in whatever face fontconfig picks for an unknown name,
    // which changes with the fonts a machine has installed (a printer driver brings its own).
    InstallFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
