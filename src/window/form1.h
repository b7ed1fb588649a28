// Form1: the program's one window. It creates the controls of the control
// table, and its handlers live with their subsystems: the option handlers in
// listing/, the drive, folder and drop handlers in navigation/, the export
// handlers in export/, start-up, shut-down and resize here in window/.
#pragma once

#include "listing/display_check.h"
#include "platform/platform.h"
#include "window/drive_chooser.h"
#include "window/file_list.h"
#include "window/folder_list.h"
#include "window/option_button.h"
#include "window/seams.h"
#include "window/text_pane.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace sorvanta {

// The local file names a drop carries, in native form.
QStringList droppedFileNames(const QMimeData* data);

class Form1 : public QWidget {
    Q_OBJECT
public:
    // Creates the window and runs Form_Load, before the window is shown.
    Form1(const Platform& platform, Dialogs& dialogs, Clipboard& clipboard, QWidget* parent = nullptr);

    const Platform& platform() const { return platform_; }
    表示チェック& listing() { return listing_; }
    void displayCheck() { listing_.displayCheck(); }

    // The window's outer placement in layout units, frame included.
    float windowLeft() const;
    float windowTop() const;
    float windowWidth() const;
    float windowHeight() const;
    void setWindowLeft(float v);
    void setWindowTop(float v);
    void setWindowWidth(float v);
    void setWindowHeight(float v);
    float clientWidth() const { return static_cast<float>(width() * 15); }
    float clientHeight() const { return static_cast<float>(height() * 15); }

    QString appFolder;
    QString lastSaveFolder;

    // The controls, by their names in the control table.
    TextPane* Text1 = nullptr;
    DriveChooser* Drive1 = nullptr;
    FolderList* Dir1 = nullptr;
    FileList* File1 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr;
    OptionButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *option4 = nullptr;
    OptionButton *Option5 = nullptr, *Option6 = nullptr, *Option7 = nullptr, *Option8 = nullptr,
                 *Option9 = nullptr, *Option10 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;

    // Start-up, shut-down and the empty-drive warning (window/).
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void warnEmptyDrive();

    // Display options (listing/).
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void option4_Click();
    void fileType_Click(OptionButton* option);
    void Check1_Click();
    void Check3_Click();
    void Command2_Click();
    void Command4_Click();

    // Navigation (navigation/).
    void Drive1_Change();
    void Dir1_Click();
    void Dir1_OLEDragDrop(const QMimeData* data);

    // Export (export/).
    void Command1_Click();
    void Command3_Click();
    void Command5_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    bool startUp();
    void startUpRecovery();
    QString settingsPath() const;
    QString exportBaseName() const;
    void openDroppedPath(QString& droppedPath);
    bool writeListing(const QString& folder, const QString& baseName);

    const Platform& platform_;
    Dialogs& dialogs_;
    Clipboard& clipboard_;
    表示チェック listing_;
    // The drive whose opening failed last, so the fallback never returns to it.
    QString failedDrive_;
    bool unloaded_ = false;
    // An outer size restored before the window manager framed the window,
    // in pixels (-1: none): the frame is added only once it is known.
    void applyOuterSizeOnceFramed();
    int wantedOuterWidth_ = -1, wantedOuterHeight_ = -1;
    int framePolls_ = 0;
};

} // namespace sorvanta
