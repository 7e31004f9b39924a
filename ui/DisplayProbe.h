#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the start-up asks the desktop before Qt does, which aborts when its
// platform cannot open a window: on Linux whether the X server or the
// Wayland socket answers, on Windows nothing (its one platform always can).

// Where the program's own files are: its platforms folder is among those Qt
// looks in for platform plugins.
QString ProgramFolder();

// The file Qt names its platform plugin <key> after: libq<key>.so, q<key>.dll.
QString PlatformPluginFile(const QString& key);

// The platforms to offer Qt when the user names none, best first; an empty
// list when the environment offers none, nullopt when Qt's own default is
// the choice.
std::optional<QStringList> OfferedPlatforms(int argc, char** argv);

class MessageCatalogue;

// The context of the start-up's texts in the catalogue.
inline constexpr char kStartUpContext[] = "StartUp";

// Why the display that the platform plugin with this lower-case key would
// open cannot be opened, in the catalogue's language; empty when it can or
// the plugin needs none.
QString DisplayProblem(const QString& key, int argc, char** argv, const MessageCatalogue& tr);

// Once Qt has its own connection: closes the one the probe kept open.
void CloseDisplayProbe();

// A name as the start-up's messages quote it: 'name'.
QString Quoted(const QString& text);
