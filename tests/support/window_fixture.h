// The real window over a temporary program folder, with scripted dialogs and
// clipboard.
#pragma once

#include "fakes.h"
#include "temp_tree.h"
#include "window/form1.h"

#include <QDir>

#include <memory>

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
            form->Form_Unload();
            form.reset();
        }
    }

    // Creates the window, which runs its start-up.
    Form1& open()
    {
        form = std::make_unique<Form1>(*platform, dialogs, clipboard);
        return *form;
    }

    // Opens a folder of the tree in Dir1 and rebuilds.
    void list(const std::string& folder)
    {
        ASSERT_TRUE(form->Dir1->setPath(QString::fromStdString(tree.path(folder))));
        form->displayCheck();
    }

    QString text() const { return form->Text1->text(); }
    static QString q(const std::string& s) { return QString::fromStdString(s); }
};

} // namespace sorvanta::test
