// The seam that says where things are: the separator of paths, the program's
// own folder, the folder of 設定.ini, and the folder the window starts in.
#pragma once

#include <string>

namespace sorvanta {

class Locations {
public:
    virtual ~Locations() = default;
    virtual char16_t separator() const = 0;
    // The folder that holds the program file, without a trailing separator
    // except at a root.
    virtual std::u16string programFolder() const = 0;
    // The folder in which 設定.ini is read and written.
    virtual std::u16string settingsFolder() const = 0;
    // The folder the window starts in when nothing is restored, as its
    // native bytes.
    virtual std::string startFolder() const = 0;
};

} // namespace sorvanta
