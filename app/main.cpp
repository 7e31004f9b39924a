#include <QApplication>

#include <optional>

#include "CommandLine.h"
#include "DesktopEntry.h"
#include "QtTranslation.h"
#include "StartUp.h"
#include "Unit1.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

int main(int argc, char** argv)
{
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;
    if (!StartPlatform(argc, argv))
        return 1;
    KeepAccessibilityOn();
    QApplication application(argc, argv);
#ifdef Q_OS_WIN
    // The installer and the uninstaller find a running copy by this name
    // (cmake/windows/Installer.nsi), in every session; Windows lets it go
    // when the process ends, however it ends. Made before QApplication, it
    // left the program crashing under wine 8 with LANG=tr_TR.UTF-8, in a
    // QString assignment in Qt6Core, for a reason not found yet.
    [[maybe_unused]] const HANDLE running = CreateMutexW(nullptr, FALSE, L"Global\\" HM_APP_ID);
#endif
    LinkDesktopEntry();
    SetProgramIcon();
    InstallQtTranslation();
    TForm1 Form1;
    Form1.show();
    PlatformStarted();
    return application.exec();
}
