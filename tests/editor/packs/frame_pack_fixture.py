#!/usr/bin/env python3
"""Frame packs for the editor's pack tests, written with Python's zipfile
independently of the code under test.

Usage: frame_pack_fixture.py OUT COMMENT CODEPAGE DATA.jpg MASK.png THUMB.png NAME...

Each NAME becomes a frame: the thumbnail entry NAME, its colour image
NAME.data and its mask NAME.mask. CODEPAGE "utf8" stores the names with the
zip UTF-8 flag (as zipfile does for non-ASCII names); any other value (cp437,
cp866, ...) stores them in that code page without the flag. Extra entries
named "*.txt" are written as they are (not frames).
"""
import io
import sys
import zipfile


def main():
    out, comment, codepage, data_path, mask_path, thumb_path = sys.argv[1:7]
    names = sys.argv[7:]
    data = open(data_path, "rb").read()
    mask = open(mask_path, "rb").read()
    thumb = open(thumb_path, "rb").read()
    entries = []
    for name in names:
        if name.endswith(".txt"):
            entries.append((name, b"text"))
            continue
        entries += [(name, thumb), (name + ".data", data), (name + ".mask", mask)]
    patches = []
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", compression=zipfile.ZIP_DEFLATED) as z:
        for i, (name, body) in enumerate(entries):
            if codepage == "utf8" or all(ord(c) < 128 for c in name):
                z.writestr(name, body)
                continue
            raw = name.encode(codepage)
            # An ASCII placeholder of the same length, unique per entry.
            tag = ("%04d" % i).encode("ascii")
            placeholder = (tag + b"Q" * len(raw))[: len(raw)] if len(raw) >= 4 else b"Q" * len(raw)
            patches.append((placeholder, raw))
            z.writestr(placeholder.decode("ascii"), body)
        z.comment = comment.encode("utf-8")
    blob = buf.getvalue()
    for placeholder, raw in patches:
        assert blob.count(placeholder) == 2, placeholder
        blob = blob.replace(placeholder, raw)
    open(out, "wb").write(blob)
    # Read back: unflagged names decode in the code page.
    with zipfile.ZipFile(out) as z:
        for info in z.infolist():
            if codepage != "utf8" and info.flag_bits & 0x800 == 0:
                info.filename.encode("cp437")


if __name__ == "__main__":
    main()
