#include "DecimalMark.h"

#include <QByteArray>
#include <QLocale>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cwchar>
#include <iterator>
#endif

char DecimalMarkOf(QStringView separator)
{
    if (separator.size() == 1 && separator.at(0).unicode() < 0x80)
        return static_cast<char>(separator.at(0).unicode());
    return '.';
}

char LocaleDecimalMark(const QLocale& locale)
{
    return DecimalMarkOf(locale.decimalPoint());
}

char ReadDecimalMark()
{
#ifdef Q_OS_WIN
    // Not through QLocale::system(): Qt 6.4 asks Windows by the locale id it
    // took when it started, so a new format chosen meanwhile would go unseen.
    if (QLocale() == QLocale::system()) {
        // Windows allows three characters and the terminating null.
        wchar_t separator[8];
        const int size =
            GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, int(std::size(separator)));
        if (size <= 0)
            return '.';
        return DecimalMarkOf(QStringView(separator, size - 1));
    }
#endif
    return LocaleDecimalMark(QLocale());
}

bool AnnouncesRegionalSettings([[maybe_unused]] const QByteArray& eventType, [[maybe_unused]] const void* message)
{
#ifdef Q_OS_WIN
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG* msg = static_cast<const MSG*>(message);
    return msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
           std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0;
#else
    return false;
#endif
}
