/*
 * Asks the system's converter about one UTF-16 unit at a time and gathers the answers in a table
 * of 0x10000 entries indexed by the unit. The two builds call different converters but apply the
 * same test: the unit must give one or two bytes, and those bytes must give the unit back.
 * Whatever fails the test keeps kNoShiftJisCode. The finished table is kept for the life of the
 * process.
 */
#include "platform/shift_jis_table.h"

#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace sorvanta {

namespace {

constexpr unsigned kCodePage = 932;

// Half of a surrogate pair is no character by itself, so these units are skipped and keep
// kNoShiftJisCode.
bool isSurrogate(unsigned c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

#ifdef _WIN32

std::vector<std::uint16_t> builtTable()
{
    std::vector<std::uint16_t> table(0x10000, kNoShiftJisCode);
    for (unsigned c = 0; c < 0x10000; ++c) {
        if (isSurrogate(c))
            continue;
        const wchar_t wide = static_cast<wchar_t>(c);
        char bytes[4];
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes,
                                          nullptr, &usedDefault);
        // n is 0 when the call fails, and usedDefault tells that a replacement character was
        // written in place of the real one.
        if (n < 1 || n > 2 || usedDefault)
            continue;
        wchar_t back[2];
        if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, n, back, 2) != 1 || back[0] != wide)
            continue;
        // Two bytes are packed lead byte first: U+3042 gives 0x82 0xA0 and is stored as 0x82A0,
        // while "A" is stored as 0x41. The casts to unsigned char keep bytes from 0x80 up from
        // being sign-extended.
        table[c] = n == 1 ? static_cast<unsigned char>(bytes[0])
                          : static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                                       static_cast<unsigned char>(bytes[1]));
    }
    return table;
}

#else

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    // The bytes of `in`, or none when it does not convert whole.
    std::size_t convert(const char* in, std::size_t inSize, char* out, std::size_t outSize) const
    {
        // Puts the handle back in its initial state, so that nothing from a failed earlier
        // conversion reaches this one.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        char* inAt = const_cast<char*>(in);
        char* outAt = out;
        std::size_t inLeft = inSize, outLeft = outSize;
        // A result above 0 counts characters converted one way only and passes here; the caller's
        // conversion back is what rejects them.
        if (iconv(handle_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return 0;
        // A call without input writes out whatever the converter still holds back, which has to be
        // counted in the size.
        if (iconv(handle_, nullptr, nullptr, &outAt, &outLeft) == static_cast<std::size_t>(-1))
            return 0;
        return outSize - outLeft;
    }

private:
    iconv_t handle_;
};

std::vector<std::uint16_t> builtTable()
{
    const Converter encode("CP932", "UTF-16LE");
    const Converter decode("UTF-16LE", "CP932");
    if (!encode.ok() || !decode.ok())
        return {};
    std::vector<std::uint16_t> table(0x10000, kNoShiftJisCode);
    for (unsigned c = 0; c < 0x10000; ++c) {
        if (isSurrogate(c))
            continue;
        // UTF-16LE puts the low byte first: U+3042 becomes 0x42 0x30.
        const char unit[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        char bytes[8];
        const std::size_t n = encode.convert(unit, 2, bytes, sizeof bytes);
        if (n < 1 || n > 2)
            continue;
        char back[8];
        if (decode.convert(bytes, n, back, sizeof back) != 2 || back[0] != unit[0] || back[1] != unit[1])
            continue;
        table[c] = n == 1 ? static_cast<unsigned char>(bytes[0])
                          : static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                                       static_cast<unsigned char>(bytes[1]));
    }
    return table;
}

#endif

} // namespace

ShiftJisTable shiftJisTable()
{
    // A local static is initialised once even when several threads call at the same time; the
    // later callers wait for it.
    static const std::vector<std::uint16_t> table = builtTable();
    return table;
}

} // namespace sorvanta
