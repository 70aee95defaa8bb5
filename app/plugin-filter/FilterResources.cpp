// What a host reads from the filter library's file before it calls any
// code: the plug-in property list (section "zorpa_pipl"), the scripting
// terminology ("zorpa_aete") and the version texts ("zorpa_version"). The
// two host resources are laid out in their little-endian form: integers
// little-endian, four-character codes as little-endian 32-bit values,
// Pascal strings as a length byte and the characters. Nothing in the
// library reads them; they are built at compile time.
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

template <size_t N>
struct Bytes
{
    std::array<uint8_t, N> data{};
    size_t size = 0;

    constexpr void u8(uint32_t v) { data[size++] = uint8_t(v); }
    constexpr void u16(uint32_t v)
    {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    constexpr void u32(uint32_t v)
    {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    constexpr void code(const char* c)
    {
        u32(uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
            uint32_t(uint8_t(c[3])));
    }
    constexpr void pascal(const char* s)
    {
        size_t n = 0;
        while (s[n])
            ++n;
        u8(uint32_t(n));
        for (size_t i = 0; i < n; ++i)
            u8(uint8_t(s[i]));
    }
    constexpr void text(const char* s) // with its zero byte
    {
        for (size_t i = 0; s[i]; ++i)
            u8(uint8_t(s[i]));
        u8(0);
    }
    constexpr void padTo(size_t start, size_t length)
    {
        while (size < start + length)
            u8(0);
    }
};

constexpr const char* kEnable =
    "true || in (PSHOP_ImageMode, RGBMode, LabMode, GrayScaleMode, CMYKMode, RGB48Mode, Gray16Mode, "
    "Lab48Mode,CMYK64Mode) || (PSHOP_ImageMode == MultichannelMode && PSHOP_NumTargetChannels == 1)";
// The scope of the scripting terminology: fixed for this plug-in, release
// after release.
constexpr const char* kScope = "6F1C2B7E-4A3D-4E52-9B0F-2D8C5E7A9134";

constexpr auto BuildPiPL()
{
    Bytes<512> b;
    b.u16(1);
    b.u32(0);
    b.u32(10);
    // One property: vendor, key, id 0, the data's padded length, the data.
    auto property = [&b](const char* key, size_t length, auto&& fill) {
        b.code("8BIM");
        b.code(key);
        b.u32(0);
        b.u32(uint32_t(length));
        const size_t start = b.size;
        fill();
        b.padTo(start, length);
    };
    property("kind", 4, [&] { b.code("8BFM"); });
    property("name", 12, [&] { b.pascal("Velmoria"); });
    property("catg", 8, [&] { b.pascal("Zorpa"); });
    property("vers", 4, [&] { b.u32(0x00040000); });
    property("8664", 12, [&] { b.text("ENTRYPOINT"); });
    property("mode", 4, [&] {
        b.u8(0x58);
        b.u8(0x40);
        b.u8(0);
        b.u8(0);
    });
    property("hstm", 56, [&] {
        b.u32(0);
        b.code("zrfS");
        b.code("zrfS");
        b.u16(16000);
        b.text(kScope);
    });
    property("enbl", 192, [&] { b.text(kEnable); });
    property("flly", 4, [&] { b.u32(0x80); });
    property("fici", 28, [&] {
        for (int i = 0; i < 7; ++i) {
            b.u8(1);
            b.u8(1);
            b.u8(0x0E);
            b.u8(0);
        }
    });
    return b;
}

constexpr auto BuildAETE()
{
    Bytes<256> b;
    b.u16(1);
    b.u8(1); // version 1.0
    b.u8(0);
    b.u16(0); // language
    b.u16(0); // script
    b.u16(1); // suites
    b.pascal("Zorpa");
    b.pascal("Zorpa Lab Plug-Ins");
    b.code("zrPa");
    b.u16(1); // level
    b.u16(1); // version
    b.u16(1); // events
    b.pascal("Zorpa Nimbrel");
    b.pascal("Frames and Effects for Photos");
    b.code("zrfS");
    b.code("zrfS");
    b.code("null");
    b.pascal("");
    b.u16(0);
    b.code("#ImR");
    b.pascal("");
    b.u16(0xB000);
    b.u16(3);
    const char* params[3][2] = {{"Plugin Mode", "kAPm"}, {"Mode Parameters", "kAMp"}, {"Signature Addon", "kASp"}};
    for (auto& p : params) {
        b.pascal(p[0]);
        b.code(p[1]);
        b.code("TEXT");
        b.pascal("");
        b.u16(0);
    }
    b.u16(0); // classes
    b.u16(0); // comparison operators
    b.u16(0); // enumerations
    return b;
}

constexpr auto kPiPLBytes = BuildPiPL();
constexpr auto kAETEBytes = BuildAETE();
static_assert(kPiPLBytes.size == 10 + 10 * 16 + 4 + 12 + 8 + 4 + 12 + 4 + 56 + 192 + 4 + 28);

template <const auto& B>
struct Exact
{
    std::array<uint8_t, B.size> data;
};

template <const auto& B>
constexpr Exact<B> Trim()
{
    Exact<B> e{};
    for (size_t i = 0; i < B.size; ++i)
        e.data[i] = B.data[i];
    return e;
}

#ifndef ZORPA_VERSION_TEXT
#define ZORPA_VERSION_TEXT "0.0.0.0"
#endif

} // namespace

extern "C" {
__attribute__((section("zorpa_pipl"), used)) const Exact<kPiPLBytes> zorpa_pipl_16000 = Trim<kPiPLBytes>();
__attribute__((section("zorpa_aete"), used)) const Exact<kAETEBytes> zorpa_aete_16000 = Trim<kAETEBytes>();
__attribute__((section("zorpa_version"), used)) const char zorpa_version_block[] =
    "500=Velmoria\n"
    "CompanyName=Zorpa\n"
    "ProductName=Zorpa Velmoria\n"
    "FileDescription=Velmoria Plugin Thunk Module\n"
    "OriginalFilename=Velmoria.8bf\n"
    "FileVersion=" ZORPA_VERSION_TEXT "\n"
    "ProductVersion=" ZORPA_VERSION_TEXT "\n";
}
