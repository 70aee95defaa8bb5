// The layer-effect records of the native document (the records of sub-block
// 0x800010): the effects' entries of the painting-library table
// (NativeLayerKinds.h).
// Nothing calls into this file: programs link it by the name
// zorpa_native_effect_records (fileformat/CMakeLists.txt), and it installs
// its entries before main.
//
// Every record is the effect head (disabled byte, blend mode, opacity) or,
// for the relief kinds, the two combiners, then the layout of its id. What
// an effect holds beyond its layout follows the layout as value records
// (older readers stop at the layout's end): the drop shadow's
// "LayerKnocks" when it is off.
//
// After the colours a layout is a row of cells, each one of the effect
// class's fields (kFields, EffectRecords.h) named by its key, or a reserved
// word. Where the file keeps the fields in the order of the class's list,
// the cells are made from the list; the glows and the relief kinds keep
// theirs in an order of their own, and the stroke has reserved words
// between its fields.
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaLayers.h"

#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"

#include <algorithm>

namespace Zorpa::Document::FileFormat {

namespace {

// Record ids.
enum : uint32_t {
    kRecOverlay = 14,
    kRecStroke = 15,
    kRecDropShadow = 16,
    kRecOldBevel = 17,
    kRecOldEmboss = 18,
    kRecOldScarf = 19,
    kRecInnerGlow = 20,
    kRecInnerShadow = 21,
    kRecOuterGlow = 22,
    kRecSatin = 24,
    kRecBevel = 43,
    kRecEmboss = 44,
    kRecScarf = 45,
};

// The stroke's reserved word and the word the stroke layout keeps beside
// its settings (our stroke has no setting of it: its value is 1).
constexpr uint32_t kStrokeReserved = 100;
constexpr uint32_t kStrokeWord = 1;

// How a layout keeps one field.
enum class Cell : uint8_t {
    kWord,            // a number as a 32-bit word
    kRangedWord,      // a word brought into the field's range when read
    kBool,            // a switch as a byte
    kNewBool,         // a switch byte the old relief records (17 to 19) lack
    kPosition,        // an edge position 0, 1, 2 as the byte 1, 2, 3, nothing
                      // for another value; another byte read keeps the value
    kPositionOrInner, // the same, another byte read as 0 (inside)
    kExtra,           // a switch kept as a value record after the layout,
                      // written only when off
    kReserved,        // a word of no field: written as word, skipped
};

struct NativeCell
{
    Cell cell = Cell::kReserved;
    const char* key = nullptr; // the field's key; none for a reserved word
    uint32_t word = 0;         // a reserved word's value
};

constexpr NativeCell Word(const char* key) { return NativeCell{Cell::kWord, key, 0}; }
constexpr NativeCell Reserved(uint32_t word) { return NativeCell{Cell::kReserved, nullptr, word}; }
constexpr bool IsNumberCell(Cell c) { return c != Cell::kBool && c != Cell::kNewBool && c != Cell::kExtra; }

// The cells of a layout that keeps a class's fields in the list's order:
// numbers as words, switches as flags says.
template <class P, size_t N>
constexpr std::array<NativeCell, N> CellsOfFields(const std::array<EffectField<P>, N>& fields, Cell flags)
{
    std::array<NativeCell, N> cells{};
    for (size_t i = 0; i < N; ++i)
        cells[i] = NativeCell{fields[i].number ? Cell::kWord : flags, fields[i].key, 0};
    return cells;
}

constexpr bool SameKey(const char* a, const char* b)
{
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// Whether every cell but the reserved words names a field of the list of
// its own sort (a number or a switch).
template <class P, size_t N, size_t M>
constexpr bool CellsNameFields(const std::array<NativeCell, M>& cells, const std::array<EffectField<P>, N>& fields)
{
    for (const NativeCell& c : cells) {
        if (c.cell == Cell::kReserved)
            continue;
        bool found = false;
        for (const EffectField<P>& f : fields)
            found = found || (SameKey(c.key, f.key) && (f.number != nullptr) == IsNumberCell(c.cell));
        if (!found)
            return false;
    }
    return true;
}

constexpr auto kOverlayCells = CellsOfFields(ColorOverlay::kFields, Cell::kBool);
constexpr auto kDropShadowCells = CellsOfFields(DropShadow::kFields, Cell::kExtra);
constexpr auto kInnerShadowCells = CellsOfFields(InnerShadow::kFields, Cell::kBool);
constexpr auto kSatinCells = CellsOfFields(Satin::kFields, Cell::kBool);
// The glows keep the spread (choke) before the range.
constexpr std::array kOuterGlowCells{Word("Spread"), NativeCell{Cell::kRangedWord, "Range"}, Word("Size")};
constexpr std::array kInnerGlowCells{Word("Choke"), NativeCell{Cell::kRangedWord, "Range"}, Word("Size")};
constexpr std::array kStrokeCells{Word("Size"), Reserved(kStrokeReserved), Word("Smooth"), Reserved(kStrokeWord),
                                  NativeCell{Cell::kPositionOrInner, "Position"}};
// The numbers first, the gradient among them, then the direction and the
// position.
constexpr std::array kReliefCells{Word("Size"),
                                  Word("Smooth"),
                                  Word("Angle"),
                                  Word("Altitude"),
                                  Word("Depth"),
                                  Word("Border"),
                                  Word("Gradient"),
                                  NativeCell{Cell::kNewBool, "isUp"},
                                  NativeCell{Cell::kPosition, "Position"}};

static_assert(CellsNameFields(kOuterGlowCells, OuterGlow::kFields));
static_assert(CellsNameFields(kInnerGlowCells, InnerGlow::kFields));
static_assert(CellsNameFields(kStrokeCells, ColorStroke::kFields));
static_assert(CellsNameFields(kReliefCells, BaseEmboss::kFields));

// A layout's cells as the kind table holds them.
struct CellList
{
    template <size_t N>
    constexpr CellList(const std::array<NativeCell, N>& cells) : first(cells.data()), count(N)
    {}
    const NativeCell* begin() const { return first; }
    const NativeCell* end() const { return first + count; }
    const NativeCell* first;
    size_t count;
};

LayerCombiner::ptr_t NewCombiner(uint32_t mode, float opacity)
{
    LayerCombiner::ptr_t c(new LayerCombiner());
    c->SetMode(int32_t(mode));
    c->SetOpacity(opacity);
    return c;
}

int64_t WriteCombiner(ZorpaFileStruct& out, const LayerCombiner::ptr_t& c)
{
    const int64_t n = out.WriteUInt32(uint32_t(c ? c->Mode() : 2));
    return n + out.WriteFloat(c ? c->Opacity() : 1.0f);
}

int64_t WriteHead(ZorpaFileStruct& out, const LayerEffect& e, const LayerCombiner::ptr_t& c)
{
    const int64_t n = out.WriteBool(e.IsDisabled());
    return n + WriteCombiner(out, c);
}

// Positions 0, 1, 2 as bytes 1, 2, 3.
int64_t WritePosition(ZorpaFileStruct& out, int32_t position)
{
    if (position < 0 || position > 2)
        return 0;
    return out.WriteByte(uint8_t(position + 1));
}

template <class P, size_t N>
int64_t WriteCells(ZorpaFileStruct& out, const P& p, const std::array<EffectField<P>, N>& fields, CellList cells)
{
    int64_t n = 0;
    NativeExtras extras;
    for (const NativeCell& c : cells) {
        if (c.cell == Cell::kReserved) {
            n += out.WriteUInt32(c.word);
            continue;
        }
        const EffectField<P>& f = *FindEffectField(fields, c.key);
        switch (c.cell) {
        case Cell::kWord:
        case Cell::kRangedWord: n += out.WriteUInt32(uint32_t(p.*f.number)); break;
        case Cell::kBool:
        case Cell::kNewBool: n += out.WriteBool(p.*f.flag); break;
        case Cell::kPosition:
        case Cell::kPositionOrInner: n += WritePosition(out, p.*f.number); break;
        case Cell::kExtra:
            if (!(p.*f.flag))
                extras.Set(c.key, false);
            break;
        case Cell::kReserved: break;
        }
    }
    if (!extras.Empty())
        n += WriteExtrasRecords(out, extras);
    return n;
}

int32_t ReadI32(BlockFileStruct& in) { return int32_t(in.ReadUInt32()); }

// oldRecord: a relief record of ids 17 to 19.
template <class P, size_t N>
void ReadCells(BlockFileStruct& in, P& p, const std::array<EffectField<P>, N>& fields, CellList cells, bool oldRecord)
{
    bool extras = false;
    for (const NativeCell& c : cells) {
        if (c.cell == Cell::kReserved) {
            in.ReadUInt32();
            continue;
        }
        const EffectField<P>& f = *FindEffectField(fields, c.key);
        switch (c.cell) {
        case Cell::kWord: p.*f.number = ReadI32(in); break;
        case Cell::kRangedWord: p.*f.number = std::clamp(ReadI32(in), int32_t(f.low), int32_t(f.high)); break;
        case Cell::kNewBool:
            if (oldRecord)
                break;
            [[fallthrough]];
        case Cell::kBool: p.*f.flag = in.ReadBool(); break;
        case Cell::kPosition:
        case Cell::kPositionOrInner: {
            const uint8_t position = in.ReadByte();
            if (position >= 1 && position <= 3)
                p.*f.number = position - 1;
            else if (c.cell == Cell::kPositionOrInner)
                p.*f.number = 0;
            break;
        }
        case Cell::kExtra: extras = true; break;
        case Cell::kReserved: break;
        }
    }
    if (!extras)
        return;
    const NativeExtras values = ReadTrailingExtras(in);
    for (const NativeCell& c : cells)
        if (c.cell == Cell::kExtra && values.Has(c.key))
            p.*FindEffectField(fields, c.key)->flag = values.Value(c.key).toBool();
}

// Reads the head into the effect and answers its combiner.
LayerCombiner::ptr_t ReadHead(BlockFileStruct& in, LayerEffect& effect)
{
    effect.SetDisabled(in.ReadBool());
    const uint32_t mode = in.ReadUInt32();
    const float opacity = in.ReadFloat();
    return NewCombiner(mode, opacity);
}

// ---- the one-colour kinds: head, colour, cells -----------------------------------

template <class E>
int64_t WriteColourKind(ZorpaFileStruct& out, const LayerEffect& effect, CellList cells)
{
    const auto& p = static_cast<const E&>(effect).Params();
    int64_t n = WriteHead(out, effect, p.combiner);
    n += WriteColorRecord(out, p.colour);
    return n + WriteCells(out, p, E::kFields, cells);
}

template <class E>
void ReadColourKind(BlockFileStruct& in, uint32_t, LayerEffect& effect, CellList cells)
{
    auto& p = static_cast<E&>(effect).ParamsForWrite();
    p.combiner = ReadHead(in, effect);
    p.colour = ReadColorRecord(in);
    ReadCells(in, p, E::kFields, cells, false);
}

// ---- the relief kinds: the two combiners, the two colours, cells ----------------

bool IsOldRelief(uint32_t id) { return id == kRecOldBevel || id == kRecOldEmboss || id == kRecOldScarf; }

int64_t WriteRelief(ZorpaFileStruct& out, const LayerEffect& effect, CellList cells)
{
    const ReliefParams& p = static_cast<const BaseEmboss&>(effect).Params();
    int64_t n = WriteHead(out, effect, p.highlight);
    n += WriteCombiner(out, p.shadow);
    n += WriteColorRecord(out, p.highlightColour);
    n += WriteColorRecord(out, p.shadowColour);
    return n + WriteCells(out, p, BaseEmboss::kFields, cells);
}

// The old records keep one blend mode and the two opacities in percent
// after the colours.
void ReadRelief(BlockFileStruct& in, uint32_t id, LayerEffect& effect, CellList cells)
{
    ReliefParams& p = static_cast<BaseEmboss&>(effect).ParamsForWrite();
    const bool old = IsOldRelief(id);
    p.highlight = ReadHead(in, effect);
    if (old) {
        p.shadow = LayerCombiner::ptr_t(new LayerCombiner());
    } else {
        const uint32_t mode = in.ReadUInt32();
        const float opacity = in.ReadFloat();
        p.shadow = NewCombiner(mode, opacity);
    }
    p.highlightColour = ReadColorRecord(in);
    p.shadowColour = ReadColorRecord(in);
    if (old) {
        p.highlight->SetOpacity(float(in.ReadUInt32()) / 100.0f);
        p.shadow->SetOpacity(float(in.ReadUInt32()) / 100.0f);
    }
    ReadCells(in, p, BaseEmboss::kFields, cells, old);
}

// ---- the kinds -------------------------------------------------------------------

// One kind's records: its id, the id of its old layout (0: none), its
// layout's cells, and the writer and reader of its record.
struct EffectRecordKind
{
    int kind;
    uint32_t id;
    uint32_t oldId;
    CellList cells;
    int64_t (*write)(ZorpaFileStruct& out, const LayerEffect& effect, CellList cells);
    void (*read)(BlockFileStruct& in, uint32_t id, LayerEffect& effect, CellList cells);
};

const EffectRecordKind kRecordKinds[] = {
    {kEffectColorOverlay, kRecOverlay, 0, kOverlayCells, &WriteColourKind<ColorOverlay>, &ReadColourKind<ColorOverlay>},
    {kEffectColorStroke, kRecStroke, 0, kStrokeCells, &WriteColourKind<ColorStroke>, &ReadColourKind<ColorStroke>},
    {kEffectDropShadow, kRecDropShadow, 0, kDropShadowCells, &WriteColourKind<DropShadow>, &ReadColourKind<DropShadow>},
    {kEffectInnerGlow, kRecInnerGlow, 0, kInnerGlowCells, &WriteColourKind<InnerGlow>, &ReadColourKind<InnerGlow>},
    {kEffectInnerShadow, kRecInnerShadow, 0, kInnerShadowCells, &WriteColourKind<InnerShadow>,
     &ReadColourKind<InnerShadow>},
    {kEffectOuterGlow, kRecOuterGlow, 0, kOuterGlowCells, &WriteColourKind<OuterGlow>, &ReadColourKind<OuterGlow>},
    {kEffectSatin, kRecSatin, 0, kSatinCells, &WriteColourKind<Satin>, &ReadColourKind<Satin>},
    {kEffectBevel, kRecBevel, kRecOldBevel, kReliefCells, &WriteRelief, &ReadRelief},
    {kEffectEmboss, kRecEmboss, kRecOldEmboss, kReliefCells, &WriteRelief, &ReadRelief},
    {kEffectScarf, kRecScarf, kRecOldScarf, kReliefCells, &WriteRelief, &ReadRelief},
};

int64_t WriteEffect(ZorpaFileStruct& out, const LayerEffect& effect, uint32_t& recordId)
{
    recordId = 0;
    for (const EffectRecordKind& k : kRecordKinds)
        if (k.kind == effect.GetEffectType()) {
            recordId = k.id;
            return k.write(out, effect, k.cells);
        }
    return 0;
}

LayerEffect::ptr_t ReadEffect(BlockFileStruct& in, uint32_t recordId)
{
    for (const EffectRecordKind& k : kRecordKinds) {
        if (recordId != k.id && (k.oldId == 0 || recordId != k.oldId))
            continue;
        LayerEffect::ptr_t effect = CreateLayerEffect(k.kind);
        if (effect)
            k.read(in, recordId, *effect, k.cells);
        return effect;
    }
    return LayerEffect::ptr_t();
}

void Fill(NativeLayerKinds::Services& table)
{
    table.writeEffect = &WriteEffect;
    table.readEffect = &ReadEffect;
}

const bool g_installed = (NativeLayerKinds::InstallPart(&Fill), true);

} // namespace

} // namespace Zorpa::Document::FileFormat

// The name the link of every program except the file tools asks for.
extern "C" const int zorpa_native_effect_records = 1;
