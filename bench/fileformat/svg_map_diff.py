#!/usr/bin/env python3
"""Mean difference of two pictures of one size, laid on white, in levels.

Usage: svg_map_diff.py A.pam B.pam

Both are PAM files of 8-bit samples (RGB or RGB_ALPHA, as `imgprobe decode`
writes them). Each picture is laid on white as a viewer shows it, and the
mean absolute difference of the red, green and blue samples is printed, with
the share of pixels that differ by more than 8 levels in any of them.
"""
import sys


def read_pam(path):
    data = open(path, 'rb').read()
    end = data.index(b'ENDHDR\n')
    head = dict(line.split(' ', 1) for line in data[:end].decode('ascii').splitlines()[1:] if ' ' in line)
    width, height, depth = int(head['WIDTH']), int(head['HEIGHT']), int(head['DEPTH'])
    if int(head['MAXVAL']) != 255 or depth not in (3, 4):
        raise SystemExit('%s: 8-bit RGB or RGBA expected' % path)
    body = data[end + 7:end + 7 + width * height * depth]
    if len(body) != width * height * depth:
        raise SystemExit('%s: short file' % path)
    if depth == 3:
        return width, height, body
    # On white: c * a / 255 + 255 - a, through a table of every (a, c).
    table = bytes((c * a + 127) // 255 + 255 - a for a in range(256) for c in range(256))
    out = bytearray(width * height * 3)
    for k in range(3):
        alpha = body[3::4]
        channel = body[k::4]
        out[k::3] = bytes(table[(a << 8) | c] for a, c in zip(alpha, channel))
    return width, height, bytes(out)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__.splitlines()[2])
    wa, ha, a = read_pam(sys.argv[1])
    wb, hb, b = read_pam(sys.argv[2])
    if (wa, ha) != (wb, hb):
        raise SystemExit('sizes differ: %dx%d and %dx%d' % (wa, ha, wb, hb))
    total = 0
    far = 0
    for i in range(0, len(a), 3):
        d0, d1, d2 = abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2])
        total += d0 + d1 + d2
        far += max(d0, d1, d2) > 8
    print('mean difference %.2f levels, %.2f%% of the pixels off by more than 8' %
          (total / len(a), 100.0 * far / (wa * ha)))


if __name__ == '__main__':
    main()
