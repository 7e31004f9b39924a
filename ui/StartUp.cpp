#include "StartUp.h"

#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <cstring>

#include "RealText.h"

namespace {

bool NamesPlatform(int argc, char** argv)
{
    // Qt takes "-platform name" and "--platform name".
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

bool HasDisplay(int argc, char** argv)
{
    return NamesPlatform(argc, argv) || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

char LocaleDecimalMark(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80)
        return static_cast<char>(point.at(0).unicode());
    return '.';
}

void ReadDecimalMark()
{
    SetDecimalMark(LocaleDecimalMark(QLocale()));
}

void LinkDesktopEntry()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(HM_APP_ID));
}
