#!/usr/bin/env python3
"""Writes the damaged OpenDocument images kept as regressions
(tests/fileformat/regressions/odi/) and the fuzz seeds of the ODI reader
(tests/fileformat/fuzz/seeds/odi/). Run from the repository root."""
import io
import struct
import zipfile
import zlib

MEDIA = b"application/vnd.oasis.opendocument.image"
HEAD = (b'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content office:version="1.2"'
        b' xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        b' xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"'
        b' xmlns:xlink="http://www.w3.org/1999/xlink">')
PAD = b"<!-- padding that makes the deflate stream long enough to damage -->" * 40
BODY = (b'<office:body><office:image><draw:frame><draw:image xlink:href="%s"/>'
        b"</draw:frame></office:image></office:body></office:document-content>\n")


def png(width=2, height=2):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"".join(bytes([40 * x + 10, 90, 200 - 30 * y]) for x in range(width))
                    for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def archive(content, picture=b"Background.png", picture_bytes=None, picture_method=zipfile.ZIP_STORED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), MEDIA)
        z.writestr("content.xml", content, compress_type=zipfile.ZIP_DEFLATED)
        if picture_bytes is not None:
            z.writestr(picture.decode(), picture_bytes, compress_type=picture_method)
    return bytearray(out.getvalue())


def damage_entry(data, name, start=12, length=40):
    """Flips bytes inside the packed data of one entry (after its local header)."""
    at = data.find(b"PK\x03\x04" + data[4:4])  # first local header
    while at >= 0:
        name_len, extra_len = struct.unpack("<HH", data[at + 26:at + 30])
        if data[at + 30:at + 30 + name_len] == name:
            first = at + 30 + name_len + extra_len + start
            for k in range(first, first + length):
                data[k] ^= 0x5A
            return data
        at = data.find(b"PK\x03\x04", at + 4)
    raise SystemExit("no entry " + name.decode())


def main():
    good = archive(HEAD + PAD + BODY % b"Background.png", picture_bytes=png())
    with open("tests/fileformat/fuzz/seeds/odi/good.odi", "wb") as f:
        f.write(good)
    with open("tests/fileformat/fuzz/seeds/odi/deflated-picture.odi", "wb") as f:
        f.write(archive(HEAD + BODY % b"Pictures/p.png", b"Pictures/p.png", png(3, 1), zipfile.ZIP_DEFLATED))

    cases = {
        "damaged-content-deflate.odi": damage_entry(bytearray(good), b"content.xml"),
        "no-picture-named.odi": archive(HEAD + b"<office:body/></office:document-content>\n",
                                        picture_bytes=png()),
        "missing-picture-entry.odi": archive(HEAD + BODY % b"Missing.png"),
        "content-not-xml.odi": archive(b"\x00\x01garbage<<<" * 10, picture_bytes=png()),
        "damaged-picture.odi": damage_entry(
            archive(HEAD + BODY % b"Background.png", picture_bytes=png(), picture_method=zipfile.ZIP_DEFLATED),
            b"Background.png", 4, 20),
    }
    for name, data in cases.items():
        with open("tests/fileformat/regressions/odi/" + name, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
