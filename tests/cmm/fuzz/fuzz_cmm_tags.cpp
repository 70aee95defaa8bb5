// Fuzz entry for the ICC tag readers. An input is either a whole profile
// (read by the profile object and tag by tag) or a single tag wrapped as
//   "ZTAG" <tag signature> <PCS> <colour space> <version> <tag bytes...>
// Every tag that reads is evaluated a little, written back, and read again,
// so the writers see whatever the readers accept.
//
// Built two ways: into test_cmm (where a test replays the seed folder and
// mutations of it) and, with ZORPA_FUZZ_REPLAY_MAIN, as fuzz_cmm_tags, a
// replay driver that runs every file of the folders on its command line
// (a libFuzzer build can link the same entry point).
#include "fuzz/ProfileWalk.h"

#include "cmm/LUT.h"
#include "cmm/Profile.h"
#include "cmm/ToneCurve.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>

using namespace ZorpaTest;

namespace {

void Exercise(const sTagProfileInfo& info, uint32_t sig, const TagValue& v)
{
    if (!v)
        return;
    switch (TagFamilyOf(sig)) {
    case TagFamily::Lut: {
        const cLUT& t = v.as<cLUT>();
        if (t.IsUsable()) {
            uint16_t in[16], out[16];
            for (uint32_t k = 0; k < 8; ++k) {
                for (int i = 0; i < 16; ++i)
                    in[i] = uint16_t(k * 0x2493 + uint32_t(i) * 0x1111);
                t.Eval(in, out);
            }
        }
        break;
    }
    case TagFamily::Curve: {
        const cToneCurve& c = v.as<cToneCurve>();
        if (!c.table.empty()) {
            const cToneCurve r = c.Reverse(256);
            (void)r;
        }
        break;
    }
    default: break;
    }
    qint64 size = 0;
    const QByteArray block = WriteTagBlock(info, sig, v.get(), &size);
    if (!block.isEmpty() && size > 0) {
        const TagValue again = ReadTagBlock(info, sig, block, size);
        (void)again;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 24))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    if (size >= 20 && bytes.startsWith("ZTAG")) {
        sTagProfileInfo info;
        const uint32_t sig = qFromBigEndian<quint32>(data + 4);
        info.pcs = qFromBigEndian<quint32>(data + 8);
        info.colorSpace = qFromBigEndian<quint32>(data + 12);
        info.version = qFromBigEndian<quint32>(data + 16);
        const QByteArray block = QByteArray(128, '\0') + bytes.mid(20);
        const TagValue v = ReadTagBlock(info, sig, block, block.size() - 128);
        Exercise(info, sig, v);
        return 0;
    }
    // The profile object: read, write for embedding, read again.
    {
        cProfileData profile;
        if (profile.LoadFromMemory(bytes.constData(), bytes.size())) {
            (void)profile.DisplayName();
            QBuffer out;
            if (profile.SaveToBuffer(out)) {
                cProfileData again;
                again.LoadFromMemory(out.data().constData(), out.data().size());
            }
        }
    }
    ParsedProfile p;
    if (!ParseProfile(bytes, p))
        return 0;
    for (const sTagEntry& e : p.tags) {
        const TagValue v = ReadTag(p, e);
        Exercise(p.info, e.signature, v);
    }
    return 0;
}

#ifdef ZORPA_FUZZ_REPLAY_MAIN
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    int files = 0;
    for (int a = 1; a < argc; ++a) {
        QStringList paths;
        const QString arg = QString::fromLocal8Bit(argv[a]);
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths << it.next();
        } else {
            paths << arg;
        }
        paths.sort();
        for (const QString& path : paths) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray d = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(d.constData()), size_t(d.size()));
            ++files;
        }
    }
    std::printf("replayed %d inputs\n", files);
    return files > 0 ? 0 : 1;
}
#endif
