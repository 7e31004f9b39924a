// hesap-makinesi.com, the console companion of hesap-makinesi.exe. A GUI
// program typed in cmd or PowerShell runs on its own while the prompt comes
// back at once, so its --help would arrive after the prompt. Typed as
// "hesap-makinesi", this one comes first (.COM precedes .EXE in PATHEXT):
// a console program, which both wait for, it answers the command line
// itself and otherwise starts the window and returns.
#include <QString>

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "CommandLine.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;
    std::wstring program(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()))) == program.size())
        program.resize(2 * program.size());
    program.resize(length);
    program.replace(program.size() - 4, 4, L".exe");
    // The command line goes on as typed; the window needs no console.
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        const DWORD error = GetLastError();
        wchar_t* text = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        // Windows' own words for the error, in the user's language.
        PutText(stderr, std::string{kProgramName} + ": " + QString::fromStdWString(program).toStdString() + ": " +
                            QString::fromWCharArray(text != nullptr ? text : L"?\n").toStdString());
        LocalFree(text);
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
