// The host's scripting descriptor as INFO text and back, against a small
// descriptor host of the test's own; Boost's INFO reader is the oracle for
// the text.
#include <gtest/gtest.h>

#include <boost/property_tree/info_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/link/LinkSupport.h"
#include "plugin/thunk/ThunkState.h"

using namespace Zorpa::Host;
namespace Thunk = Zorpa::Thunk;
namespace pt = boost::property_tree;

namespace {

// One descriptor entry, where `type` decides which value member counts. `flags` has two uses: for
// reading it is the host's flag word, and in written text items it records how the text arrived, 1
// as a handle and 2 as a Pascal string.
struct Item
{
    uint32_t key = 0, type = 0;
    int32_t flags = 0;
    std::string text;
    int32_t integer = 0;
    double real = 0;
    bool boolean = false;
    uint32_t enumType = 0, enumValue = 0;
};

Item It(uint32_t key, uint32_t type, int32_t flags = 0, std::string text = {}, int32_t integer = 0)
{
    Item i;
    i.key = key, i.type = type, i.flags = flags, i.text = std::move(text), i.integer = integer;
    return i;
}

// What lies behind both handle kinds of this host: a text uses `bytes`, a descriptor uses `items`.
// Sharing one type lets DisposeH release either.
struct FakeHandle
{
    std::string bytes;
    std::vector<Item> items;
};

// Handles created and not yet disposed of. TearDown expects it empty, which is how the tests find
// leaks.
std::set<FakeHandle*> g_live;
int g_openWrites = 0;
// Never reset between tests, so compare it with a value taken earlier in the same test.
int g_disposed = 0;

// The returned handle is really a FakeHandle pointer, so its bytes can be reached only through
// LockH, not by dereferencing the handle.
Handle NewH(int32 size)
{
    auto* h = new FakeHandle;
    h->bytes.assign(size_t(size), '\0');
    g_live.insert(h);
    return reinterpret_cast<Handle>(h);
}
void DisposeH(Handle h)
{
    auto* f = reinterpret_cast<FakeHandle*>(h);
    // Looks the pointer up without following it. ASSERT returns from this function, so a handle
    // disposed of twice is reported as a failure and not deleted again.
    ASSERT_TRUE(g_live.count(f));
    g_live.erase(f);
    ++g_disposed;
    delete f;
}
int32 SizeH(Handle h) { return int32(reinterpret_cast<FakeHandle*>(h)->bytes.size()); }
// The pointer stays valid until the handle is disposed of, because nothing resizes `bytes`;
// unlocking therefore has nothing to do.
char* LockH(Handle h, Boolean) { return reinterpret_cast<FakeHandle*>(h)->bytes.data(); }
void UnlockH(Handle) {}
HandleProcs g_handles = {1, 9, NewH, DisposeH, SizeH, nullptr, LockH, UnlockH, nullptr, DisposeH};

// A walk over a descriptor's items. `cur` is null until Key has returned an item, so the value
// getters may be called only after it.
struct Reader
{
    FakeHandle* d;
    size_t next = 0;
    Item* cur = nullptr;
};
PIReadDescriptor OpenR(PIDescriptorHandle d, DescriptorKeyID*)
{
    return reinterpret_cast<PIReadDescriptor>(new Reader{reinterpret_cast<FakeHandle*>(d)});
}
OSErr CloseR(PIReadDescriptor t)
{
    delete reinterpret_cast<Reader*>(t);
    return 0;
}
// Moves to the next item and returns 0 once all have been given. `cur` points into the
// descriptor's vector, which must not change while it is being read.
Boolean Key(PIReadDescriptor t, DescriptorKeyID* k, DescriptorTypeID* ty, int32* f)
{
    auto* r = reinterpret_cast<Reader*>(t);
    if (r->next >= r->d->items.size())
        return 0;
    r->cur = &r->d->items[r->next++];
    *k = r->cur->key, *ty = r->cur->type, *f = r->cur->flags;
    return 1;
}
Item& Cur(PIReadDescriptor t) { return *reinterpret_cast<Reader*>(t)->cur; }
// The comma stores the value and then returns 0 for success; the getters below do the same.
OSErr GetI(PIReadDescriptor t, int32* v) { return *v = Cur(t).integer, 0; }
OSErr GetF(PIReadDescriptor t, double* v) { return *v = Cur(t).real, 0; }
OSErr GetB(PIReadDescriptor t, Boolean* v) { return *v = Cur(t).boolean, 0; }
// The new handle belongs to the caller. One that is not disposed of stays in g_live and fails the
// test at TearDown.
OSErr GetT(PIReadDescriptor t, Handle* v)
{
    // The host's text handles end in a zero byte, which is not part of the text.
    *v = NewH(int32(Cur(t).text.size() + 1));
    std::memcpy(LockH(*v, 0), Cur(t).text.c_str(), Cur(t).text.size() + 1);
    return 0;
}
OSErr GetE(PIReadDescriptor t, DescriptorEnumID* v) { return *v = Cur(t).enumValue, 0; }
// Entries not set here stay null from the {} initialisation; there is no getter for unit floats
// among those set.
ReadDescriptorProcs MakeRead()
{
    ReadDescriptorProcs p{};
    p.readDescriptorProcsVersion = 1;
    p.numReadDescriptorProcs = 8;
    p.openReadDescriptorProc = OpenR;
    p.closeReadDescriptorProc = CloseR;
    p.getKeyProc = Key;
    p.getIntegerProc = GetI;
    p.getFloatProc = GetF;
    p.getBooleanProc = GetB;
    p.getTextProc = GetT;
    p.getEnumeratedProc = GetE;
    return p;
}
ReadDescriptorProcs g_read = MakeRead();

struct Writer
{
    std::vector<Item> items;
};
PIWriteDescriptor OpenW()
{
    ++g_openWrites;
    return reinterpret_cast<PIWriteDescriptor>(new Writer);
}
// Hands over whatever was put so far as a new descriptor handle owned by the caller, so even an
// abandoned write yields a handle that has to be disposed of.
OSErr CloseW(PIWriteDescriptor t, PIDescriptorHandle* out)
{
    --g_openWrites;
    auto* w = reinterpret_cast<Writer*>(t);
    Handle h = NewH(0);
    reinterpret_cast<FakeHandle*>(h)->items = w->items;
    delete w;
    *out = reinterpret_cast<PIDescriptorHandle>(h);
    return 0;
}
std::vector<Item>& Items(PIWriteDescriptor t) { return reinterpret_cast<Writer*>(t)->items; }
OSErr PutI(PIWriteDescriptor t, DescriptorKeyID k, int32 v)
{
    Items(t).push_back(It(k, 0x6C6F6E67, 0, "", v));
    return 0;
}
OSErr PutF(PIWriteDescriptor t, DescriptorKeyID k, const double* v)
{
    Item i = It(k, 0x646F7562);
    i.real = *v;
    Items(t).push_back(i);
    return 0;
}
OSErr PutB(PIWriteDescriptor t, DescriptorKeyID k, Boolean v)
{
    Item i = It(k, 0x626F6F6C);
    i.boolean = v;
    Items(t).push_back(i);
    return 0;
}
// Takes ownership of the text handle and disposes of it, so a caller that also did so would fail
// the check in DisposeH. c_str() ends the text at its first zero byte.
OSErr PutT(PIWriteDescriptor t, DescriptorKeyID k, Handle h)
{
    Item i = It(k, 0x54455854);
    i.text = reinterpret_cast<FakeHandle*>(h)->bytes.c_str();
    i.flags = 1; // came as a handle
    DisposeH(h);
    Items(t).push_back(i);
    return 0;
}
OSErr PutE(PIWriteDescriptor t, DescriptorKeyID k, DescriptorEnumTypeID type, DescriptorEnumID v)
{
    Item i = It(k, 0x656E756D);
    i.enumType = type, i.enumValue = v;
    Items(t).push_back(i);
    return 0;
}
// The length comes from the first byte alone, so no terminator is needed.
OSErr PutS(PIWriteDescriptor t, DescriptorKeyID k, const unsigned char* p)
{
    Item i = It(k, 0x54455854);
    i.text.assign(reinterpret_cast<const char*>(p + 1), p[0]);
    i.flags = 2; // came as a Pascal string
    Items(t).push_back(i);
    return 0;
}
WriteDescriptorProcs MakeWrite()
{
    WriteDescriptorProcs p{};
    p.writeDescriptorProcsVersion = 1;
    p.numWriteDescriptorProcs = 8;
    p.openWriteDescriptorProc = OpenW;
    p.closeWriteDescriptorProc = CloseW;
    p.putIntegerProc = PutI;
    p.putFloatProc = PutF;
    p.putBooleanProc = PutB;
    p.putTextProc = PutT;
    p.putEnumeratedProc = PutE;
    p.putStringProc = PutS;
    return p;
}
WriteDescriptorProcs g_write = MakeWrite();

uint32_t C(const char* s) { return Zorpa::RPC::code_from_string(s); }

class ParamsText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fr.handleProcs = &g_handles;
        fr.descriptorParameters = &dp;
        dp.readDescriptorProcs = &g_read;
        dp.writeDescriptorProcs = &g_write;
        Thunk::Entry().filterRecord = &fr;
        g_openWrites = 0;
    }
    // The descriptor still attached to `dp` is the one handle a test may leave behind. After its
    // release, any other live handle is a leak in the code under test.
    void TearDown() override
    {
        if (dp.descriptor)
            DisposeH(reinterpret_cast<Handle>(dp.descriptor));
        EXPECT_TRUE(g_live.empty()) << g_live.size() << " handles left";
    }
    // Does not release a descriptor set earlier, so call it at most once per test.
    void SetDescriptor(std::vector<Item> items)
    {
        Handle h = NewH(0);
        reinterpret_cast<FakeHandle*>(h)->items = std::move(items);
        dp.descriptor = reinterpret_cast<PIDescriptorHandle>(h);
    }
    // Follows dp.descriptor at the time of the call. A successful write replaces that handle, so
    // fetch the items afterwards.
    std::vector<Item>& Written() { return reinterpret_cast<FakeHandle*>(dp.descriptor)->items; }

    FilterRecord fr{};
    PIDescriptorParameters dp{};
};

} // namespace

TEST_F(ParamsText, ReadsEveryKnownKeyInOrder)
{
    // The inner quotes check that the text is escaped in a way Boost's reader undoes.
    Item text = It(C("kAPm"), C("TEXT"), 3, "Old \"photo\" look");
    Item number = It(C("kAMp"), C("long"), 0, "", -1);
    Item unit = It(C("Wdth"), C("UntF"));
    // This key has no four-character form, so its name must appear as 0x0000002A.
    Item flag = It(0x0000002A, C("bool"));
    flag.boolean = true;
    Item real = It(C("Amnt"), C("doub"));
    real.real = 0.1;
    // The trailing space of the name survives reading only if the name is quoted.
    Item choice = It(C("Clr "), C("enum"));
    choice.enumValue = 0x52642020;
    SetDescriptor({text, number, unit, flag, real, choice, text});
    const std::string info = Thunk::read_params_as_string();
    pt::ptree tree;
    std::istringstream in(info);
    ASSERT_NO_THROW(pt::read_info(in, tree)) << info;
    ASSERT_EQ(tree.size(), 6u) << info; // the unit float is dropped, the repeated key kept
    std::vector<std::string> names;
    for (const auto& z : tree) {
        EXPECT_EQ(z.first, "z");
        names.push_back(z.second.get<std::string>("n"));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"kAPm", "kAMp", "0x0000002A", "Amnt", "Clr ", "kAPm"}));
    auto it = tree.begin();
    EXPECT_EQ(it->second.get<std::string>("v"), "Old \"photo\" look");
    EXPECT_EQ(it->second.get<std::string>("f"), "3");
    // The integer -1 is written as its unsigned 32-bit value.
    EXPECT_EQ((++it)->second.get<std::string>("v"), "4294967295");
    EXPECT_EQ((++it)->second.get<std::string>("v"), "true");
    EXPECT_EQ((++it)->second.get<double>("v"), 0.1); // 17 digits read back exactly
    // The enum value is written in decimal, here 1382293536, since a plain unsigned read would not
    // accept hex.
    EXPECT_EQ((++it)->second.get<uint32_t>("v"), 0x52642020u);
    EXPECT_NE(info.find("\n    n kAPm\n"), std::string::npos) << "four-space indentation:\n" << info;
}

TEST_F(ParamsText, NothingToReadGivesTheEmptyText)
{
    // First the parameters exist without a descriptor, then the parameters themselves are missing.
    EXPECT_EQ(Thunk::read_params_as_string(), "");
    fr.descriptorParameters = nullptr;
    EXPECT_EQ(Thunk::read_params_as_string(), "");
}

TEST_F(ParamsText, WritesANewDescriptorFromTheText)
{
    // Gives the write an old descriptor to replace. If it were not disposed of, TearDown would
    // find it.
    SetDescriptor({});
    // The two sides of a limit: 254 characters still go through putStringProc, 255 through
    // putTextProc.
    const std::string t254(254, 'a'), t255(255, 'b');
    // Seven entries of which six are written, as the UntF one is skipped without failing the call.
    // None carries an `f` line, so flags are optional.
    const std::string info = "z\n{\n n kAPm\n t TEXT\n v \"Old \\\"photo\\\" look\"\n}\n"
                             "z\n{\n n 0x0000002A\n t long\n v 4294967295\n}\n"
                             "z\n{\n n \"Clr \"\n t enum\n e 1\n v 2\n}\n"
                             "z\n{\n n shrt\n t TEXT\n v " +
                             t254 + "\n}\nz\n{\n n long\n t TEXT\n v " + t255 +
                             "\n}\n"
                             "z\n{\n n Wdth\n t UntF\n v 3\n}\n"
                             "z\n{\n n Amnt\n t doub\n v 0.10000000000000001\n}\n";
    ASSERT_TRUE(Thunk::write_params_from_string(info));
    EXPECT_EQ(g_openWrites, 0);
    EXPECT_EQ(dp.recordInfo, 0);
    const auto& w = Written();
    ASSERT_EQ(w.size(), 6u);
    EXPECT_EQ(w[0].text, "Old \"photo\" look");
    // 4294967295 comes back as the signed value -1, the reverse of the reading test.
    EXPECT_EQ(w[1].integer, -1);
    EXPECT_EQ(w[2].enumType, 1u);
    EXPECT_EQ(w[2].enumValue, 2u);
    EXPECT_EQ(w[3].text, t254);
    EXPECT_EQ(w[3].flags, 2); // a Pascal string
    EXPECT_EQ(w[4].text, t255);
    EXPECT_EQ(w[4].flags, 1); // a text handle
    EXPECT_EQ(w[5].real, 0.1);
}

// A failed write leaves the host's descriptor as it was and closes the write
// descriptor it opened (whose half-written result is dropped).
TEST_F(ParamsText, FailedWriteKeepsTheOldDescriptorAndClosesTheNewOne)
{
    SetDescriptor({It(C("keep"), C("long"))});
    const PIDescriptorHandle before = dp.descriptor;
    // Nonzero, because a successful write leaves 0 here and a wrong reset would otherwise not be
    // seen.
    dp.recordInfo = 1;
    const int disposed = g_disposed;
    // The first entry is good and gets written; the second is an enum without its `e` line, so the
    // failure comes with the write descriptor already open.
    const std::string info = "z\n{\n n kAPm\n t TEXT\n v first\n}\nz\n{\n n \"Clr \"\n t enum\n v 2\n}\n";
    EXPECT_FALSE(Thunk::write_params_from_string(info));
    EXPECT_EQ(dp.descriptor, before);
    EXPECT_EQ(dp.recordInfo, 1);
    EXPECT_EQ(g_openWrites, 0);
    // Exactly one: "first" is short enough to go as a Pascal string, so no text handle adds to the
    // count.
    EXPECT_EQ(g_disposed, disposed + 1); // the half-written descriptor
    // An unclosed brace fails in parsing and is reported as false, not as an exception.
    EXPECT_FALSE(Thunk::write_params_from_string("z\n{\n"));
    EXPECT_EQ(g_openWrites, 0);
}

TEST_F(ParamsText, AnEntryOtherThanZIsAnError)
{
    SetDescriptor({});
    // The stray `q` follows a valid entry. Unlike the failures above it throws, and still the
    // write must be closed and its result released.
    EXPECT_THROW(Thunk::write_params_from_string("z\n{\n n a\n t long\n v 1\n}\nq 1\n"), Thunk::link_assertion);
    EXPECT_EQ(g_openWrites, 0);
    // The host still has its old, empty descriptor; the entry before `q` did not reach it.
    EXPECT_TRUE(Written().empty());
}
