// Changes the user's decimal symbol as the Control Panel does, for the tests
// of the window on Windows: writes it to the regional settings, then tells
// every top-level window.
//   hm_setting_change SYMBOL
// Exit status 0 when both were done, 1 when either failed, 2 on bad use.

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: hm_setting_change SYMBOL\n", stderr);
        return 2;
    }
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[1])) {
        std::fprintf(stderr, "hm_setting_change: SetLocaleInfoW failed (%lu)\n", GetLastError());
        return 1;
    }
    // A window that does not answer within five seconds is passed over.
    if (SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG,
                            5000, nullptr) == 0) {
        std::fprintf(stderr, "hm_setting_change: the broadcast failed (%lu)\n", GetLastError());
        return 1;
    }
    return 0;
}
