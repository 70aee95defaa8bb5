#!/usr/bin/env python3
"""Writes a made-up SVG map: many small closed paths with fills and strokes.

Usage: svg_map.py [--plain] [--seed N] [--stroke-width W] PATHS OUT.svg

The map is 2000 x 1500 pixels over a 4000 x 3000 view box. Each path is a
random walk of three to five points (some of them quadratic pieces) closed
back to its start, filled with one of 4096 colours and stroked. Without
--plain about a third of the paths sit in groups (runs of 5 to 40 paths, some
of the groups translated and some with opacity), and one path in eight has
an opacity or fill-opacity of its own, as an exported map has. --plain
gives only top-level paths, the map bench/fileformat/svg.sh has always used.
The strokes are 0.8 units wide (1.2 in the groups), 0.4 and 0.6 pixels;
--stroke-width gives every stroke W units (2 draws them one pixel wide).
The same seed gives the same file.
"""
import argparse
import random


def path(rng):
    x, y = rng.uniform(0, 4000), rng.uniform(0, 3000)
    d = ['M%.1f %.1f' % (x, y)]
    for _ in range(rng.randint(2, 4)):
        x += rng.uniform(-40, 40)
        y += rng.uniform(-40, 40)
        if rng.random() < 0.3:
            d.append('Q%.1f %.1f %.1f %.1f' % (x + rng.uniform(-10, 10), y + rng.uniform(-10, 10), x, y))
        else:
            d.append('L%.1f %.1f' % (x, y))
    d.append('Z')
    return ' '.join(d), '#%03x' % rng.randrange(4096)


def plain(rng, count, width):
    out = []
    for _ in range(count):
        d, colour = path(rng)
        out.append('<path d="%s" fill="%s" stroke="#333" stroke-width="%s"/>' % (d, colour, width or '.8'))
    return out


def mixed(rng, count, width):
    out = []
    left = count
    while left > 0:
        if rng.random() < 0.02:
            n = min(left, rng.randint(5, 40))
            attrs = ''
            if rng.random() < 0.5:
                attrs += ' transform="translate(%.1f %.1f)"' % (rng.uniform(-50, 50), rng.uniform(-50, 50))
            if rng.random() < 0.4:
                attrs += ' opacity="%.2f"' % rng.uniform(0.3, 0.9)
            out.append('<g%s>' % attrs)
            for _ in range(n):
                d, colour = path(rng)
                out.append('<path d="%s" fill="%s" stroke="#222" stroke-width="%s"/>' % (d, colour, width or '1.2'))
            out.append('</g>')
            left -= n
            continue
        d, colour = path(rng)
        extra = ''
        r = rng.random()
        if r < 0.06:
            extra = ' opacity="%.2f"' % rng.uniform(0.4, 0.9)
        elif r < 0.125:
            extra = ' fill-opacity="%.2f"' % rng.uniform(0.3, 0.8)
        out.append('<path d="%s" fill="%s" stroke="#333" stroke-width="%s"%s/>' % (d, colour, width or '.8', extra))
        left -= 1
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--plain', action='store_true', help='top-level paths only')
    ap.add_argument('--seed', type=int, default=42)
    ap.add_argument('--stroke-width', default='', help='every stroke this wide, in view box units')
    ap.add_argument('paths', type=int)
    ap.add_argument('out')
    args = ap.parse_args()
    rng = random.Random(args.seed)
    body = (plain if args.plain else mixed)(rng, args.paths, args.stroke_width)
    head = '<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="1500" viewBox="0 0 4000 3000">'
    with open(args.out, 'w') as f:
        f.write('\n'.join([head] + body + ['</svg>']))


if __name__ == '__main__':
    main()
