// The table of format classes the library can build, in probing order, with
// the registry group each belongs to. FileFormatManager::RegisterFormats
// creates one object per row of every chosen group. A format joins by adding
// its row (with its include) to FileFormatRegistry.cpp.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace Zorpa::Document::FileFormat {

class FileFormatBase;

enum class FormatGroup {
    Standard,
    Native,
    PSD,
    RAW,
    HDR,
    SVG,
    ODI,
    PDF,
};

// A set of groups, named as it is written: FormatGroups{FormatGroup::HDR,
// FormatGroup::SVG}.
class FormatGroups
{
public:
    constexpr FormatGroups() = default;
    constexpr FormatGroups(std::initializer_list<FormatGroup> groups)
    {
        for (FormatGroup g : groups)
            m_bits |= Bit(g);
    }
    constexpr bool Has(FormatGroup g) const { return (m_bits & Bit(g)) != 0; }
    constexpr FormatGroups operator|(FormatGroups o) const { return FromBits(m_bits | o.m_bits); }
    constexpr bool operator==(FormatGroups o) const { return m_bits == o.m_bits; }
    static constexpr FormatGroups All() { return FromBits(Bit(FormatGroup::PDF) * 2 - 1); }

private:
    static constexpr uint32_t Bit(FormatGroup g) { return 1u << unsigned(g); }
    static constexpr FormatGroups FromBits(uint32_t bits)
    {
        FormatGroups s;
        s.m_bits = bits;
        return s;
    }
    uint32_t m_bits = 0;
};

// What every manager registers when it is made.
constexpr FormatGroups kDefaultFormatGroups{FormatGroup::Standard, FormatGroup::PSD, FormatGroup::RAW};
// The groups the application's managers add to those when they want every
// format: the native format, HDR, SVG, ODI and PDF.
constexpr FormatGroups kOptionalFormatGroups{FormatGroup::Native, FormatGroup::HDR, FormatGroup::SVG, FormatGroup::ODI,
                                             FormatGroup::PDF};

struct FormatFactory
{
    FormatGroup group;
    const char* className; // for logs and tests
    FileFormatBase* (*create)();
};

template <class T>
FileFormatBase* NewFormat()
{
    return new T();
}

// The rows in creation order; count set to their number.
const FormatFactory* FormatFactories(int& count);

} // namespace Zorpa::Document::FileFormat
