// The module 表示チェック: the rebuild of the listing from the controls of
// Form1, the switch of the file options, and the module's two values.
#pragma once

#include <QString>

#include <cstdint>

namespace sorvanta {

class Form1;
class Clipboard;

class 表示チェック {
public:
    表示チェック(Form1& form, Clipboard& clipboard) : form_(form), clipboard_(clipboard) {}

    // Rebuilds the whole listing: reads every option afresh, points File1 at
    // Dir1's folder, records currentFolder, sets Text1 and the clipboard. Each
    // step is guarded on its own: one that fails is skipped.
    void displayCheck();

    // Enable or disable the eight options that only matter for file listings,
    // leaving their selections alone.
    void fileOptionsOff();
    void fileOptionsOn();

    // The folder last listed, a root as its designator (C:; "/" on POSIX).
    QString currentFolder;
    // Leading characters cut from every name; never saved.
    std::int16_t cutCount = 0;

private:
    void switchFileOptions(bool enabled);

    Form1& form_;
    Clipboard& clipboard_;
};

} // namespace sorvanta
