/*
 * Reads the program's folder from the system and leaves the rest to Qt: it names no platforms,
 * reports no display problem and has no connection to close.
 */
#include "DisplayProbe.h"

#include <QFileInfo>

#include <windows.h>

#include <vector>

QString ProgramFolder()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (size == 0)
            return {};
        // A size equal to the buffer's means a cut path, so the buffer doubles, from 260 to 520,
        // and so on.
        if (size < path.size())
            return QFileInfo(QString::fromWCharArray(path.data(), int(size))).absolutePath();
        path.resize(path.size() * 2);
    }
}

QString PlatformPluginFile(const QString& key)
{
    return QStringLiteral("q") + key + QStringLiteral(".dll");
}

std::optional<QStringList> OfferedPlatforms(int, char**)
{
    return std::nullopt;
}

QString DisplayProblem(const QString&, int, char**, const MessageCatalogue&)
{
    return {};
}

void CloseDisplayProbe() {}
