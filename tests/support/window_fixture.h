// The real window over a temporary program folder, with scripted dialogs and
// clipboard.
#pragma once

#include "fakes.h"
#include "temp_tree.h"
#include "ui/form1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <QDir>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace sorvanta::test {

class WindowTest : public ::testing::Test {
protected:
    TempTree tree;
    std::unique_ptr<FakePlatform> platform;
    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    std::unique_ptr<Form1> form;

    void SetUp() override
    {
        platform = std::make_unique<FakePlatform>(u16(QString::fromStdString(tree.dir("program"))));
    }
    void TearDown() override
    {
        if (form) {
            form->session().shutDown();
            form.reset();
        }
        // A read that the closed window abandoned may still be finishing on
        // its worker thread, as it may in the program until it exits: the
        // platform it reads through stays alive until the process ends.
        static auto* const kept = new std::vector<std::unique_ptr<FakePlatform>>;
        kept->push_back(std::move(platform));
    }

    // Creates the window, which runs its start-up, on `start` when given, and
    // waits for the start-up's listing (and the volumes' labels) as the user
    // does.
    Form1& open(StartFolder start = {})
    {
        form = std::make_unique<Form1>(platform->seams(), *platform, dialogs, clipboard, std::move(start));
        waitUntilIdle();
        return *form;
    }
    // Runs the event loop until no read is in flight, 表示拡張子.ini's
    // additions are taken, and the drive chooser's labels have come.
    void waitUntilIdle()
    {
        for (int i = 0; i < 2000 && (form->listing().reading() || !form->listing().typeGroupsRead() ||
                                     Drive1()->fetchingLabels());
             ++i) {
            QSignalSpy ended(&form->listing(), &ListingController::readingEnded);
            QSignalSpy labels(Drive1(), &DriveChooser::labelsArrived);
            if (form->listing().reading())
                ended.wait(10);
            else
                labels.wait(10);
        }
        EXPECT_FALSE(form->listing().reading()) << "a read never ended";
    }

    // Opens a folder as a click on its entry does and waits for its listing;
    // false, with the window where it was, when it cannot be read.
    bool openFolder(const QString& path)
    {
        const std::uint64_t request =
            form->listing().open({Dir1()->folderNamed(path)}, OpenReason::FolderClick);
        waitUntilIdle();
        bool listed = false;
        form->listing().whenListed(request, [&](bool l) { listed = l; });
        return listed;
    }

    // A step as the user makes it: delivered by the running event loop.
    static void inEventLoop(const std::function<void()>& step)
    {
        QEventLoop loop;
        QTimer::singleShot(0, [&] {
            step();
            loop.quit();
        });
        loop.exec();
    }
    // A click on the folder list's entry that reads `path`, as the user
    // makes it.
    void clickEntry(const QString& path)
    {
        for (int row = 0; row < Dir1()->count(); ++row) {
            const int index = row - (Dir1()->count() - Dir1()->subFolderCount());
            if (Dir1()->entry(index) == path) {
                QListWidgetItem* item = Dir1()->item(row);
                inEventLoop([&] {
                    QTest::mouseClick(Dir1()->viewport(), Qt::LeftButton, {},
                                      Dir1()->visualItemRect(item).center());
                });
                return;
            }
        }
        ADD_FAILURE() << "no entry " << path.toStdString();
    }

    // The user's pick of a drive in the drive chooser; false when it has no
    // such drive.
    bool pickDrive(const QString& drive)
    {
        if (!Drive1()->setDrive(drive))
            return false;
        emit Drive1()->activated(Drive1()->currentIndex());
        waitUntilIdle();
        return true;
    }

    // Opens a folder of the tree and lists it.
    void list(const std::string& folder)
    {
        ASSERT_TRUE(openFolder(QString::fromStdString(tree.path(folder))));
    }

    // The window's controls, found by their object names as a tool would.
    template <typename T> T* control(const char* name) const
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control named " << name;
        return found;
    }
    TextPane* Text1() const { return control<TextPane>("Text1"); }
    DriveChooser* Drive1() const { return control<DriveChooser>("Drive1"); }
    FolderList* Dir1() const { return control<FolderList>("Dir1"); }
    FileList* File1() const { return control<FileList>("File1"); }
    QGroupBox* Frame1() const { return control<QGroupBox>("Frame1"); }
    QGroupBox* Frame2() const { return control<QGroupBox>("Frame2"); }
    QGroupBox* Frame3() const { return control<QGroupBox>("Frame3"); }
    QGroupBox* Frame4() const { return control<QGroupBox>("Frame4"); }
    OptionButton* Option1() const { return control<OptionButton>("Option1"); }
    OptionButton* Option2() const { return control<OptionButton>("Option2"); }
    OptionButton* Option3() const { return control<OptionButton>("Option3"); }
    OptionButton* option4() const { return control<OptionButton>("option4"); }
    OptionButton* Option5() const { return control<OptionButton>("Option5"); }
    OptionButton* Option6() const { return control<OptionButton>("Option6"); }
    OptionButton* Option7() const { return control<OptionButton>("Option7"); }
    OptionButton* Option8() const { return control<OptionButton>("Option8"); }
    OptionButton* Option9() const { return control<OptionButton>("Option9"); }
    OptionButton* Option10() const { return control<OptionButton>("Option10"); }
    QPushButton* Command1() const { return control<QPushButton>("Command1"); }
    QPushButton* Command2() const { return control<QPushButton>("Command2"); }
    QPushButton* Command3() const { return control<QPushButton>("Command3"); }
    QPushButton* Command4() const { return control<QPushButton>("Command4"); }
    QPushButton* Command5() const { return control<QPushButton>("Command5"); }
    QCheckBox* Check1() const { return control<QCheckBox>("Check1"); }
    QCheckBox* Check2() const { return control<QCheckBox>("Check2"); }
    QCheckBox* Check3() const { return control<QCheckBox>("Check3"); }

    QString text() const { return Text1()->text(); }
    static QString q(const std::string& s) { return QString::fromStdString(s); }
};

} // namespace sorvanta::test
