#!/usr/bin/python3
# Writes the hostile JPEG files of tests/fileformat/regressions/jpeg and the
# damaged seeds of tests/fileformat/fuzz/seeds/jpeg_meta from one small
# cjpeg-made image: each file changes one segment in a way that once took
# (or could take) a reader out of its bounds. JpegRegressionTest.cpp holds
# the error each must give. Run from the repository root:
#   /usr/bin/python3 tests/fileformat/jpeg/make_jpeg_regressions.py
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.getcwd()
REG = os.path.join(ROOT, "tests/fileformat/regressions/jpeg")
SEEDS = os.path.join(ROOT, "tests/fileformat/fuzz/seeds/jpeg_meta")


def base_jpeg(width=16, height=16, extra=()):
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            pixels += bytes(((x * 16) & 255, (y * 16) & 255, ((x + y) * 8) & 255))
    with tempfile.TemporaryDirectory() as d:
        ppm = os.path.join(d, "in.ppm")
        with open(ppm, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(pixels))
        return subprocess.run(["cjpeg", "-quality", "75", *extra, ppm], check=True,
                              capture_output=True).stdout


def segments(jpeg):
    """(marker, start, end) of every segment before the first SOS, and the SOS."""
    out = []
    i = 2
    while i < len(jpeg):
        assert jpeg[i] == 0xFF
        marker = jpeg[i + 1]
        length = struct.unpack(">H", jpeg[i + 2:i + 4])[0]
        out.append((marker, i, i + 2 + length))
        if marker == 0xDA:
            break
        i += 2 + length
    return out


def find(jpeg, marker):
    return next(s for s in segments(jpeg) if s[0] == marker)


def segment(marker, payload):
    return bytes((0xFF, marker)) + struct.pack(">H", len(payload) + 2) + payload


def after_soi(jpeg, data):
    return jpeg[:2] + data + jpeg[2:]


def patch(jpeg, at, data):
    return jpeg[:at] + data + jpeg[at + len(data):]


def main():
    os.makedirs(REG, exist_ok=True)
    os.makedirs(SEEDS, exist_ok=True)
    j = base_jpeg()
    sof = find(j, 0xC0)
    dht = find(j, 0xC4)
    dqt = find(j, 0xDB)
    sos = find(j, 0xDA)

    # A two-component frame (libjpeg's colour space "unknown").
    g = base_jpeg(16, 16, ("-grayscale",))
    gsof = find(g, 0xC0)
    gsos = find(g, 0xDA)
    frame = g[gsof[1] + 4:gsof[1] + 9] + bytes((2, 1, 0x11, 0, 2, 0x11, 0))
    scan = bytes((2, 1, 0x00, 2, 0x00, 0, 63, 0))
    two = (g[:gsof[1]] + segment(0xC0, frame) + g[gsof[2]:gsos[1]] + segment(0xDA, scan) + g[gsos[2]:])

    # A progressive frame of a few hundred bytes claiming 16384 x 16384:
    # libjpeg would keep 1.5 GiB of coefficients for it.
    p = base_jpeg(16, 16, ("-progressive",))
    psof = find(p, 0xC2)

    files = {
        "two-components.jpg": two,
        # The same claim in a baseline frame: its single scan needs no
        # coefficient buffer, so only the scan data's size can refuse it.
        "baseline-16384-square-in-660-bytes.jpg": patch(j, sof[1] + 5, struct.pack(">HH", 16384, 16384)),
        "progressive-16384-square-in-500-bytes.jpg": patch(p, psof[1] + 5, struct.pack(">HH", 16384, 16384)),
        # The frame header claims 65000 x 65000: refused before any allocation.
        "frame-65000-square.jpg": patch(j, sof[1] + 5, struct.pack(">HH", 65000, 65000)),
        # Width 0 in the frame header.
        "frame-width-zero.jpg": patch(j, sof[1] + 7, struct.pack(">H", 0)),
        # 12-bit samples: not supported by the 8-bit library.
        "frame-precision-12.jpg": patch(j, sof[1] + 4, bytes((12,))),
        # Huffman code counts that sum past 256.
        "huffman-counts-overflow.jpg": patch(j, dht[1] + 5, bytes([255] * 16)),
        # A quantisation table index of 7.
        "dqt-index-7.jpg": patch(j, dqt[1] + 4, bytes((7,))),
        # The scan names a component the frame does not have.
        "scan-unknown-component.jpg": patch(j, sos[1] + 5, bytes((9,))),
        # The data ends inside the quantisation table.
        "cut-in-dqt.jpg": j[:dqt[1] + 20],
        # Only the start-of-image marker.
        "soi-only.jpg": j[:2],
        # An APP13 whose Pascal name claims more bytes than the marker holds,
        # followed by a COM that must still be read as one.
        "app13-name-past-marker.jpg": after_soi(
            j, segment(0xED, b"Photoshop 3.0\0" + b"8BIM" + struct.pack(">H", 0x0404) + bytes((200,)) + b"nnnn")
            + segment(0xFE, b"after")),
        # An APP13 IPTC size of 2 GiB in a marker of a few bytes.
        "app13-iptc-size-huge.jpg": after_soi(
            j, segment(0xED, b"Photoshop 3.0\0" + b"8BIM" + struct.pack(">HHI", 0x0404, 0, 0x7FFFFFFF)
                       + b"\x1c\x02\x00\x00\x00")),
        # EXIF whose IFD0 points to itself as IFD1, with a huge entry count.
        "exif-ifd-loop.jpg": after_soi(
            j, segment(0xE1, b"Exif\0\0" + b"MM\0\x2a" + struct.pack(">I", 8)
                       + struct.pack(">H", 1) + struct.pack(">HHII", 0x0112, 3, 1, 0x00060000)
                       + struct.pack(">I", 8))),
        "exif-count-huge.jpg": after_soi(
            j, segment(0xE1, b"Exif\0\0" + b"MM\0\x2a" + struct.pack(">I", 8)
                       + struct.pack(">H", 1) + struct.pack(">HHII", 0x010F, 2, 0x7FFFFFFF, 26)
                       + struct.pack(">I", 0))),
        # ICC segments numbered past their count and a count of zero.
        "icc-sequence-past-count.jpg": after_soi(
            j, segment(0xE2, b"ICC_PROFILE\0" + bytes((0, 0)) + b"x" * 40)
            + segment(0xE2, b"ICC_PROFILE\0" + bytes((9, 2)) + b"y" * 40)),
        # A segment length of 1 (shorter than the length field itself).
        "com-length-one.jpg": after_soi(j, b"\xff\xfe\x00\x01"),
    }
    for name, data in files.items():
        with open(os.path.join(REG, name), "wb") as f:
            f.write(data)

    # Seeds: the valid base with every marker kind, plus the damaged files.
    xmp_id = b"http://ns.adobe.com/xap/1.0/\0"
    full = after_soi(
        j,
        segment(0xE1, b"Exif\0\0" + b"MM\0\x2a" + struct.pack(">I", 8) + struct.pack(">H", 1)
                + struct.pack(">HHII", 0x0112, 3, 1, 0x00060000) + struct.pack(">I", 0))
        + segment(0xE1, xmp_id + b"<x:xmpmeta xmlns:x='adobe:ns:meta/'/>")
        + segment(0xE2, b"ICC_PROFILE\0" + bytes((1, 1)) + b"\0" * 128)
        + segment(0xED, b"Photoshop 3.0\0" + b"8BIM" + struct.pack(">HHI", 0x0404, 0, 9)
                  + b"\x1c\x02\x19\x00\x04test" + b"\0")
        + segment(0xFE, b"a comment"))
    seeds = {"valid-all-markers.jpg": full, "valid-progressive.jpg": base_jpeg(24, 8, ("-progressive",)),
             "valid-gray.jpg": base_jpeg(8, 8, ("-grayscale",)), "cut-in-exif.jpg": full[:40]}
    seeds.update({"damaged-" + k: v for k, v in files.items()})
    for name, data in seeds.items():
        with open(os.path.join(SEEDS, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
