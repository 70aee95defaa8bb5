#!/usr/bin/env python3
"""Rebuilds cmyk.icc, the compiled-in CMYK output profile, from the FOGRA39
characterisation data of Debian's icc-profiles-free package with ArgyllCMS's
colprof (Debian package argyll), then drops the three tags in which colprof
stores a copy of the measurement data ('targ', 'DevD', 'CIED'): they are
never read for colour conversion and would make every embedded copy of the
profile 127 KB larger. Run from this folder: python3 make_cmyk_icc.py"""
import os
import shutil
import struct
import subprocess
import tempfile

DATA = "/usr/share/color/icc/FOGRA39L.ti3"
DROP = {b"targ", b"DevD", b"CIED"}


def strip_tags(data):
    count = struct.unpack(">I", data[128:132])[0]
    tags = []
    for i in range(count):
        sig, offset, size = struct.unpack(">4sII", data[132 + 12 * i:144 + 12 * i])
        if sig not in DROP:
            tags.append((sig, offset, size))
    # Tags that share one data block keep sharing it.
    body = bytearray()
    placed = {}
    first = 132 + 12 * len(tags)
    table = []
    for sig, offset, size in tags:
        if (offset, size) not in placed:
            while (first + len(body)) % 4:
                body.append(0)
            placed[(offset, size)] = first + len(body)
            body += data[offset:offset + size]
        table.append(struct.pack(">4sII", sig, placed[(offset, size)], size))
    while (first + len(body)) % 4:
        body.append(0)
    out = bytearray(data[:128]) + struct.pack(">I", len(tags)) + b"".join(table) + body
    out[0:4] = struct.pack(">I", len(out))
    out[84:100] = bytes(16)  # no profile ID in a version 2 profile
    return bytes(out)


def main():
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(DATA, os.path.join(work, "cmyk.ti3"))
        subprocess.run(["colprof", "-qm", "-kr", "-l330", "-D", "Coated offset CMYK (FOGRA39 data)", "-C",
                        "Made from the FOGRA39L.ti3 data of Debian icc-profiles-free (zlib licence)", "cmyk"],
                       cwd=work, check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(work, "cmyk.icc"), "rb") as f:
            data = f.read()
    with open("cmyk.icc", "wb") as f:
        f.write(strip_tags(data))


if __name__ == "__main__":
    main()
