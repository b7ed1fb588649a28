/*
 * Shows the shell's folder dialog and returns the picked path, or empty text when the user
 * cancels. The item lists that the shell hands out belong to the caller and are freed here once
 * they have been used.
 */
#ifdef _WIN32

#include "platform/windows_folder_browser.h"

#include "core/export_naming.h"

#include <windows.h>

#include <shlobj.h>

namespace sorvanta {

std::u16string browseForFolder(void* ownerWindow, std::u16string_view title, std::u16string_view rootFolder)
{
    std::wstring displayName(MAX_PATH, L'\0');
    const std::wstring titleText(title.begin(), title.end());

    // Null makes the dialog start at the desktop, which is also the outcome for a root folder that
    // does not exist.
    PIDLIST_ABSOLUTE root = nullptr;
    if (!rootFolder.empty()) {
        const std::wstring rootText(rootFolder.begin(), rootFolder.end());
        if (GetFileAttributesW(rootText.c_str()) != INVALID_FILE_ATTRIBUTES &&
            FAILED(SHParseDisplayName(rootText.c_str(), nullptr, &root, 0, nullptr)))
            root = nullptr;
    }

    BROWSEINFOW info{};
    info.hwndOwner = static_cast<HWND>(ownerWindow);
    info.pidlRoot = root;
    // The shell writes up to MAX_PATH characters here, so the buffer must outlive the dialog.
    info.pszDisplayName = displayName.data();
    info.lpszTitle = titleText.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;

    PIDLIST_ABSOLUTE picked = SHBrowseForFolderW(&info);
    if (root)
        CoTaskMemFree(root);
    if (!picked)
        return {};
    std::wstring path(MAX_PATH, L'\0');
    SHGetPathFromIDListW(picked, path.data());
    CoTaskMemFree(picked);
    // The buffer keeps its full length, and the nulls after the path are cut off: "C:\Data" fills
    // 7 of the 260 characters.
    return trimAtNull(std::u16string(path.begin(), path.end()));
}

} // namespace sorvanta

#endif
