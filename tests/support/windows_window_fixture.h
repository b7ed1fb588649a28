// The real window over the real Windows platform in the lane's Wine prefix
// (ANSI code page 932), with only the program and settings folders fixed, so
// nothing is written beside the test program.
#pragma once

#include "../support/fakes.h"

#include "platform/windows_platform.h"
#include "ui/form1.h"
#include "ui/qt_screens.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace sorvanta::test {

namespace fs = std::filesystem;

inline QString qpath(const fs::path& p)
{
    return QString::fromStdWString(p.wstring());
}

inline std::string readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// UTF-8 in, the ANSI code page's bytes out, as a Japanese Windows writes them.
inline std::string inCodePage(const std::string& utf8)
{
    const std::wstring w = QString::fromStdString(utf8).toStdWString();
    const int n =
        WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

class FixedFolders : public WindowsPlatform {
public:
    explicit FixedFolders(std::u16string folder) : folder_(std::move(folder)) {}
    std::u16string programFolder() const override { return folder_; }
    std::u16string settingsFolder() const override { return folder_; }

private:
    std::u16string folder_;
};

class WindowsWindowTest : public ::testing::Test {
protected:
    fs::path root;
    std::unique_ptr<FixedFolders> platform;
    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    QtScreens screens; // the program's own
    std::unique_ptr<Form1> form;

    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 932u) << "the lane's prefix runs in code page 932";
        root = fs::temp_directory_path() / (L"sorvanta-" + std::to_wstring(std::random_device()()));
        fs::create_directories(root / L"program");
        platform = std::make_unique<FixedFolders>(qpath(root / L"program").toStdU16String());
    }
    void TearDown() override
    {
        if (form) {
            form->session().shutDown();
            form.reset();
        }
        // As in the program, a read the closed window left may still finish.
        static auto* const kept = new std::vector<std::unique_ptr<FixedFolders>>;
        kept->push_back(std::move(platform));
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path file(const fs::path& relative)
    {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary).put('x');
        return root / relative;
    }
    // The window with the scripted dialogs, or with `real` ones.
    Form1& open(Dialogs* real = nullptr)
    {
        form = std::make_unique<Form1>(platform->seams(), screens, real ? *real : dialogs, clipboard);
        form->show();
        waitUntilIdle();
        return *form;
    }
    // The window shows before its folder is read: wait for the listing.
    void waitUntilIdle()
    {
        for (int i = 0; i < 2000 && form->listing().reading(); ++i) {
            QSignalSpy ended(&form->listing(), &ListingController::readingEnded);
            ended.wait(10);
        }
        EXPECT_FALSE(form->listing().reading()) << "a read never ended";
    }
    template <typename T> T* control(const char* name) const
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control named " << name;
        return found;
    }
    void list(const fs::path& folder)
    {
        form->listing().open({FolderPath::fromText(qpath(folder), u'\\')}, OpenReason::FolderClick);
        waitUntilIdle();
        ASSERT_EQ(form->listing().currentFolder(), qpath(folder));
    }
    // The user's pick of a drive.
    bool pickDrive(DriveChooser* drives, const QString& drive)
    {
        if (!drives->setDrive(drive))
            return false;
        emit drives->activated(drives->currentIndex());
        waitUntilIdle();
        return true;
    }
};

} // namespace sorvanta::test
