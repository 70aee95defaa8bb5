#!/usr/bin/env python3
"""Writes the seed corpus of the tag-parsing fuzz driver: small valid tags of
every supported type, damaged variants of them (truncated, oversized counts,
bad signatures) and a few whole profiles. Run from this folder; the output
goes to seeds/. The driver's input formats are described in
fuzz_cmm_tags.cpp."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")


def sig(s):
    return s.encode("ascii")


def s15(v):
    return struct.pack(">i", int(round(v * 65536)))


def base(t):
    return sig(t) + b"\0\0\0\0"


def ztag(tag, data, pcs="XYZ ", space="RGB ", version=0x02300000):
    return b"ZTAG" + sig(tag) + sig(pcs) + sig(space) + struct.pack(">I", version) + data


def curv(entries):
    return base("curv") + struct.pack(">I", len(entries)) + b"".join(struct.pack(">H", e) for e in entries)


def para(fn, params):
    return base("para") + struct.pack(">HH", fn, 0) + b"".join(s15(p) for p in params)


def xyz(x, y, z):
    return base("XYZ ") + s15(x) + s15(y) + s15(z)


def mft2(inp, out, points, in_entries=2, out_entries=2):
    d = base("mft2") + struct.pack(">BBBB", inp, out, points, 0)
    d += b"".join(s15(v) for v in (1, 0, 0, 0, 1, 0, 0, 0, 1))
    d += struct.pack(">HH", in_entries, out_entries)
    for _ in range(inp):
        d += b"".join(struct.pack(">H", (k * 65535) // max(in_entries - 1, 1)) for k in range(in_entries))
    n = out * points ** inp
    d += b"".join(struct.pack(">H", (k * 997) & 0xFFFF) for k in range(n))
    for _ in range(out):
        d += b"".join(struct.pack(">H", (k * 65535) // max(out_entries - 1, 1)) for k in range(out_entries))
    return d


def mft1(inp, out, points):
    d = base("mft1") + struct.pack(">BBBB", inp, out, points, 0)
    d += b"".join(s15(v) for v in (1, 0, 0, 0, 1, 0, 0, 0, 1))
    d += bytes(range(256)) * inp
    d += bytes((k * 37) & 0xFF for k in range(out * points ** inp))
    d += bytes(255 - k for k in range(256)) * out
    return d


def pad4(b):
    return b + b"\0" * ((4 - len(b) % 4) % 4)


def mab(kind, inp, out, points=3, precision=2, with_matrix=True):
    head_len = 32
    elems = b""
    offs = [0, 0, 0, 0, 0]
    # B curves
    offs[0] = head_len + len(elems)
    for _ in range(out if kind == "mAB " else inp):
        elems += pad4(para(0, [2.2]))
    if with_matrix:
        offs[1] = head_len + len(elems)
        elems += b"".join(s15(v) for v in (0.9, 0.1, 0, 0, 1, 0, 0.05, 0, 0.95, 0.01, 0, -0.01))
    offs[2] = head_len + len(elems)
    for _ in range(out if kind == "mAB " else inp):
        elems += pad4(curv([0, 30000, 65535]))
    offs[3] = head_len + len(elems)
    clut = bytes([points] * inp + [0] * (16 - inp)) + bytes([precision, 0, 0, 0])
    n = out * points ** inp
    if precision == 1:
        clut += bytes((k * 11) & 0xFF for k in range(n))
    else:
        clut += b"".join(struct.pack(">H", (k * 4099) & 0xFFFF) for k in range(n))
    elems += pad4(clut)
    offs[4] = head_len + len(elems)
    for _ in range(inp if kind == "mAB " else out):
        elems += pad4(curv([]))
    d = base(kind) + struct.pack(">BBBB", inp, out, 0, 0) + b"".join(struct.pack(">I", o) for o in offs)
    return d + elems


def text(s):
    return base("text") + s.encode() + b"\0"


def desc(s, count=None):
    b = s.encode() + b"\0"
    return base("desc") + struct.pack(">I", len(b) if count is None else count) + b + b"\0" * 78


def mluc(records, strings):
    d = base("mluc") + struct.pack(">II", len(records), 12)
    off = 16 + 12 * len(records)
    body = b""
    for (lang, country), s in zip(records, strings):
        u = s.encode("utf-16-be")
        d += lang.encode() + country.encode() + struct.pack(">II", len(u), off + len(body))
        body += u
    return d + body


def profile(tags, space="RGB ", pcs="XYZ ", version=0x02300000, cls="mntr"):
    count = len(tags)
    offset = 128 + 4 + 12 * count
    directory = b""
    data = b""
    for name, blob in tags:
        directory += sig(name) + struct.pack(">II", offset + len(data), len(blob))
        data += pad4(blob)
    size = offset + len(data)
    head = struct.pack(">III", size, 0, version) + sig(cls) + sig(space) + sig(pcs)
    head += b"\0" * 12 + sig("acsp") + b"\0" * 16 + b"\0" * 8 + struct.pack(">I", 0)
    head += s15(0.9642) + s15(1.0) + s15(0.8249) + b"\0" * 4 + b"\0" * 44
    assert len(head) == 128
    return head + struct.pack(">I", count) + directory + data


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {}
    seeds["curv_empty"] = ztag("rTRC", curv([]))
    seeds["curv_gamma"] = ztag("rTRC", curv([0x0233]))
    seeds["curv_table"] = ztag("gTRC", curv([0, 1000, 9000, 40000, 65535]))
    seeds["curv_huge_count"] = ztag("gTRC", base("curv") + struct.pack(">I", 65536))
    seeds["curv_count_past_end"] = ztag("gTRC", base("curv") + struct.pack(">I", 60000) + b"\0\1\0\2")
    for fn, ps in enumerate([[2.2], [2.4, 0.95, 0.05], [2.4, 0.95, 0.05, 0.01],
                             [2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045],
                             [2.2, 0.9, 0.1, 0.2, 0.1, 0.01, 0.02]]):
        seeds["para_%d" % fn] = ztag("kTRC", para(fn, ps), version=0x04200000)
    seeds["para_bad_type"] = ztag("kTRC", para(5, [1, 1, 1, 1, 1, 1, 1]))
    seeds["para_truncated"] = ztag("kTRC", para(4, [2.2, 0.9])[:-2])
    seeds["xyz"] = ztag("wtpt", xyz(96.42, 100.0, 82.49))
    seeds["xyz_bad_type"] = ztag("rXYZ", base("curv") + b"\0" * 12)
    seeds["sf32"] = ztag("chad", base("sf32") + b"".join(s15(v) for v in (1.04, 0.02, -0.05, 0.03, 0.99, -0.01, -0.01, 0.01, 0.75)))
    seeds["sf32_short"] = ztag("chad", base("sf32") + b"\0" * 20)
    seeds["chrm"] = ztag("chrm", base("chrm") + struct.pack(">HH", 3, 0) + b"".join(s15(v) for v in (0.64, 0.33, 0.3, 0.6, 0.15, 0.06)))
    seeds["chrm_bad_count"] = ztag("chrm", base("chrm") + struct.pack(">HH", 7, 0) + b"\0" * 24)
    seeds["dtim"] = ztag("calt", base("dtim") + struct.pack(">6H", 2024, 2, 29, 23, 59, 58))
    seeds["text"] = ztag("cprt", text("Public domain test profile"))
    seeds["desc"] = ztag("desc", desc("A description"))
    seeds["desc_count_too_big"] = ztag("desc", desc("A description", count=0x7FFFFFF0))
    seeds["mluc"] = ztag("desc", mluc([("de", "DE"), ("en", "GB"), ("en", "US")], ["Deutsch", "British", "American"]), version=0x04200000)
    seeds["mluc_many_records"] = ztag("dmdd", base("mluc") + struct.pack(">II", 0xFFFFFFFF, 12) + b"\0" * 24)
    seeds["unknown_meas"] = ztag("meas", base("meas") + b"\0" * 28)
    seeds["mft2_3_3"] = ztag("A2B0", mft2(3, 3, 3, 4, 3), pcs="Lab ")
    seeds["mft2_4_3"] = ztag("A2B1", mft2(4, 3, 2), pcs="Lab ", space="CMYK")
    seeds["mft2_2_inputs"] = ztag("A2B0", mft2(2, 3, 3))
    seeds["mft2_huge_grid"] = ztag("A2B0", mft2(3, 3, 2)[:52].replace(b"\x03\x03\x02\x00", b"\x0f\x0f\xff\x00", 1))
    seeds["mft2_17_channels"] = ztag("A2B0", mft2(3, 3, 2)[:8] + struct.pack(">BBBB", 17, 3, 2, 0) + b"\0" * 100)
    seeds["mft2_truncated"] = ztag("B2A0", mft2(3, 3, 5)[:300])
    seeds["mft1_lab"] = ztag("B2A0", mft1(3, 3, 3), pcs="Lab ", space="Lab ")
    seeds["mft1_cmyk"] = ztag("A2B0", mft1(4, 3, 2), pcs="Lab ", space="CMYK")
    seeds["mft1_points_255"] = ztag("A2B0", mft1(1, 1, 255))
    seeds["mab_rgb"] = ztag("A2B0", mab("mAB ", 3, 3), pcs="Lab ", version=0x04200000)
    seeds["mab_cmyk_u8"] = ztag("A2B0", mab("mAB ", 4, 3, precision=1), pcs="Lab ", space="CMYK", version=0x04200000)
    seeds["mba_rgb"] = ztag("B2A0", mab("mBA ", 3, 3), pcs="Lab ", version=0x04200000)
    bad = bytearray(mab("mAB ", 3, 3))
    struct.pack_into(">I", bad, 12 + 12, 0x7FFFFFF0)  # CLUT offset far outside
    seeds["mab_offset_outside"] = ztag("A2B0", bytes(bad))
    badp = mab("mAB ", 3, 3, precision=3)
    seeds["mab_bad_precision"] = ztag("A2B0", badp)
    seeds["lut_bad_type"] = ztag("A2B0", base("XYZ ") + b"\0" * 40)
    trc = para(3, [2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045])
    srgbish = profile([("desc", desc("small sRGB-like")), ("cprt", text("none")),
                       ("wtpt", xyz(0.9642, 1.0, 0.8249)),
                       ("rXYZ", xyz(0.4361, 0.2225, 0.0139)), ("gXYZ", xyz(0.3851, 0.7169, 0.0971)),
                       ("bXYZ", xyz(0.1431, 0.0606, 0.7141)),
                       ("rTRC", trc), ("gTRC", trc), ("bTRC", trc)], version=0x04200000)
    seeds["profile_matrix_shaper"] = srgbish
    seeds["profile_truncated"] = srgbish[:200]
    broken = bytearray(srgbish)
    struct.pack_into(">I", broken, 128, 0x10000000)  # tag count beyond the size
    seeds["profile_tag_count"] = bytes(broken)
    broken = bytearray(srgbish)
    struct.pack_into(">I", broken, 132 + 4, 0xFFFFFF00)  # first tag far away
    seeds["profile_tag_offset"] = bytes(broken)
    seeds["profile_gray_lut"] = profile([("desc", desc("gray")), ("kTRC", curv([0x01CD])),
                                         ("A2B0", mft2(1, 3, 5)), ("B2A0", mft1(3, 1, 4))],
                                        space="GRAY", pcs="Lab ")
    for name, blob in seeds.items():
        with open(os.path.join(OUT, name + ".bin"), "wb") as f:
            f.write(blob)


if __name__ == "__main__":
    main()
