// The controls of the window, made by Form1 from the control table and
// handed to the controllers. The object names stay those of the table, so
// tests and tools find them; the members say what each control is.
#pragma once

#include "ui/drive_chooser.h"
#include "ui/file_list.h"
#include "ui/folder_list.h"
#include "ui/option_button.h"
#include "ui/text_pane.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <array>

namespace sorvanta {

struct Controls {
    TextPane* pane = nullptr;       // Text1
    DriveChooser* drives = nullptr; // Drive1
    FolderList* folders = nullptr;  // Dir1
    FileList* files = nullptr;      // File1, hidden

    QGroupBox* formatFrame = nullptr; // Frame1 "表示形式"
    QGroupBox* exportFrame = nullptr; // Frame2 "作成場"
    QGroupBox* modeFrame = nullptr;   // Frame3 "表示場所"
    QGroupBox* typeFrame = nullptr;   // Frame4 "表示拡張子"

    OptionButton* withExtension = nullptr;    // Option1 "拡張子(有)"
    OptionButton* withoutExtension = nullptr; // Option2 "拡張子(無)"
    OptionButton* listFolders = nullptr;      // Option3 "フォルダー名"
    OptionButton* listFiles = nullptr;        // option4 "ファイル名"
    // Option5 to Option10, in the order of the type groups: 画像, 音楽, 圧縮,
    // 動画, オフィス, すべて.
    std::array<OptionButton*, 6> typeGroups{};

    QPushButton* exportHere = nullptr;   // Command1 "その場"
    QPushButton* cutButton = nullptr;    // Command2 "任意字数カット"
    QPushButton* exportChosen = nullptr; // Command3 "任意"
    QPushButton* resetButton = nullptr;  // Command4 "初期値"
    QPushButton* exportAgain = nullptr;  // Command5 "1つ前"

    QCheckBox* numbered = nullptr; // Check1 "ファイル番号"
    QCheckBox* copy = nullptr;     // Check2 "コピー"
    QCheckBox* fullPath = nullptr; // Check3 "フルパス"
};

} // namespace sorvanta
