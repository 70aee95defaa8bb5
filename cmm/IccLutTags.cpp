// Handlers of the curve tag types ('curv', 'para') and the lookup-table tag
// types ('mft1', 'mft2', 'mAB ', 'mBA ') with the element readers and writers
// of the version-4 tables.
//
// Every count read from the tag is checked against the bytes left up to the
// end of the profile before a table is sized, and channel counts never exceed
// the 16 curve slots of a cLUT: a damaged tag is refused with a logged reason
// and never turns into a huge allocation or a read past the buffers.
#include "cmm/CmmLog.h"
#include "cmm/IccIO.h"
#include "cmm/LUT.h"
#include "cmm/ToneCurve.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Zorpa::CMM {

namespace {

// Logs the reason with one number, marks the stream corrupt and returns false, so that a reader or
// writer can refuse its data in a single return statement. The number arrives as a long, so fmt
// has to take it with %ld or %lx, or use no conversion at all.
bool Fail(QDataStream& s, const char* fmt, long arg = 0)
{
    qCCritical(CMMLogCategory(), fmt, arg);
    SetCorrupt(s);
    return false;
}

qint64 Pos(const sTagIO& io) { return io.stream->device()->pos(); }

// Reads n big-endian words straight into out and swaps them in place, so out must already hold n
// entries. readRawData takes an int length, hence the INT32_MAX bound. A short read marks the
// stream corrupt and leaves whatever arrived unswapped in out.
bool ReadWords(QDataStream& s, uint16_t* out, qint64 n)
{
    const qint64 bytes = n * 2;
    if (bytes > INT32_MAX || s.readRawData(reinterpret_cast<char*>(out), int(bytes)) != int(bytes)) {
        SetCorrupt(s);
        return false;
    }
    for (qint64 i = 0; i < n; ++i)
        out[i] = qFromBigEndian(out[i]);
    return true;
}

// Reads n bytes through a temporary buffer and widens each to a word. With the scale of 257 that
// the callers pass, 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF, so full scale stays full scale.
// The buffer is sized before anything is read, so a caller must first check n against the bytes
// left.
bool ReadBytesAsWords(QDataStream& s, uint16_t* out, qint64 n, int scale)
{
    std::vector<uint8_t> tmp(static_cast<size_t>(n));
    if (n > INT32_MAX || s.readRawData(reinterpret_cast<char*>(tmp.data()), int(n)) != int(n)) {
        SetCorrupt(s);
        return false;
    }
    for (qint64 i = 0; i < n; ++i)
        out[i] = uint16_t(tmp[size_t(i)] * scale);
    return true;
}

// The stream has to be in big-endian order, which is the QDataStream default, because ReadWords
// swaps from big-endian.
void WriteWords(QDataStream& s, const uint16_t* w, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        s << w[i];
}

// Undoes the widening by 257: 0x8080 is 32896, and (32896 + 127) / 257 gives 128 again. The sum is
// taken in 32 bits, so 0xFFFF does not wrap and yields 255.
inline uint8_t WordToByte(uint16_t v) { return uint8_t((uint32_t(v) + 127u) / 257u); }

// Tags whose table takes PCS values as input. Lut8LabSteps uses this to decide which side of an
// 8-bit table carries Lab, and ReadMAB uses it for version-4 Lab tables.
bool IsTableTagB2A(uint32_t sig)
{
    return sig == IccSig("B2A0") || sig == IccSig("B2A1") || sig == IccSig("B2A2") || sig == IccSig("gamt") ||
           sig == IccSig("pre0") || sig == IccSig("pre1") || sig == IccSig("pre2");
}

// The gamut and preview tags are in this list as well as in the B2A one, so the signature alone
// does not settle the direction; ReadMAB tests it together with aToB.
bool IsTableTagA2B(uint32_t sig)
{
    return sig == IccSig("A2B0") || sig == IccSig("A2B1") || sig == IccSig("A2B2") || sig == IccSig("gamt") ||
           sig == IccSig("pre0") || sig == IccSig("pre1") || sig == IccSig("pre2");
}

// 8-bit tables of Lab-PCS profiles store L = 100 at 0xFF: the reader scales
// the input matrix by 257/256 (matrix step) and keeps grid values as v * 256
// (grid step), and the writer undoes both, so a table survives being read
// and written any number of times.
void Lut8LabSteps(const sTagIO& io, bool& matrixStep, bool& gridStep)
{
    matrixStep = gridStep = false;
    const sTagProfileInfo* p = io.profile;
    if (!p || p->pcs != IccSig("Lab "))
        return;
    // When the device side is Lab too, both ends of the table carry Lab and both steps apply,
    // whatever the tag signature is.
    const bool both = p->colorSpace == IccSig("Lab ");
    matrixStep = both || IsTableTagB2A(io.signature);
    // With an RGB device space, 'B2A0' gets the matrix step alone and 'A2B0' the grid step alone.
    // A signature outside the B2A list is treated as having Lab on its output.
    gridStep = both || !IsTableTagB2A(io.signature);
}

// Installs n tables of `entries` words as a curve set, unless all of them are
// within 3 of the identity (then the stage stays off).
void InstallTables(cLUT& t, int which, std::vector<cToneCurve>& curves, int n)
{
    // One table off the ramp is enough to install the whole set, because a curve stage is switched
    // on for all channels together.
    bool allIdentity = true;
    for (int i = 0; i < n; ++i)
        allIdentity =
            allIdentity && IsIdentityTable(curves[size_t(i)].table.data(), int(curves[size_t(i)].table.size()));
    if (allIdentity)
        return;
    for (cToneCurve& c : curves)
        c.checksum = c.Checksum();
    t.SetCurves(which, curves.data());
}

// Runs before any size is computed from the channel counts. The log packs both counts into one
// number: 3 inputs and 17 outputs appear as 317.
bool CheckChannels(QDataStream& s, int in, int out)
{
    if (in < 1 || out < 1 || in > kMaxLutChannels || out > kMaxLutChannels)
        return Fail(s, "Bad LUT channel counts %ld.\n", long(in) * 100 + out);
    return true;
}

// ---- 'mft2' -------------------------------------------------------------

bool ReadMft2(const sTagIO& io, cLUT& t)
{
    QDataStream& s = *io.stream;
    // Channel counts, grid size and a pad byte come first, then nine matrix values and the two
    // table lengths. The stream status is tested once after all of them, before any of these
    // values is used.
    quint8 in, out, points, pad;
    s >> in >> out >> points >> pad;
    std::array<int32_t, 9> m{};
    for (int32_t& v : m)
        s >> v;
    quint16 inEntries, outEntries;
    s >> inEntries >> outEntries;
    if (s.status() != QDataStream::Ok)
        return false;
    if (!CheckChannels(s, in, out))
        return false;
    const uint64_t grid = GridValueCount(points, in, out);
    // A grid count of UINT64_MAX means the size could not be represented. It enters the sum as 0
    // so that adding the curve entries cannot wrap, and the test below still rejects it.
    const uint64_t words = uint64_t(in) * inEntries + (grid == UINT64_MAX ? 0 : grid) + uint64_t(out) * outEntries;
    // Curves and grid are checked as one total before anything is allocated. For 3 inputs, 3
    // outputs, 17 grid points and two-entry curves that is 17 * 17 * 17 * 3 + 12 = 14751 words, so
    // 29502 bytes must be left.
    if (grid == UINT64_MAX || qint64(words * 2) > BytesAvailable(io, Pos(io)))
        return Fail(s, "LUT16 of %ld values does not fit into the profile\n", long(words));
    // The grid is allocated before the curves are read, although it follows the input tables in
    // the file. The size of t.nodes then decides how many words are read for it.
    if (!t.AllocGrid(points, in, out, false))
        return Fail(s, "Invalid LUT16 grid\n");
    // A length of zero means there are no input tables in the stream, so the stage stays off and
    // reading goes on with the grid.
    if (inEntries) {
        std::vector<cToneCurve> c(static_cast<size_t>(in));
        for (cToneCurve& x : c) {
            x.table.resize(inEntries);
            if (!ReadWords(s, x.table.data(), inEntries))
                return false;
        }
        InstallTables(t, 1, c, in);
    }
    if (!ReadWords(s, t.nodes.data(), qint64(t.nodes.size())))
        return false;
    if (outEntries) {
        std::vector<cToneCurve> c(static_cast<size_t>(out));
        for (cToneCurve& x : c) {
            x.table.resize(outEntries);
            if (!ReadWords(s, x.table.data(), outEntries))
                return false;
        }
        InstallTables(t, 2, c, out);
    }
    // The nine values are read for any channel count to keep the stream in step, but a 3x3 matrix
    // can act on three inputs only, so it is dropped otherwise.
    if (in == 3)
        t.SetMatrix(cLUT::kInputMatrix, m, {0, 0, 0});
    return true;
}

// ---- 'mft1' -------------------------------------------------------------

bool ReadMft1(const sTagIO& io, cLUT& t)
{
    QDataStream& s = *io.stream;
    quint8 in8, out8, points8, pad;
    s >> in8 >> out8 >> points8 >> pad;
    int in = std::min<int>(in8, kMaxLutChannels), out = std::min<int>(out8, kMaxLutChannels);
    const int points = std::min<int>(points8, 100);
    std::array<int32_t, 9> m{};
    for (int32_t& v : m)
        s >> v;
    if (s.status() != QDataStream::Ok)
        return false;
    if (!CheckChannels(s, in, out))
        return false;
    const uint64_t grid = GridValueCount(points, in, out);
    // This format stores one byte per value and fixes each curve at 256 entries, so no lengths are
    // read and the value count is also the byte count. With 3 inputs, 3 outputs and 33 grid points
    // it is 107811 + 1536 = 109347.
    const uint64_t bytes = uint64_t(in) * 256 + (grid == UINT64_MAX ? 0 : grid) + uint64_t(out) * 256;
    if (grid == UINT64_MAX || qint64(bytes) > BytesAvailable(io, Pos(io)))
        return Fail(s, "LUT8 of %ld values does not fit into the profile\n", long(bytes));
    if (!t.AllocGrid(points, in, out, false))
        return Fail(s, "Invalid LUT8 grid\n");
    std::vector<cToneCurve> c(static_cast<size_t>(in));
    for (cToneCurve& x : c) {
        x.table.resize(256);
        if (!ReadBytesAsWords(s, x.table.data(), 256, 257))
            return false;
    }
    InstallTables(t, 1, c, in);
    if (!ReadBytesAsWords(s, t.nodes.data(), qint64(t.nodes.size()), 257))
        return false;
    // Starts the output set from fresh curves, since the vector still holds the input tables and
    // may need another length.
    c.assign(size_t(out), cToneCurve());
    for (cToneCurve& x : c) {
        x.table.resize(256);
        if (!ReadBytesAsWords(s, x.table.data(), 256, 257))
            return false;
    }
    InstallTables(t, 2, c, out);
    if (in == 3)
        t.SetMatrix(cLUT::kInputMatrix, m, {0, 0, 0});

    const sTagProfileInfo* p = io.profile;
    bool matrixStep, gridStep;
    // These corrections come after the matrix and grid are loaded, because they rewrite both in
    // place. WriteMft asks the same function and reverses the same steps, so a change here needs
    // its counterpart there.
    Lut8LabSteps(io, matrixStep, gridStep);
    if (matrixStep || gridStep) {
        if (matrixStep) {
            // 8-bit Lab puts L = 100 at 0xFF, so scale the input by 257/256.
            std::array<int32_t, 9> mm = t.inputMatrix;
            // An existing matrix is scaled value by value. With the stage off, a scaled unit
            // matrix takes its place: 65536 * 1.00390625 = 65792. The effect is that an incoming L
            // of 0xFF00 becomes 65280 * 257 / 256 = 65535, which is the top of the 8-bit table.
            if (t.stageFlags & cLUT::kInputMatrix) {
                for (int32_t& v : mm)
                    v = RoundHalfAwaySaturated(double(v) * 1.00390625);
            } else {
                mm = {65792, 0, 0, 0, 65792, 0, 0, 0, 65792};
            }
            t.inputMatrix = mm;
            t.stageFlags |= cLUT::kInputMatrix;
        }
        // The grid was widened by 257, so clearing the low byte leaves v * 256: 0xFF was stored as
        // 0xFFFF and becomes 0xFF00, and 0x80 goes from 0x8080 to 0x8000.
        if (gridStep)
            for (uint16_t& v : t.nodes)
                v &= 0xFF00;
        // The flags and matrix were changed directly, so the evaluator has to be chosen again to
        // match them.
        t.ChooseEvaluate();
    }
    const uint16_t* white = nullptr;
    const int n = p ? EndPointsOfColorSpace(p->colorSpace, &white, nullptr) : 0;
    // Tries Lab white through the table with matrixInputShift off and then on, and keeps the
    // setting whose result lies nearer to the white of the device space. Without a profile or
    // known end points n is 0 and the setting is left alone.
    if ((t.stageFlags & cLUT::kInputMatrix) && n > 0) {
        const uint16_t labWhite[kMaxLutChannels] = {0xFF00, 0x8000, 0x8000};
        double err[2] = {0, 0};
        for (int choice = 0; choice < 2; ++choice) {
            t.matrixInputShift = choice == 1;
            t.ChooseEvaluate();
            uint16_t o[kMaxLutChannels] = {};
            // A table that cannot be evaluated leaves o at zero in both rounds, so the two errors
            // come out equal.
            if (t.IsUsable())
                t.Eval(labWhite, o);
            double sum = 0;
            for (int k = 0; k < n; ++k)
                sum += double(int(o[k]) - int(white[k])) * double(int(o[k]) - int(white[k]));
            err[choice] = std::sqrt(sum);
        }
        // A tie keeps the shift off. The loop ended with the shift on, so the evaluator must be
        // chosen once more after the final decision.
        t.matrixInputShift = err[0] > err[1];
        t.ChooseEvaluate();
    }
    return true;
}

// ---- 'mAB ' / 'mBA ' elements -------------------------------------------

bool SeekElement(const sTagIO& io, quint32 offset)
{
    // Element offsets count from the start of the tag, not of the profile. An element that would
    // begin at or past the end is refused before the seek.
    const qint64 at = io.offset + offset;
    if (BytesAvailable(io, at) <= 0 || !io.stream->device()->seek(at))
        return Fail(*io.stream, "LUT element at offset %ld lies outside the profile\n", long(offset));
    return true;
}

// Reads one curve per channel, back to back, and installs them as stage `which`. Sets 1 and 3 act
// on the input channels, the others on the output channels, so the channel counts of t must be set
// beforehand.
bool ReadCurveSet(const sTagIO& io, cLUT& t, quint32 offset, int which)
{
    if (!SeekElement(io, offset))
        return false;
    const int n = (which == 1 || which == 3) ? t.inputChannels : t.outputChannels;
    std::vector<cToneCurve> curves(size_t(std::max(n, 0)));
    for (cToneCurve& c : curves) {
        std::unique_ptr<cToneCurve> r(ReadCurve(io, 0));
        if (!r)
            return false;
        c = std::move(*r);
        std::copy(r->params, r->params + 10, c.params);
        const qint64 pos = Pos(io);
        // Each curve starts on a 4-byte boundary of the stream. A 'curv' with one entry takes 14
        // bytes, so one that starts at 100 ends at 114 and the next is read from 116.
        if ((pos & 3) && !io.stream->device()->seek((pos + 3) & ~qint64(3)))
            return Fail(*io.stream, "LUT curve set is truncated\n");
    }
    t.SetCurves(which, curves.data());
    return true;
}

// Reads the nine matrix values first and the three offsets after them, the order in which
// WriteMatrixOffset stores them. The stage is set only once all twelve have arrived.
bool ReadMatrixOffset(const sTagIO& io, cLUT& t, quint32 offset, uint32_t which)
{
    if (!SeekElement(io, offset))
        return false;
    std::array<int32_t, 9> m{};
    std::array<int32_t, 3> o{};
    for (int32_t& v : m)
        *io.stream >> v;
    for (int32_t& v : o)
        *io.stream >> v;
    if (io.stream->status() != QDataStream::Ok)
        return false;
    t.SetMatrix(which, m, o);
    return true;
}

// Reads the 20-byte header and then the grid. The grid size follows from the channel counts
// already in t, and the precision, 1 or 2 bytes per value, is needed for the size check before the
// allocation.
bool ReadClut(const sTagIO& io, cLUT& t, quint32 offset)
{
    if (!SeekElement(io, offset))
        return false;
    QDataStream& s = *io.stream;
    char head[20];
    if (s.readRawData(head, 20) != 20)
        return Fail(s, "Invalid CLUT structure\n");
    const int points = uint8_t(head[0]);
    const int precision = uint8_t(head[16]);
    if (precision != 1 && precision != 2)
        return Fail(s, "Unknow CLUT precission of %ld\n", precision);
    const uint64_t grid = GridValueCount(points, t.inputChannels, t.outputChannels);
    if (grid == UINT64_MAX || qint64(grid * uint64_t(precision)) > BytesAvailable(io, Pos(io)))
        return Fail(s, "CLUT of %ld points does not fit into the profile\n", points);
    if (!t.AllocGrid(points, t.inputChannels, t.outputChannels, false))
        return Fail(s, "Invalid CLUT structure\n");
    // Kept so that WriteClut stores the grid at the same width; in memory the nodes are words in
    // both cases.
    t.precision = uint32_t(precision);
    return precision == 1 ? ReadBytesAsWords(s, t.nodes.data(), qint64(t.nodes.size()), 257)
                          : ReadWords(s, t.nodes.data(), qint64(t.nodes.size()));
}

// Reads the two channel counts and five offsets, then each element through its own seek, so the
// elements may lie in any order within the tag. An offset of 0 means the element is absent and its
// stage stays off.
bool ReadMAB(const sTagIO& io, cLUT& t, bool aToB)
{
    QDataStream& s = *io.stream;
    quint8 in, out, pad1, pad2;
    s >> in >> out >> pad1 >> pad2;
    quint32 offB, offMat, offM, offClut, offA;
    s >> offB >> offMat >> offM >> offClut >> offA;
    if (s.status() != QDataStream::Ok)
        return false;
    if (!CheckChannels(s, in, out))
        return false;
    // Sets up the channel counts with an empty grid, because ReadCurveSet and ReadClut take their
    // sizes from t. ReadClut allocates the real grid later if there is one.
    t.AllocGrid(0, in, out, false);
    // The B curves sit on the PCS side and the A curves on the device side. From device to PCS the
    // B curves are therefore the output set 2 and the A curves the input set 1; the other
    // direction swaps them, and the M curves move from set 4 to set 3. The chain stops at the
    // first element that fails.
    if (aToB) {
        if ((offB && !ReadCurveSet(io, t, offB, 2)) ||
            (offMat && !ReadMatrixOffset(io, t, offMat, cLUT::kOutputAffine)) ||
            (offM && !ReadCurveSet(io, t, offM, 4)) || (offClut && !ReadClut(io, t, offClut)) ||
            (offA && !ReadCurveSet(io, t, offA, 1)))
            return false;
    } else {
        if ((offB && !ReadCurveSet(io, t, offB, 1)) ||
            (offMat && !ReadMatrixOffset(io, t, offMat, cLUT::kInputAffine)) ||
            (offM && !ReadCurveSet(io, t, offM, 3)) || (offClut && !ReadClut(io, t, offClut)) ||
            (offA && !ReadCurveSet(io, t, offA, 2)))
            return false;
    }
    const sTagProfileInfo* p = io.profile;
    if (p && p->pcs == IccSig("Lab ") && p->version >= 0x04000000) {
        if (aToB && IsTableTagA2B(io.signature))
            t.stageFlags |= cLUT::kLabFixOut;
        else if (!aToB && IsTableTagB2A(io.signature))
            t.stageFlags |= cLUT::kLabFixOut | cLUT::kLabFixIn;
    }
    return true;
}

// ---- writers ------------------------------------------------------------

bool WriteCurveSet(const sTagIO& io, const CurveSet& curves, int n)
{
    for (int i = 0; i < n; ++i)
        if (!WriteCurve(io, curves[size_t(i)]) || !WritePadding(*io.stream))
            return false;
    return true;
}

bool WriteMatrixOffset(QDataStream& s, const sFixedAffine& a)
{
    for (int32_t v : a.m)
        s << v;
    for (int32_t v : a.offset)
        s << v;
    return s.status() == QDataStream::Ok;
}

bool WriteClut(QDataStream& s, const cLUT& t)
{
    // The grid has the same number of points along each input, so that number is repeated for the
    // inputs and the remaining header bytes stay zero. Byte 16 holds the precision; anything other
    // than 1 is written as 2.
    char head[20] = {};
    for (int i = 0; i < t.inputChannels && i < 16; ++i)
        head[i] = char(uint8_t(t.gridParams.gridPoints));
    const int precision = t.precision == 1 ? 1 : 2;
    head[16] = char(precision);
    if (s.writeRawData(head, 20) != 20)
        return false;
    if (precision == 1)
        for (uint16_t v : t.nodes)
            s << WordToByte(v);
    else
        WriteWords(s, t.nodes.data(), t.nodes.size());
    return s.status() == QDataStream::Ok && WritePadding(s);
}

// Writes both table formats, since they differ only in value width, in the stored table lengths
// and in the Lab steps. The limits are tested before the first byte goes out, as the counts are
// stored in single bytes.
bool WriteMft(const sTagIO& io, const cLUT& t, bool eightBit)
{
    QDataStream& s = *io.stream;
    const int in = t.inputChannels, out = t.outputChannels;
    if (in < 1 || out < 1 || in > kMaxLutChannels || out > kMaxLutChannels || t.gridParams.gridPoints > 255)
        return Fail(s, "LUT cannot be written with %ld channels\n", long(in) * 100 + out);
    const bool hasIn = t.stageFlags & cLUT::kInputCurves, hasOut = t.stageFlags & cLUT::kOutputCurves;
    // The 8-bit format has no length field, so a curve of another length could not be described in
    // it.
    if (eightBit && hasIn && t.inputCurveParams.entries != 256)
        return Fail(s, "LUT8 needs 256 entries on prelinearization\n");
    if (eightBit && hasOut && t.outputCurveParams.entries != 256)
        return Fail(s, "LUT8 needs 256 entries on postlinearization\n");
    bool labMatrix = false, labGrid = false;
    if (eightBit)
        Lut8LabSteps(io, labMatrix, labGrid);
    s << quint8(in) << quint8(out) << quint8((t.stageFlags & cLUT::kGrid) ? t.gridParams.gridPoints : 0) << quint8(0);
    const std::array<int32_t, 9> unit = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x10000};
    std::array<int32_t, 9> m = (t.stageFlags & cLUT::kInputMatrix) ? t.inputMatrix : unit;
    // Takes back the factor applied on reading: 65792 / 1.00390625 = 65536, the unit matrix again.
    if (labMatrix && (t.stageFlags & cLUT::kInputMatrix))
        for (int32_t& v : m)
            v = RoundHalfAwaySaturated(double(v) / 1.00390625);
    for (int32_t v : m)
        s << v;
    // A missing curve set is written as two-entry ramps in the 16-bit format. IsIdentityTable
    // recognises them on reading, so the stage is still off after a round trip.
    const int inEntries = hasIn ? t.inputCurveParams.entries : 2;
    const int outEntries = hasOut ? t.outputCurveParams.entries : 2;
    if (!eightBit)
        s << quint16(inEntries) << quint16(outEntries);
    auto writeTables = [&](bool has, const CurveSet& set, int n, int entries) {
        for (int i = 0; i < n; ++i) {
            if (has) {
                const std::vector<uint16_t>& tab = set[size_t(i)].table;
                for (int k = 0; k < entries; ++k) {
                    const uint16_t v = tab[size_t(k)];
                    if (eightBit)
                        s << WordToByte(v);
                    else
                        s << v;
                }
            } else if (eightBit) {
                // The 8-bit counterpart of the missing set is a full 256-entry ramp, because the
                // length is fixed.
                for (int k = 0; k < 256; ++k)
                    s << quint8(k);
            } else {
                s << quint16(0) << quint16(0xFFFF);
            }
        }
    };
    writeTables(hasIn, t.inputCurves, in, inEntries);
    // Lab grids hold v * 256, so they are rounded by 256 and not by 257: 0x8000 gives 128. 0xFFFF
    // would round up to 256 and is capped at 255.
    if (eightBit && labGrid)
        for (uint16_t v : t.nodes)
            s << quint8(std::min(255u, (uint32_t(v) + 128u) >> 8));
    else if (eightBit)
        for (uint16_t v : t.nodes)
            s << WordToByte(v);
    else
        WriteWords(s, t.nodes.data(), t.nodes.size());
    writeTables(hasOut, t.outputCurves, out, outEntries);
    return s.status() == QDataStream::Ok;
}

// Reserves the five offsets as zeros, writes the elements whose stages are on while noting where
// each begins, then goes back and fills the offsets in. The device therefore has to be seekable.
bool WriteMAB(const sTagIO& io, const cLUT& t, bool aToB)
{
    QDataStream& s = *io.stream;
    QIODevice* d = s.device();
    const int in = t.inputChannels, out = t.outputChannels;
    if (in < 1 || out < 1 || in > kMaxLutChannels || out > kMaxLutChannels)
        return Fail(s, "LUT cannot be written with %ld channels\n", long(in) * 100 + out);
    s << quint8(in) << quint8(out) << quint8(0) << quint8(0);
    const qint64 offsetsAt = d->pos();
    for (int i = 0; i < 5; ++i)
        s << quint32(0);
    quint32 off[5] = {}; // B, matrix, M, CLUT, A
    const uint32_t f = t.stageFlags;
    // Must be called just before an element is written. It stores the position relative to the tag
    // start, which is how SeekElement reads it.
    auto mark = [&](int k) { off[k] = quint32(d->pos() - io.offset); };
    bool ok = true;
    // Mirrors the assignment of stages to elements in ReadMAB; the two have to be changed
    // together. A stage that is off keeps offset 0, which the reader takes as absent.
    if (aToB) {
        if (ok && (f & cLUT::kOutputCurves))
            mark(0), ok = WriteCurveSet(io, t.outputCurves, out);
        if (ok && (f & cLUT::kOutputAffine))
            mark(1), ok = WriteMatrixOffset(s, t.outputAffine);
        if (ok && (f & cLUT::kFirstOutputCurves))
            mark(2), ok = WriteCurveSet(io, t.firstOutputCurves, out);
        if (ok && (f & cLUT::kGrid))
            mark(3), ok = WriteClut(s, t);
        if (ok && (f & cLUT::kInputCurves))
            mark(4), ok = WriteCurveSet(io, t.inputCurves, in);
    } else {
        if (ok && (f & cLUT::kInputCurves))
            mark(0), ok = WriteCurveSet(io, t.inputCurves, in);
        if (ok && (f & cLUT::kInputAffine))
            mark(1), ok = WriteMatrixOffset(s, t.inputAffine);
        if (ok && (f & cLUT::kSecondInputCurves))
            mark(2), ok = WriteCurveSet(io, t.secondInputCurves, in);
        if (ok && (f & cLUT::kGrid))
            mark(3), ok = WriteClut(s, t);
        if (ok && (f & cLUT::kOutputCurves))
            mark(4), ok = WriteCurveSet(io, t.outputCurves, out);
    }
    if (!ok)
        return false;
    const qint64 end = d->pos();
    if (!d->seek(offsetsAt))
        return false;
    for (quint32 o : off)
        s << o;
    // Returns to the end of the tag, so that whatever the caller writes next does not overwrite
    // the elements.
    return d->seek(end) && s.status() == QDataStream::Ok;
}

} // namespace

// Compares the table with a straight ramp over its own length, allowing 3 steps out of 65535. With
// 256 entries, entry 128 should be 32896, so 32893 to 32899 pass. Fewer than two entries make no
// ramp and count as not identity.
bool IsIdentityTable(const uint16_t* table, int n)
{
    if (n < 2)
        return false;
    for (int k = 0; k < n; ++k) {
        const int32_t ramp = RoundHalfAwaySaturated(double(k) * 65535.0 / double(n - 1));
        if (std::abs(int32_t(table[k]) - ramp) > 3)
            return false;
    }
    return true;
}

// Reads one curve at the current stream position and leaves the stream right after it, without
// padding. The caller owns the result; null means the curve was refused or the stream failed.
cToneCurve* ReadCurve(const sTagIO& io, uint32_t)
{
    QDataStream& s = *io.stream;
    uint32_t type;
    if (!ReadTypeBase(s, type))
        return nullptr;
    auto c = std::make_unique<cToneCurve>();
    if (type == IccSig("curv") || type == 0x9478EE00u) {
        quint32 count = 0;
        s >> count;
        if (s.status() != QDataStream::Ok)
            return nullptr;
        if (count >= 65536) {
            Fail(s, "Too large curve table: %ld items.\n", long(count));
            return nullptr;
        }
        if (qint64(count) * 2 > BytesAvailable(io, Pos(io))) {
            Fail(s, "Curve table of %ld items does not fit into the profile\n", long(count));
            return nullptr;
        }
        // The count also selects the meaning: none is the identity, stored as a two-entry ramp,
        // one is a gamma in 8.8 fixed point, and more are table entries. A stored 563 gives 563 /
        // 256, about 2.199.
        if (count == 0) {
            c->table = {0, 0xFFFF};
        } else if (count == 1) {
            quint16 g = 0;
            s >> g;
            const float gamma = g / 256.0f;
            c->FromParametric(4096, 1, &gamma, 1);
        } else {
            c->table.resize(count);
            if (!ReadWords(s, c->table.data(), count))
                return nullptr;
        }
        c->checksum = c->Checksum();
    } else if (type == IccSig("para")) {
        quint16 fn = 0, reserved = 0;
        s >> fn >> reserved;
        if (s.status() != QDataStream::Ok)
            return nullptr;
        if (fn >= 5) {
            Fail(s, "Unknown parametric curve type '%ld' found.\n", fn);
            return nullptr;
        }
        float p[10] = {};
        // Function numbers start at 0 in the tag and at 1 in cToneCurve, hence the + 1 here and
        // the - 1 in WriteCurve. The number decides how many 15.16 values follow.
        const int n = cToneCurve::ParameterCount(fn + 1);
        for (int i = 0; i < n; ++i) {
            qint32 v;
            s >> v;
            p[i] = v / 65536.0f;
        }
        if (s.status() != QDataStream::Ok)
            return nullptr;
        c->FromParametric(4096, fn + 1, p, n);
    } else {
        Fail(s, "Bad tag signature %lx found\n", long(type));
        return nullptr;
    }
    return s.status() == QDataStream::Ok ? c.release() : nullptr;
}

bool WriteCurve(const sTagIO& io, const cToneCurve& c)
{
    QDataStream& s = *io.stream;
    const uint32_t version = io.profile ? io.profile->version : 0x02300000;
    // The parametric form is used only while the stored checksum still matches the curve.
    // Otherwise, and for types above 1 before version 4, the sampled table is written. Without a
    // profile the version counts as below 4.
    if (c.type >= 1 && c.type <= 5 && c.checksum == c.Checksum()) {
        // A gamma that the 8.8 encoding of 'curv' holds exactly is written
        // there; version 4 keeps any other in 'para' (15.16).
        const double g256 = double(c.params[0]) * 256.0;
        // In version 4, gamma 2.0 gives 512 and goes to 'curv', while 2.2 gives 563.2 and goes to
        // 'para'. Older versions round 2.2 to 563.
        if (c.type == 1 && (version < 0x04000000 || g256 == std::round(g256))) {
            WriteTypeBase(s, IccSig("curv"));
            const int32_t g = std::clamp(RoundHalfAwaySaturated(double(c.params[0]) * 256.0), 0, 0xFFFF);
            s << quint32(1) << quint16(g);
            return s.status() == QDataStream::Ok;
        }
        if (version >= 0x04000000) {
            WriteTypeBase(s, IccSig("para"));
            s << quint16(c.type - 1) << quint16(0);
            for (int i = 0; i < cToneCurve::ParameterCount(c.type); ++i)
                s << qint32(RoundHalfAwaySaturated(double(c.params[i]) * 65536.0));
            return s.status() == QDataStream::Ok;
        }
    }
    WriteTypeBase(s, IccSig("curv"));
    s << quint32(c.table.size());
    WriteWords(s, c.table.data(), c.table.size());
    return s.status() == QDataStream::Ok;
}

// Builds the table for one of the four tag types and hands it to the caller, who owns it. The type
// is kept in tagType, from which WriteLutTag picks the format again.
cLUT* ReadLutTag(const sTagIO& io, uint32_t)
{
    QDataStream& s = *io.stream;
    uint32_t type;
    if (!ReadTypeBase(s, type))
        return nullptr;
    auto t = std::make_unique<cLUT>();
    t->tagType = type;
    bool ok;
    if (type == IccSig("mft2"))
        ok = ReadMft2(io, *t);
    else if (type == IccSig("mft1"))
        ok = ReadMft1(io, *t), t->precision = 1;
    else if (type == IccSig("mAB "))
        ok = ReadMAB(io, *t, true);
    else if (type == IccSig("mBA "))
        ok = ReadMAB(io, *t, false);
    else
        ok = Fail(s, "Bad tag signature %lx found\n", long(type));
    // Some readers return false on a short stream without marking it, so the corrupt state is set
    // here for all failures.
    if (!ok || s.status() != QDataStream::Ok) {
        SetCorrupt(s);
        return nullptr;
    }
    // Comes last because the readers switch stages on and ReadMAB also sets flags directly.
    t->ChooseEvaluate();
    return t.release();
}

// The type is checked before the type header is written, so an unknown one leaves the stream
// untouched.
bool WriteLutTag(const sTagIO& io, const cLUT& t)
{
    QDataStream& s = *io.stream;
    const uint32_t type = t.tagType;
    if (type != IccSig("mft2") && type != IccSig("mft1") && type != IccSig("mAB ") && type != IccSig("mBA ")) {
        qCCritical(CMMLogCategory(), "Bad tag signature %x found\n", type);
        return false;
    }
    if (!WriteTypeBase(s, type))
        return false;
    if (type == IccSig("mft2") || type == IccSig("mft1"))
        return WriteMft(io, t, type == IccSig("mft1"));
    return WriteMAB(io, t, type == IccSig("mAB "));
}

} // namespace Zorpa::CMM
