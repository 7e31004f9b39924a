#pragma once

#include <QStringView>

class QByteArray;
class QLocale;

// The user's decimal mark, the one character the engine reads and writes
// numbers with, from the locale or, on Windows, the regional settings.

// The decimal mark for a decimal separator: the separator when it is
// exactly one ASCII character, otherwise '.': "," gives ',', "" and ",,"
// give '.', and so does U+066B, one character but not one byte.
char DecimalMarkOf(QStringView separator);

// DecimalMarkOf the locale's decimal separator: ',' for tr_TR, '.' for en_US
// and for ar_EG.
char LocaleDecimalMark(const QLocale& locale);

// The user's decimal mark. On Linux LocaleDecimalMark(QLocale()), from
// LC_ALL, LC_NUMERIC or LANG. On Windows the decimal symbol of the user's
// regional settings, read from Windows at each call; a default locale the
// program set (QLocale::setDefault) wins there too.
char ReadDecimalMark();

// Whether a native message says that the regional settings have changed,
// which Windows tells every top-level window, for the Control Panel or any
// other program, as WM_SETTINGCHANGE with "intl". Never elsewhere.
bool AnnouncesRegionalSettings(const QByteArray& eventType, const void* message);
