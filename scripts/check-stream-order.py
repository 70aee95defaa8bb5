#!/usr/bin/env python3
"""Finds stream calls whose order C++ leaves to the compiler.

A call named Write... or Read... (or one of the field readers U8 ... F64)
moves a stream. Two of them as operands of one operator other than
&&, ||, ?:, the comma operator, assignment, << and >> (for example
`WriteUInt32(a) + WriteUInt16(b)` or `(U8() << 8) | U8()`), or as two
arguments of one call, run in an unspecified order: the bytes would land in
the file in whatever order the compiler picks. Each such place is printed
as FILE:LINE and the exit status is 1.

Usage: scripts/check-stream-order.py FOLDER|FILE ...

The check reads names, not types: a stream call under another name (a
lambda, a helper) is not seen. Before scanning it runs the cases below and
exits with 2 when it misjudges one of them."""
import os
import re
import sys

STREAM_CALL = re.compile(r"(?:Write|Read)(?:[A-Z0-9]\w*)?$|[UIF](?:8|16|32|64)$")
TOKEN = re.compile(
    r"""(?P<space>\s+)
      | (?P<name>[A-Za-z_]\w*)
      | (?P<number>\.?\d[\w.']*)
      | (?P<op><<=|>>=|->\*|\.\.\.|::|->|&&|\|\||<<|>>|[-+*/%&|^!=<>]=|\+\+|--|.)""",
    re.X | re.S,
)
# Operators whose operands C++17 puts in order, and the statement end.
ORDERED = {"&&", "||", "?", ":", "=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>=", "<<", ">>", ";"}
CONTROL = {"if", "while", "for", "switch", "catch"}

# (code, lines that must be reported)
CASES = [
    ("n += WriteUInt16(a) + WriteUInt32(b);", [1]),
    ("return out.WriteFloat(x) +\n    out.WriteFloat(y);", [1]),
    ("Take(in.ReadUInt32(), in.ReadUInt16());", [1]),
    ("return (U8() << 8) | U8();", [1]),
    ("int64_t n = WriteA(ReadB()) + WriteC();", [1]),
    ("v = a[ReadA()] - ReadB();", [1]),
    ("const int a = in.ReadUInt32(), b = in.ReadUInt32();", []),
    ("n += WriteUInt32(a);\nn += WriteUInt16(b);", []),
    ("return IsPsb() ? WriteUInt64(v) : WriteUInt32(v);", []),
    ("if (!w.WriteLine(a) || !w.WriteLine(b))\n    return false;", []),
    ("if (ReadUInt32() == 1)\n    WriteUInt32(2);", []),
    ("const QByteArray b = in.ReadExactly(in.ReadUInt32());", []),
    ("const uint32_t v[] = {ReadA(), ReadB()};", []),
    ("const int64_t n = WriteA();\nreturn n + WriteB();", []),
    ("int64_t WriteA(int a) { return 1; }\nint64_t WriteB(int b) { return 2; }", []),
    ('s << ReadA() << ReadB(); // "WriteA() + WriteB()"', []),
]


def strip(source):
    """Comments, strings, characters and preprocessor lines as blanks that keep the line count."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i) or (c == "#" and (i == 0 or source[i - 1] == "\n")):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * source.count("\n", i, j))
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and source[i - 1].isalnum())):
            j = i + 1
            while j < n and source[j] != c:
                j += 2 if source[j] == "\\" else 1
            out.append("0")
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Group:
    """A bracketed part of the code; a call's argument list when is_call."""

    def __init__(self, opener, before, line):
        self.opener = opener
        self.line = line
        self.is_call = opener == "(" and before is not None and (before[0] == "name" or before[1] in ")]>")
        self.name = before[1] if self.is_call and before[0] == "name" else None
        self.items = []


def parse(text):
    root = Group("{", None, 1)
    stack, before, line = [root], None, 1
    for m in TOKEN.finditer(text):
        kind, value = m.lastgroup, m.group()
        if kind == "space":
            line += value.count("\n")
            continue
        if value in "([{":
            group = Group(value, before, line)
            stack[-1].items.append(group)
            stack.append(group)
        elif value in ")]}":
            if len(stack) > 1:
                stack.pop()
        else:
            stack[-1].items.append((kind, value, line))
        before = (kind, value)
    return root


def unordered(items, commas_ordered, report):
    """The most stream calls among items that nothing puts in order; reports
    the line of each run of two or more."""
    runs, run = [], []
    for k, item in enumerate(items):
        if isinstance(item, tuple):
            if item[1] in ORDERED or (item[1] == "," and commas_ordered):
                runs.append(run)
                run = []
            else:
                run.append(item)
            continue
        run.append(item)
        follows_control = k > 0 and isinstance(items[k - 1], tuple) and items[k - 1][1] in CONTROL
        if item.opener == "{" or follows_control:
            runs.append(run)
            run = []
    runs.append(run)
    most = 0
    for run in runs:
        count, line = 0, None
        for item in run:
            if not isinstance(item, Group):
                continue
            # Braces hold statements or an initializer list: in order either way.
            inner = unordered(item.items, not item.is_call or item.opener == "{", report)
            if item.opener == "{":
                continue
            if item.is_call and item.name and STREAM_CALL.match(item.name):
                inner = max(1, inner)
            if inner and line is None:
                line = item.line
            count += inner
        if count >= 2:
            report(line)
        most = max(most, count)
    return most


def findings(text):
    lines = set()
    unordered(parse(strip(text)).items, True, lines.add)
    return sorted(lines)


def sources(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
        for folder, _, files in sorted(os.walk(path)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def main(paths):
    for code, expected in CASES:
        got = findings(code)
        if got != expected:
            print(f"check-stream-order misjudges {code!r}: reports lines {got}, not {expected}", file=sys.stderr)
            return 2
    if not paths:
        print(__doc__.split("\n\n")[2], file=sys.stderr)
        return 2
    found = 0
    for path in sources(paths):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in findings(f.read()):
                print(f"{path}:{line}: stream calls in an order the compiler picks")
                found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
