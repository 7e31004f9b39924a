// hm_windows_probe: what tests/windows/Installer.sh reads of Windows files
// and windows through Windows' own calls under wine, with nothing of Qt, so
// that it runs in any prefix (it is linked statically).
//
//   hm_windows_probe resources FILE
//     The manifest, the version strings and the sizes of the first icon of
//     FILE, one to a line: "manifest" then its text, "NAME=VALUE", and
//     "icon WIDTHxHEIGHT BYTES" per image (0 for 256).
//   hm_windows_probe texts TITLE SECONDS
//     The visible controls of the top-level window titled TITLE (or TITLE
//     and more),
//     "ID|TEXT" each, waiting up to SECONDS for one; 1 when none came.
//   hm_windows_probe click TITLE ID
//     Presses the control ID of that window (BM_CLICK) once it is enabled,
//     waiting up to 10 seconds; 1 when it did not come.
//   hm_windows_probe close TITLE
//     Asks that window to close, as its close button does (WM_CLOSE).
//
// Text goes out as UTF-8.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

void Print(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE Width;
    BYTE Height;
    BYTE Colours;
    BYTE Reserved;
    WORD Planes;
    WORD BitCount;
    DWORD Bytes;
    WORD Id;
};
struct GroupIcon {
    WORD Reserved;
    WORD Type;
    WORD Count;
    GroupIconEntry Entries[1];
};
#pragma pack(pop)

BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    *reinterpret_cast<LPWSTR*>(found) = IS_INTRESOURCE(name) ? name : _wcsdup(name);
    return FALSE;
}

int PrintResources(const wchar_t* file)
{
    const std::wstring path = file;
    const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", Utf8(path).c_str());
        return 1;
    }
    if (const HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
        Print("manifest");
        Print(std::string(text, SizeofResource(module, manifest)));
    }

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::string block(size, '\0');
    struct {
        WORD Language;
        WORD CodePage;
    }* translation = nullptr;
    UINT length = 0;
    if (size != 0 && GetFileVersionInfoW(path.c_str(), 0, size, block.data()) &&
        VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) &&
        length >= sizeof *translation) {
        for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"LegalCopyright", L"OriginalFilename",
                                    L"ProductName", L"ProductVersion"}) {
            wchar_t query[80];
            swprintf(query, 80, L"\\StringFileInfo\\%04x%04x\\%ls", translation->Language, translation->CodePage, name);
            wchar_t* value = nullptr;
            if (VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&value), &length) && length > 0)
                Print(Utf8(std::wstring(name) + L"=" + value));
        }
    }

    LPWSTR icon = nullptr;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14), FirstName, reinterpret_cast<LONG_PTR>(&icon));
    if (icon != nullptr) {
        const HRSRC group = FindResourceW(module, icon, MAKEINTRESOURCEW(14));
        const auto* dir = static_cast<const GroupIcon*>(LockResource(LoadResource(module, group)));
        for (WORD i = 0; dir != nullptr && i < dir->Count; ++i) {
            const GroupIconEntry& entry = dir->Entries[i];
            Print("icon " + std::to_string(entry.Width) + "x" + std::to_string(entry.Height) + " " +
                  std::to_string(entry.Bytes));
        }
    }
    return 0;
}

struct Titled {
    std::wstring Title;
    HWND Found;
    bool WithControls;
};

// NSIS's wizard ends its title in a space; a message box has its owner's
// title without it, and the owner is disabled under it. Windows with
// controls go before those without, such as NSIS's own hidden one.
BOOL CALLBACK MatchTitle(HWND window, LPARAM search)
{
    auto& wanted = *reinterpret_cast<Titled*>(search);
    wchar_t title[256];
    const int length = GetWindowTextW(window, title, 256);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window) ||
        std::wstring_view(title, static_cast<std::size_t>(length)).substr(0, wanted.Title.size()) != wanted.Title)
        return TRUE;
    const bool withControls = GetWindow(window, GW_CHILD) != nullptr;
    if (wanted.Found == nullptr || (withControls && !wanted.WithControls)) {
        wanted.Found = window;
        wanted.WithControls = withControls;
    }
    return TRUE;
}

// The visible, enabled top-level window whose title begins with title.
HWND WindowTitled(const wchar_t* title, int seconds)
{
    for (int tenth = 0; tenth <= 10 * seconds; ++tenth) {
        Titled search{title, nullptr, false};
        EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
        if (search.Found != nullptr)
            return search.Found;
        Sleep(100);
    }
    return nullptr;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    if (!IsWindowVisible(control))
        return TRUE;
    const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    Print(std::to_string(GetDlgCtrlID(control)) + "|" + Utf8(text));
    return TRUE;
}

struct Search {
    int Id;
    HWND Found;
};

BOOL CALLBACK FindControl(HWND control, LPARAM search)
{
    auto& wanted = *reinterpret_cast<Search*>(search);
    if (!IsWindowVisible(control) || GetDlgCtrlID(control) != wanted.Id)
        return TRUE;
    wanted.Found = control;
    return FALSE;
}

} // namespace

// Wide, so that a title keeps its letters whatever the code page.
int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wcscmp(argv[1], L"resources") == 0)
        return PrintResources(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"texts") == 0) {
        const HWND window = WindowTitled(argv[2], static_cast<int>(std::wcstol(argv[3], nullptr, 10)));
        if (window == nullptr)
            return 1;
        EnumChildWindows(window, PrintControl, 0);
        return 0;
    }
    if (argc == 4 && std::wcscmp(argv[1], L"click") == 0) {
        // NSIS names a button before it enables it.
        for (int tenth = 0; tenth <= 100; ++tenth) {
            Search search{static_cast<int>(std::wcstol(argv[3], nullptr, 10)), nullptr};
            if (const HWND window = WindowTitled(argv[2], 0))
                EnumChildWindows(window, FindControl, reinterpret_cast<LPARAM>(&search));
            if (search.Found != nullptr && IsWindowEnabled(search.Found)) {
                PostMessageW(search.Found, BM_CLICK, 0, 0);
                return 0;
            }
            Sleep(100);
        }
        return 1;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"close") == 0) {
        const HWND window = WindowTitled(argv[2], 10);
        return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    std::fputs("usage: hm_windows_probe resources FILE | texts TITLE SECONDS | click TITLE ID | close TITLE\n", stderr);
    return 2;
}
