// The window's tests on Wine's desktop with the Windows platform plugin, at
// the system's DPI or, given --dpi=N, at N dots an inch. Windows takes the DPI
// from the user's registry when a process starts, so with --dpi the program
// sets it, runs itself again without the flag, and puts the old value back.
#include <gtest/gtest.h>

#include "ui/application.h"

#include <QApplication>

#include <windows.h>

#include <optional>
#include <string>

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kDpiValue[] = L"LogPixels";

std::optional<DWORD> registryDpi()
{
    DWORD dpi = 0, size = sizeof dpi;
    if (RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, kDpiValue, RRF_RT_REG_DWORD, nullptr, &dpi, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return dpi;
}

void setRegistryDpi(std::optional<DWORD> dpi)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    if (dpi)
        RegSetValueExW(key, kDpiValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*dpi), sizeof *dpi);
    else
        RegDeleteValueW(key, kDpiValue);
    RegCloseKey(key);
}

std::wstring inQuotes(const std::wstring& argument)
{
    return L"\"" + argument + L"\"";
}

// This program again with `arguments`, at `dpi`; its exit code.
int runAtDpi(DWORD dpi, const std::wstring& arguments)
{
    const std::optional<DWORD> before = registryDpi();
    setRegistryDpi(dpi);
    std::wstring program(32768, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
    std::wstring commandLine = inQuotes(program) + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    DWORD exitCode = 1;
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    setRegistryDpi(before);
    return static_cast<int>(exitCode);
}

} // namespace

int main(int argc, char** argv)
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::optional<DWORD> dpi;
    std::wstring others;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument = arguments[i];
        if (argument.rfind(L"--dpi=", 0) == 0)
            dpi = static_cast<DWORD>(std::stoul(argument.substr(6)));
        else
            others += L" " + inQuotes(argument);
    }
    LocalFree(arguments);
    if (dpi)
        return runAtDpi(*dpi, others);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows");
    QApplication app(argc, argv);
    sorvanta::setUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
