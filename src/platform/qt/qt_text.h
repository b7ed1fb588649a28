// Views between QString and the core's UTF-16 texts, without copying.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace sorvanta {

inline std::u16string_view view(const QString& s)
{
    return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

inline std::u16string u16(const QString& s)
{
    return std::u16string(view(s));
}

inline QString qstr(std::u16string_view s)
{
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

} // namespace sorvanta
