// hm_windows_probe: what tests/windows/Installer.sh reads of Windows files
// and windows through Windows' own calls under wine, with nothing of Qt, so
// that it runs in any prefix (it is linked statically).
//
//   hm_windows_probe resources FILE
//     The manifest, the version strings and the sizes of the first icon of
//     FILE, one to a line: "manifest" then its text, "NAME=VALUE", and
//     "icon WIDTHxHEIGHT BYTES" per image (0 for 256).
//   hm_windows_probe texts TITLE SECONDS
//     The visible controls of the visible top-level window titled TITLE,
//     "ID|TEXT" each, waiting up to SECONDS for one; 1 when none came.
//   hm_windows_probe click TITLE ID
//     Presses the control ID of that window (BM_CLICK); 1 when there is none.
//
// Text goes out as UTF-8.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring Wide(const char* text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), size);
    out.resize(static_cast<std::size_t>(size) - 1);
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

int PrintResources(const char* file)
{
    const std::wstring path = Wide(file);
    const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", file);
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

HWND WindowTitled(const char* title, int seconds)
{
    const std::wstring wide = Wide(title);
    for (int tenth = 0; tenth <= 10 * seconds; ++tenth) {
        // A message box has its owner's title; the owner is disabled under it.
        for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, nullptr, wide.c_str())) != nullptr;) {
            if (IsWindowVisible(window) && IsWindowEnabled(window))
                return window;
        }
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

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "resources") == 0)
        return PrintResources(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "texts") == 0) {
        const HWND window = WindowTitled(argv[2], std::atoi(argv[3]));
        if (window == nullptr)
            return 1;
        EnumChildWindows(window, PrintControl, 0);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "click") == 0) {
        Search search{std::atoi(argv[3]), nullptr};
        if (const HWND window = WindowTitled(argv[2], 10))
            EnumChildWindows(window, FindControl, reinterpret_cast<LPARAM>(&search));
        if (search.Found == nullptr)
            return 1;
        PostMessageW(search.Found, BM_CLICK, 0, 0);
        return 0;
    }
    std::fputs("usage: hm_windows_probe resources FILE | texts TITLE SECONDS | click TITLE ID\n", stderr);
    return 2;
}
