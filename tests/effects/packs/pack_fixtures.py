#!/usr/bin/env python3
"""Archives and lists for the frame-pack tests, made with Python's zipfile
and Info-ZIP's zip, independently of the code under test.

Usage: pack_fixtures.py KIND OUT [args...]
"""
import base64
import io
import os
import struct
import subprocess
import sys
import zipfile
import zlib


def png(w, h, rgba=(10, 20, 30, 255)):
    raw = b"".join(b"\x00" + bytes(rgba) * w for _ in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def patch_name(data, placeholder, raw):
    """Replaces an entry name (same byte length) in local and central headers."""
    assert len(placeholder) == len(raw)
    return data.replace(placeholder, raw)


def basic(out, method, comment):
    with zipfile.ZipFile(out, "w", compression=method) as z:
        z.writestr("a.png", png(300, 200))
        z.writestr("a.png.mask", png(4, 4))
        z.writestr("a.png.data", b"x" * 100)
        z.comment = comment.encode("utf-8")


def oem(out, codepage, name):
    raw = name.encode(codepage)
    placeholder = b"P" * len(raw)
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", compression=zipfile.ZIP_DEFLATED) as z:
        z.writestr(placeholder.decode("ascii"), png(8, 8))
    open(out, "wb").write(patch_name(buf.getvalue(), placeholder, raw))


def utf8(out, name):
    with zipfile.ZipFile(out, "w", compression=zipfile.ZIP_DEFLATED) as z:
        z.writestr(name, png(8, 8))


def icons(out, sizes):
    """First entry a corrupt PNG, then PNGs of the given sizes."""
    with zipfile.ZipFile(out, "w", compression=zipfile.ZIP_STORED) as z:
        z.writestr("bad.png", b"\x89PNG\r\n\x1a\nbroken")
        for i, (w, h) in enumerate(sizes):
            z.writestr("f%d.png" % i, png(w, h))


def hostile(out, kind):
    buf = io.BytesIO()
    z = zipfile.ZipFile(buf, "w", compression=zipfile.ZIP_DEFLATED)
    if kind in ("../x", "/abs", "C:\\x", "a\\..\\b"):
        info = zipfile.ZipInfo("N" * len(kind))
        z.writestr(info, png(8, 8))
        z.close()
        open(out, "wb").write(patch_name(buf.getvalue(), b"N" * len(kind), kind.encode("ascii")))
        return
    if kind == "symlink":
        info = zipfile.ZipInfo("link.png")
        info.external_attr = (0o120777 << 16)
        info.create_system = 3
        z.writestr(info, "/etc/passwd")
    elif kind == "encrypted":
        info = zipfile.ZipInfo("secret.png")
        z.writestr(info, png(8, 8))
        z.close()
        data = bytearray(buf.getvalue())
        # set bit 0 of the flags in the local and the central header
        lh = data.find(b"PK\x03\x04")
        data[lh + 6] |= 1
        ch = data.find(b"PK\x01\x02")
        data[ch + 8] |= 1
        open(out, "wb").write(bytes(data))
        return
    elif kind == "bigclaim":
        info = zipfile.ZipInfo("big.png")
        z.writestr(info, png(8, 8))
        z.close()
        data = bytearray(buf.getvalue())
        ch = data.find(b"PK\x01\x02")
        struct.pack_into("<I", data, ch + 24, 0xFFFFFFF0)  # uncompressed size ~4 GiB
        lh = data.find(b"PK\x03\x04")
        struct.pack_into("<I", data, lh + 22, 0xFFFFFFF0)
        open(out, "wb").write(bytes(data))
        return
    elif kind == "bomb":
        # 64 MiB of zeros whose headers claim 1000 bytes
        co = zlib.compressobj(9, zlib.DEFLATED, -15)
        packed = co.compress(b"\0" * (64 << 20)) + co.flush()
        name = b"bomb.png"
        crc = zlib.crc32(b"\0" * 1000) & 0xFFFFFFFF
        local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0, crc, len(packed), 1000, len(name), 0) + name
        central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8, 0, 0, crc, len(packed), 1000,
                              len(name), 0, 0, 0, 0, 0, 0) + name
        end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(local) + len(packed), 0)
        open(out, "wb").write(local + packed + central + end)
        return
    elif kind == "badcrc":
        z.close()
        buf = io.BytesIO()
        z = zipfile.ZipFile(buf, "w", compression=zipfile.ZIP_STORED)
        z.writestr("crc.png", png(8, 8))
        z.close()
        data = bytearray(buf.getvalue())
        lh = data.find(b"PK\x03\x04")
        start = lh + 30 + len("crc.png")
        data[start + 20] ^= 0xFF  # damage the stored bytes
        open(out, "wb").write(bytes(data))
        return
    elif kind == "truncated":
        z.writestr("a.png", png(64, 64))
        z.writestr("b.png", png(64, 64))
        z.close()
        data = buf.getvalue()
        open(out, "wb").write(data[: len(data) // 2])
        return
    elif kind == "longname":
        z.writestr("L" * 2000 + ".png", png(8, 8))
        z.writestr("short.png", png(8, 8))
    else:
        raise SystemExit("unknown kind " + kind)
    z.close()
    open(out, "wb").write(buf.getvalue())


def zip9(out, folder):
    """Info-ZIP's zip -9 over the files of a folder (names as they are)."""
    files = sorted(os.listdir(folder))
    subprocess.run(["zip", "-9", "-q", "-X", "-j", os.path.abspath(out)] + [os.path.join(folder, f) for f in files],
                   check=True)


def names(path):
    with zipfile.ZipFile(path) as z:
        for info in z.infolist():
            print(info.filename, info.flag_bits & 0x800, info.compress_type, len(info.extra), sep="\t")
        print("comment", z.comment.decode("utf-8"), sep="\t")


def main():
    kind, out = sys.argv[1], sys.argv[2]
    args = sys.argv[3:]
    if kind == "basic":
        basic(out, zipfile.ZIP_STORED if args[0] == "stored" else zipfile.ZIP_DEFLATED, args[1])
    elif kind == "oem":
        oem(out, args[0], args[1])
    elif kind == "utf8":
        utf8(out, args[0])
    elif kind == "icons":
        icons(out, [tuple(int(v) for v in s.split("x")) for s in args])
    elif kind == "hostile":
        hostile(out, args[0])
    elif kind == "zip9":
        zip9(out, args[0])
    elif kind == "names":
        names(out)
    elif kind == "png":
        open(out, "wb").write(png(int(args[0]), int(args[1]), tuple(int(v) for v in args[2:6])))
    else:
        raise SystemExit("unknown kind " + kind)


if __name__ == "__main__":
    main()
