#include <QApplication>

#include <optional>

#include "CommandLine.h"
#include "DesktopEntry.h"
#include "QtTranslation.h"
#include "StartUp.h"
#include "Unit1.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;
    if (!StartPlatform(argc, argv))
        return 1;
    KeepAccessibilityOn();
    QApplication application(argc, argv);
    LinkDesktopEntry();
    SetProgramIcon();
    InstallQtTranslation();
    TForm1 Form1;
    Form1.show();
    PlatformStarted();
    return application.exec();
}
