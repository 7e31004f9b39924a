#include <QApplication>

#include <cstdio>
#include <optional>

#include "CommandLine.h"
#include "FloatEnv.h"
#include "QtTranslation.h"
#include "StartUp.h"
#include "Unit1.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;
    if (!HasDisplay(argc, argv)) {
        std::fputs("hesap-makinesi: no display to open the window on "
                   "(set DISPLAY or WAYLAND_DISPLAY, or pass -platform)\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    LinkDesktopEntry();
    InstallQtTranslation();
    // Qt's start-up leaves floating-point flags behind; the engine needs its
    // own environment before the first key.
    SetUpFloatEnvironment();
    ReadDecimalMark();
    TForm1 Form1;
    Form1.show();
    return application.exec();
}
