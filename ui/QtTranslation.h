#pragma once

#include <QString>

class QLocale;
class QTranslator;

// Where Qt's own catalogues are: Qt's translations directory, or on Windows
// the "translations" folder beside the program where there is one.
QString QtTranslationsFolder();

// Installs Qt's own translation (qtbase) for locale, from
// QtTranslationsFolder, on the running application, so that the texts Qt draws itself,
// such as the display's context menu, are in the user's language. The keys,
// the display and the boxes have texts of their own and do not change.
// Returns the translator, owned by the application, or nullptr when Qt has
// no translation for the locale.
QTranslator* InstallQtTranslation(const QLocale& locale);

// InstallQtTranslation for the user's locale, QLocale().
QTranslator* InstallQtTranslation();
