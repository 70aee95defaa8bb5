#!/usr/bin/env python3
"""Writes the hostile frame packs and pack lists kept as regressions
(tests/effects/regressions/pack_archive/). Everything is generated here.

usage: make_hostile_packs.py OUT_DIR
"""
import base64
import os
import struct
import sys
import zipfile
import zlib


def chunk(kind, data, length=None):
    body = kind + data
    n = len(data) if length is None else length
    return struct.pack('>I', n) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)


def png(width, height, rows=None, extra=b''):
    """An 8-bit RGB PNG; rows defaults to a few rows of zeros (a header that
    claims more than its data holds)."""
    ihdr = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    raw = rows if rows is not None else b'\0' * (1 + 3 * min(width, 64)) * 2
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + extra + chunk(b'IDAT', zlib.compress(raw)) +
            chunk(b'IEND', b''))


def small_png():
    return png(4, 4, b''.join(b'\0' + b'\x80\x40\x20' * 4 for _ in range(4)))


def pack(path, entries, comment='{{en|Hostile}}'):
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
        z.comment = comment.encode()


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    # A 16 x 16 icon whose tEXt chunk declares 2 GiB and holds 2 KiB: the
    # whole pack is about 2 KB.
    text = b'Comment\0' + b'x' * 2048
    liar = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16, 16, 8, 2, 0, 0, 0)) +
            struct.pack('>I', 0x7ffffff0) + b'tEXt' + text)
    pack(os.path.join(out, 'icon-text-chunk-claims-2gib.zip'), [('F.png', liar)])
    # An icon and its frame of 16000 x 16000 pixels in a few hundred bytes.
    huge = png(16000, 16000)
    pack(os.path.join(out, 'icon-16000-square.zip'),
         [('F.png', huge), ('F.png.mask', huge), ('F.png.data', b'\xff\xd8\xff\xd9')])
    # A pack list whose thumbnail claims 16000 x 16000 pixels.
    thumb = base64.b64encode(huge).decode()
    with open(os.path.join(out, 'list-thumbnail-16000-square.txt'), 'w') as f:
        f.write('<packs><pack fname="HugePack.zip" desc="{{en|Huge}}" image="%s" size="12" '
                'sha256="%s"/></packs>\n' % (thumb, '0' * 64))


if __name__ == '__main__':
    main()
