// Opening LibRaw on first use: see LibRawLibrary.h.
#include "fileformat/raw/LibRawLibrary.h"

#include <libraw/libraw.h>
#include <libraw/libraw_version.h>

#include <dlfcn.h>

#include <string>

namespace Zorpa::Document::FileFormat::LibRawLibrary {

namespace {

#define ZORPA_LIBRAW_TEXT2(x) #x
// The second macro is needed because # does not expand its argument: if LIBRAW_SHLIB_CURRENT were
// 23, this gives "23", while one step would give the macro's own name.
#define ZORPA_LIBRAW_TEXT(x) ZORPA_LIBRAW_TEXT2(x)
// The thread-safe LibRaw of the version the headers describe.
constexpr const char* kFileName = "libraw_r.so." ZORPA_LIBRAW_TEXT(LIBRAW_SHLIB_CURRENT);

struct Calls
{
    // dlsym checks no types, so each signature must match LibRaw's C header exactly.
    libraw_data_t* (*init)(unsigned int) = nullptr;
    int (*openBuffer)(libraw_data_t*, void*, size_t) = nullptr;
    int (*unpack)(libraw_data_t*) = nullptr;
    int (*unpackThumb)(libraw_data_t*) = nullptr;
    void (*recycle)(libraw_data_t*) = nullptr;
    void (*close)(libraw_data_t*) = nullptr;
    void (*clearMemory)(libraw_processed_image_t*) = nullptr;
    const char* (*errorText)(int) = nullptr;
    bool loaded = false;
    std::string error;
};

template <class F>
bool Find(void* handle, const char* name, F& out, std::string& error)
{
    out = reinterpret_cast<F>(dlsym(handle, name));
    // Only the first missing name is kept; later failures do not overwrite it.
    if (!out && error.empty())
        error = std::string(kFileName) + " has no entry point " + name;
    return out != nullptr;
}

Calls OpenLibrary()
{
    Calls c;
    // RTLD_NOW makes unresolved symbols fail here, not in the middle of a decode; RTLD_LOCAL keeps
    // the library's symbols from serving others.
    void* handle = dlopen(kFileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        c.error =
            std::string("RAW files need ") + kFileName + ", which cannot be loaded: " + (why ? why : "unknown error");
        return c;
    }
    // Kept open for the rest of the process: processors made by it may live
    // until exit.
    bool ok = Find(handle, "libraw_init", c.init, c.error);
    // Find stands left of && so that every lookup runs even after one has failed.
    ok = Find(handle, "libraw_open_buffer", c.openBuffer, c.error) && ok;
    ok = Find(handle, "libraw_unpack", c.unpack, c.error) && ok;
    ok = Find(handle, "libraw_unpack_thumb", c.unpackThumb, c.error) && ok;
    ok = Find(handle, "libraw_recycle", c.recycle, c.error) && ok;
    ok = Find(handle, "libraw_close", c.close, c.error) && ok;
    ok = Find(handle, "libraw_dcraw_clear_mem", c.clearMemory, c.error) && ok;
    ok = Find(handle, "libraw_strerror", c.errorText, c.error) && ok;
    c.loaded = ok;
    return c;
}

// Opens the library once, on first use and thread-safely. A failure is remembered too: it is not
// tried again in this process.
const Calls& Library()
{
    static const Calls calls = OpenLibrary();
    return calls;
}

libraw_data_t* DataOf(LibRaw& processor) { return &processor.imgdata; }

} // namespace

// The text handed out stays valid until exit and is empty after a successful load.
bool Load(const char** error)
{
    const Calls& c = Library();
    if (error)
        *error = c.error.c_str();
    return c.loaded;
}

// Null when the library is unavailable or LibRaw cannot make a processor. The result must go back
// through Destroy, not delete.
LibRaw* Create(unsigned flags)
{
    const Calls& c = Library();
    if (!c.loaded)
        return nullptr;
    libraw_data_t* data = c.init(flags);
    // The C interface hands out the processor's data; the processor is the
    // object that holds it.
    return data ? static_cast<LibRaw*>(data->parent_class) : nullptr;
}

void Destroy(LibRaw* processor)
{
    if (!processor)
        return;
    const Calls& c = Library();
    c.recycle(DataOf(*processor));
    c.close(DataOf(*processor));
}

// Needs no loaded test: a processor comes from Create, which gives one only when all entry points
// were found. The buffer must outlive the processor's use of it.
int OpenBuffer(LibRaw& processor, void* data, size_t size)
{
    return Library().openBuffer(DataOf(processor), data, size);
}

int Unpack(LibRaw& processor) { return Library().unpack(DataOf(processor)); }

int UnpackThumb(LibRaw& processor) { return Library().unpackThumb(DataOf(processor)); }

void ClearMemory(libraw_processed_image_t* image)
{
    if (image)
        Library().clearMemory(image);
}

const char* ErrorText(int code)
{
    const Calls& c = Library();
    // Without the library its message table is out of reach, so the answer is an empty string, not
    // null.
    return c.loaded ? c.errorText(code) : "";
}

} // namespace Zorpa::Document::FileFormat::LibRawLibrary
