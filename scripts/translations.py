#!/usr/bin/env python3
"""The interface texts of the product and their translation files.

    python3 scripts/translations.py extract [--out FILE]   every shown text (TSV)
    python3 scripts/translations.py update                 bring every text into translations/*.ts
    python3 scripts/translations.py check [TS ...]         fail on a missing or unfinished text or a key
                                                           shown as itself
    python3 scripts/translations.py unfinished TS          list one file's unfinished texts
    python3 scripts/translations.py sweep                  update, then check (one command)

A text is shown when the product code (the libraries and the application, not
tests/ or bench/) hands it to tr(), QCoreApplication::translate(),
QT_TR_NOOP / QT_TRANSLATE_NOOP, a Designer form, or to one of the code's own
forwarding helpers such as

    QString Tr(const char* text) { return QCoreApplication::translate("PluginUI", text); }

lupdate reads the first kinds; it does not know a helper's context, so the
helpers are found here: every function or lambda that hands one of its
`const char*` parameters to QCoreApplication::translate() with a fixed
context (or to another such helper) is a helper, and each call of it with a
string literal (or a ternary of literals, or a named constant or table of
literals of the same file) becomes a QT_TRANSLATE_NOOP3 line of a generated
file that lupdate reads together with the sources. The literal tokens are
passed through as written, so lupdate's own reading of escapes, adjacent
literals and disambiguations gives the runtime string. Helpers named `tr`
are renamed in the scanned copy so that lupdate does not take their calls
for a class's tr().

A helper may take its context as a parameter too (FormText(kForm, "Levels"),
EffectPanelText(ctx, row.caption)): the context then comes from each caller,
as a literal, a named constant, a parameter of the caller's own (followed up
to its callers) or a field of the file's records, where a record's context
goes with that record's captions alone.

velmoria_en.ts holds the English plural forms and the English words of the
key-like sources ("Normal_HINT", "HINT Classic"): elsewhere the English window
shows the source texts, so its check asks for those entries alone.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PRODUCT_DIRS = ["core", "datastorage", "cmm", "document", "gui", "fileformat", "dataview", "adjustpanels", "print",
                "effects", "editor", "plugin", "app"]
SOURCE_EXT = (".cpp", ".h", ".hpp", ".cc", ".ui")
TS_DIR = os.path.join(ROOT, "translations")
ENGLISH = "velmoria_en.ts"

# --------------------------------------------------------------------------
# A small C++ tokenizer: enough to find calls, their arguments and literals.

TOKEN_RE = re.compile(
    r"""
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<pp>\#[^\n]*(?:\\\n[^\n]*)*)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<str>(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")
  | (?P<chr>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*')
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<punct>::|->|&&|\|\||[^\s])
    """,
    re.S | re.X,
)


class Tok:
    __slots__ = ("kind", "text", "start", "end", "line")

    def __init__(self, kind, text, start, end, line):
        self.kind, self.text, self.start, self.end, self.line = kind, text, start, end, line


def tokenize(src):
    toks = []
    pos = 0
    line = 1
    n = len(src)
    while pos < n:
        m = TOKEN_RE.match(src, pos)
        if not m:  # an unpaired quote or the like: skip one character
            pos += 1
            continue
        kind = m.lastgroup
        text = m.group(0)
        end = m.end()
        if kind == "raw":
            kind = "str"
        if kind not in ("ws", "comment", "pp"):
            toks.append(Tok(kind, text, pos, end, line))
        if kind in ("ws", "comment", "pp", "str"):
            line += text.count("\n")
        pos = end
    return toks


def match_close(toks, i):
    """Index of the bracket closing the one at toks[i]."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    open_ = toks[i].text
    close = pairs[open_]
    depth = 0
    for j in range(i, len(toks)):
        t = toks[j].text
        if toks[j].kind != "punct":
            continue
        if t == open_:
            depth += 1
        elif t == close:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def split_args(toks, lp, rp):
    """The argument token ranges of a call whose parentheses are at lp and rp."""
    args = []
    depth = 0
    start = lp + 1
    for j in range(lp + 1, rp):
        t = toks[j]
        if t.kind == "punct":
            if t.text in "([{":
                depth += 1
            elif t.text in ")]}":
                depth -= 1
            elif t.text == "," and depth == 0:
                args.append((start, j))
                start = j + 1
    if rp > lp + 1:
        args.append((start, rp))
    return args


def literal_runs(toks, a, b):
    """The runs of adjacent string literals in toks[a:b], each as source text."""
    runs = []
    j = a
    while j < b:
        if toks[j].kind == "str":
            k = j
            while k < b and toks[k].kind == "str":
                k += 1
            runs.append(" ".join(t.text for t in toks[j:k]))
            j = k
        else:
            j += 1
    return runs


def item_literals(toks, a, b):
    """The literals of an item list, leaving out those inside QT_*_NOOP
    macros (lupdate reads them with their own context)."""
    runs = []
    j = a
    while j < b:
        if toks[j].kind == "ident" and toks[j].text.startswith("QT_") and "NOOP" in toks[j].text \
                and j + 1 < b and toks[j + 1].text == "(":
            j = match_close(toks, j + 1) + 1
            continue
        if toks[j].kind == "str":
            k = j
            while k < b and toks[k].kind == "str":
                k += 1
            runs.append(" ".join(t.text for t in toks[j:k]))
            j = k
        else:
            j += 1
    return runs


def is_plain_literal(toks, a, b):
    return b > a and all(t.kind == "str" for t in toks[a:b])


# --------------------------------------------------------------------------
# Helpers: functions and lambdas that forward a const char* to translate().


# Calls whose text the code keeps and translates later, where no translate()
# call names it: (file or "*", function, context, argument index, every
# literal of the argument). The window-lookup test (tests/translations)
# records what the window really asks for and fails on a text none of the
# files holds, which is how a new such place shows up.
DECLARED_HELPERS = [
    # Choice parameters: the item list is shown through the "ComboBoxes" context.
    ("*", "InitChoice", '"ComboBoxes"', 2, True),
    # The shortcut table's command names, tips of buttons without one of their own.
    ("editor/PluginUIViewTools.cpp", "forAction", '"Shortcuts"', 0, False),
    ("editor/PluginUIViewTools.cpp", "forButton", '"Shortcuts"', 0, False),
    # The video card check translates in the context its caller gives,
    # "Zorpa::GPU::GPUWidget" by default.
    ("dataview/gpu/GPUCaps.cpp", "tr", '"Zorpa::GPU::GPUWidget"', 0, False),
]
# Texts built at run time from pieces ("HINT " + a category name).
BUILT_TEXTS = [
    ('"Categories"', '"HINT Frames"', "editor/PluginUI.cpp"),
    ('"Categories"', '"HINT Effects"', "editor/PluginUI.cpp"),
]

KEYWORDS = {"if", "while", "for", "switch", "return", "sizeof", "catch", "translate", "throw", "new", "delete",
            "alignof", "decltype", "static_assert"}


class Helper:
    def __init__(self, name, nparams, text_idx, ctx, ctx_idx, dis, dis_idx, n_idx, scope, path, line):
        self.name = name
        self.nparams = nparams
        self.text_idx = text_idx  # parameter index of the source text
        self.ctx = ctx  # fixed context, or None when ctx_idx names a parameter
        self.ctx_idx = ctx_idx
        self.dis = dis  # fixed disambiguation literal (source form) or None
        self.dis_idx = dis_idx
        self.n_idx = n_idx
        self.scope = scope  # ("file", path) / ("block", path, tok_lo, tok_hi) / ("dir", dir) / ("include", header)
        self.path = path
        self.line = line
        self.many = False  # every literal of the argument is a text (an item list)

    def key(self):
        return (self.name, self.path, self.line)


def parse_params(toks, lp, rp):
    """Parameter names of a parameter list, with whether each is a const char*."""
    out = []
    for a, b in split_args(toks, lp, rp):
        part = toks[a:b]
        # Drop a default value.
        for k, t in enumerate(part):
            if t.kind == "punct" and t.text == "=":
                part = part[:k]
                break
        names = [t for t in part if t.kind == "ident"]
        name = names[-1].text if names else ""
        text = " ".join(t.text for t in part)
        is_cstr = bool(re.search(r"\bchar\s*(const\s*)?\*", text)) and "**" not in text.replace(" ", "")
        out.append((name, is_cstr))
    return out


def find_translate_uses(toks, lo, hi, params, helpers_by_name, vis):
    """Within a body, calls that hand a parameter on as a source text.

    Returns tuples (text_idx, ctx, ctx_idx, dis, dis_idx, n_idx)."""
    names = [p[0] for p in params]
    uses = []
    j = lo
    while j < hi:
        t = toks[j]
        if t.kind == "ident" and j + 1 < hi and toks[j + 1].text == "(":
            callee = None
            if t.text == "translate" and j >= 2 and toks[j - 1].text == "::" and toks[j - 2].text == "QCoreApplication":
                callee = "translate"
            elif t.text in helpers_by_name and not (j > lo and toks[j - 1].text in (".", "->", "::")):
                callee = t.text
            if callee:
                rp = match_close(toks, j + 1)
                args = split_args(toks, j + 1, rp)

                def arg_param(k):
                    if k is None or k >= len(args):
                        return None
                    a, b = args[k]
                    if b - a == 1 and toks[a].kind == "ident" and toks[a].text in names:
                        return names.index(toks[a].text)
                    return None

                def arg_lit(k):
                    if k is None or k >= len(args):
                        return None
                    a, b = args[k]
                    if is_plain_literal(toks, a, b):
                        return " ".join(x.text for x in toks[a:b])
                    return None

                if callee == "translate":
                    spec = (1, 0, 2, 3)  # text, context, disambiguation, n
                    targets = [spec]
                else:
                    targets = [(h.text_idx, h.ctx_idx, h.dis_idx, h.n_idx, h) for h in helpers_by_name[callee]
                               if vis(h, j)]
                for tg in targets:
                    if callee == "translate":
                        ti, ci, di, ni = tg
                        fixed_ctx = arg_lit(ci)
                        fixed_dis = arg_lit(di)
                    else:
                        ti, ci, di, ni, h = tg
                        fixed_ctx = h.ctx if h.ctx is not None else arg_lit(ci)
                        fixed_dis = h.dis if h.dis is not None else arg_lit(di)
                    text_p = arg_param(ti)
                    if text_p is None or not params[text_p][1]:
                        continue
                    ctx_p = None if fixed_ctx is not None else arg_param(ci)
                    if fixed_ctx is None and ctx_p is None:
                        continue
                    dis_p = None if fixed_dis is not None else arg_param(di)
                    n_p = arg_param(ni)
                    uses.append((text_p, fixed_ctx, ctx_p, fixed_dis, dis_p, n_p))
                j += 1
                continue
        j += 1
    return uses


def find_helper_defs(path, toks, helpers_by_name, vis):
    """Function definitions and lambdas of one file that forward a text."""
    found = []
    i = 0
    n = len(toks)
    while i < n:
        t = toks[i]
        # A lambda: NAME = [captures](params) ... { body }
        if t.kind == "ident" and i + 2 < n and toks[i + 1].text == "=" and toks[i + 2].text == "[":
            cb = match_close(toks, i + 2)
            if cb + 1 < n and toks[cb + 1].text == "(":
                rp = match_close(toks, cb + 1)
                k = rp + 1
                while k < n and toks[k].text not in ("{", ";"):
                    k += 1
                if k < n and toks[k].text == "{":
                    end = match_close(toks, k)
                    params = parse_params(toks, cb + 1, rp)
                    for use in find_translate_uses(toks, k + 1, end, params, helpers_by_name, vis):
                        # The lambda is seen from its definition to the end of the enclosing block.
                        depth = 0
                        hi = n
                        for q in range(end + 1, n):
                            if toks[q].text == "{":
                                depth += 1
                            elif toks[q].text == "}":
                                if depth == 0:
                                    hi = q
                                    break
                                depth -= 1
                        found.append(make_helper(t.text, params, use, ("block", path, end + 1, hi), path, t.line))
                    i = k + 1
                    continue
        # A function: [Qual::]NAME(params) [const] [noexcept] [-> T] { body }
        if t.kind == "ident" and i + 1 < n and toks[i + 1].text == "(" and t.text not in KEYWORDS:
            rp = match_close(toks, i + 1)
            k = rp + 1
            while k < n and toks[k].kind == "ident" and toks[k].text in ("const", "noexcept", "override", "final"):
                k += 1
            if k < n and toks[k].text == "->":
                while k < n and toks[k].text not in ("{", ";", ")"):
                    k += 1
            if k < n and toks[k].text == "{" and i > 0 and (toks[i - 1].kind == "ident" or toks[i - 1].text in ("*", "&", "::", ">")):
                end = match_close(toks, k)
                params = parse_params(toks, i + 1, rp)
                if any(p[1] for p in params):
                    qualified = i > 1 and toks[i - 1].text == "::"
                    if path.endswith((".h", ".hpp")):
                        scope = ("include", os.path.basename(path))
                    elif qualified:
                        scope = ("dir", os.path.dirname(path))
                    else:
                        scope = ("file", path)
                    for use in find_translate_uses(toks, k + 1, end, params, helpers_by_name, vis):
                        found.append(make_helper(t.text, params, use, scope, path, t.line))
                i = k + 1
                continue
        i += 1
    return found


def make_helper(name, params, use, scope, path, line):
    text_p, ctx, ctx_p, dis, dis_p, n_p = use
    return Helper(name, len(params), text_p, ctx, ctx_p, dis, dis_p, n_p, scope, path, line)


# --------------------------------------------------------------------------
# Extraction.


def product_files():
    files = []
    for d in PRODUCT_DIRS:
        base = os.path.join(ROOT, d)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = sorted(x for x in dirnames if not x.startswith("."))
            for f in sorted(filenames):
                if f.endswith(SOURCE_EXT):
                    files.append(os.path.relpath(os.path.join(dirpath, f), ROOT))
    return files


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as fh:
        return fh.read()


def includes_of(src):
    return {os.path.basename(m) for m in re.findall(r'#\s*include\s*[<"]([^>"]+)[>"]', src)}


def file_constants(toks, noop_free=False):
    """Named literals and literal tables of a file: NAME = "x"; NAME[] = {"a", "b"}.
    noop_free: a table's QT_*_NOOP entries left out (lupdate reads them)."""
    consts = {}
    i = 0
    n = len(toks)
    while i < n:
        t = toks[i]
        if t.kind == "ident" and i + 1 < n:
            k = i + 1
            while k < n and toks[k].text == "[":
                k = match_close(toks, k) + 1
            if k < n and toks[k].text == "=":
                k += 1
                if k < n and toks[k].text == "{":
                    e = match_close(toks, k)
                    runs = item_literals(toks, k + 1, e) if noop_free else literal_runs(toks, k + 1, e)
                    if runs:
                        consts.setdefault(t.text, []).extend(runs)
                    i = e
                elif k < n and toks[k].kind == "str":
                    e = k
                    while e < n and toks[e].kind == "str":
                        e += 1
                    if e < n and toks[e].text in (";", ","):
                        consts.setdefault(t.text, []).append(" ".join(x.text for x in toks[k:e]))
                    i = e
        i += 1
    return consts


def struct_fields(toks):
    """The data members of each struct or class of a file, in order: {name: [field, ...]}."""
    out = {}
    n = len(toks)
    for i in range(n - 2):
        if toks[i].text not in ("struct", "class") or toks[i + 1].kind != "ident":
            continue
        k = i + 2
        while k < n and toks[k].text not in ("{", ";", "(", ")", ">", "="):
            k += 1
        if k >= n or toks[k].text != "{":
            continue
        end = match_close(toks, k)
        fields = []
        decl = []
        j = k + 1
        while j < end:
            t = toks[j]
            if t.text == "{":
                close = match_close(toks, j)
                if decl and decl[-1].text == ")":  # a member function's body
                    decl = []
                    j = close + 1
                    continue
                decl.extend(toks[j:close + 1])  # a default member initializer
                j = close + 1
                continue
            if t.text == ";":
                texts = [x.text for x in decl]
                if decl and texts[0] not in ("using", "typedef", "friend", "static", "enum", "public", "private"):
                    if "(" in texts and "(*" not in "".join(texts):
                        pass  # a member function
                    else:
                        cut = len(decl)
                        for q, x in enumerate(decl):
                            if x.text in ("=", "[", ":") or (x.text == "{" and q > 0):
                                cut = q
                                break
                        names = [x.text for x in decl[:cut] if x.kind == "ident"]
                        is_cstr = "char" in texts and "*" in texts
                        if names:
                            fields.append((names[-1], is_cstr))
                decl = []
            elif t.text in (":",) and decl and decl[-1].text in ("public", "private", "protected"):
                decl = []
            else:
                decl.append(t)
            j += 1
        out.setdefault(toks[i + 1].text, fields)
    return out


def struct_tables(toks, structs):
    """Literal tables of known struct types: {(struct, field): [literal, ...]}."""
    out = {}
    n = len(toks)
    for i in range(n - 3):
        t = toks[i]
        if t.kind != "ident" or t.text not in structs or toks[i + 1].kind != "ident":
            continue
        k = i + 2
        while k < n and toks[k].text == "[":
            k = match_close(toks, k) + 1
        if k < n and toks[k].text == "=":
            k += 1
        if k >= n or toks[k].text != "{":
            continue
        end = match_close(toks, k)
        fields = structs[t.text]
        for a, b in split_args(toks, k, end):
            if toks[a].text != "{":
                continue
            inner_end = match_close(toks, a)
            for idx, (fa, fb) in enumerate(split_args(toks, a, inner_end)):
                if idx < len(fields) and fields[idx][1] and is_plain_literal(toks, fa, fb):
                    out.setdefault((t.text, fields[idx][0]), []).append(" ".join(x.text for x in toks[fa:fb]))
    return out


def arg_texts(toks, a, b, consts, fields=None):
    """The literal texts an argument can take: a literal, a ternary of literals,
    a named constant or table of the file."""
    if is_plain_literal(toks, a, b):
        return [" ".join(t.text for t in toks[a:b])]
    runs = literal_runs(toks, a, b)
    has_q = any(t.text == "?" for t in toks[a:b])
    if runs and has_q:
        return runs
    if toks[a].kind == "ident" and toks[a].text in consts and (b - a == 1 or toks[a + 1].text == "["):
        return list(consts[toks[a].text])
    # A field of a table row: row.name, row->name, table[i].name. The row's
    # struct is the declared type of the variable (or the one struct seen
    # that has such a field).
    if fields and b - a >= 3 and toks[b - 1].kind == "ident" and toks[b - 2].text in (".", "->"):
        field = toks[b - 1].text
        var = toks[a].text if toks[a].kind == "ident" else None
        cands = [sn for sn, fl in fields.items() if field in fl]
        typed = [sn for sn in cands if var and declares(toks, sn, var)]
        pick = typed or (cands if len(cands) == 1 else [])
        texts = [x for sn in pick for x in fields[sn][field]]
        if texts:
            return texts
    return None


def declares(toks, sname, var):
    """Whether the file declares var with the type sname (through const, *, & or a table)."""
    for i, t in enumerate(toks):
        if t.kind == "ident" and t.text == var and i > 0:
            k = i - 1
            while k >= 0 and toks[k].text in ("*", "&", "const", "constexpr", "static"):
                k -= 1
            if k >= 0 and toks[k].text == sname:
                return True
            # for (const Row& r : kTable) with kTable declared as sname's table.
    return False


def collect(verbose=False):
    """Scans the product and returns (noop_lines, renames, unresolved)."""
    files = product_files()
    sources = {f: read(f) for f in files}
    toks_of = {f: tokenize(sources[f]) for f in files if not f.endswith(".ui")}
    incl = {f: includes_of(sources[f]) for f in toks_of}

    def visible(h, f, j):
        kind = h.scope[0]
        if kind == "all":
            return True
        if kind == "file":
            return f == h.scope[1]
        if kind == "block":
            return f == h.scope[1] and h.scope[2] <= j < h.scope[3]
        if kind == "dir":
            return os.path.dirname(f) == h.scope[1] or f == h.path
        if kind == "include":
            return f == h.path or h.scope[1] in incl.get(f, ()) or (
                os.path.dirname(f) == os.path.dirname(h.path))
        return False

    # Helpers to a fixed point: a helper may forward to another helper.
    helpers = {}
    for _ in range(4):
        by_name = {}
        for h in helpers.values():
            by_name.setdefault(h.name, []).append(h)
        new = dict(helpers)
        for f, toks in toks_of.items():
            # Only a file that names translate() or a known helper can define one.
            if "translate" not in sources[f] and not any(name in sources[f] for name in by_name):
                continue
            for h in find_helper_defs(f, toks, by_name, lambda h, j, f=f: visible(h, f, j)):
                new.setdefault((h.key(), h.text_idx), h)
        if len(new) == len(helpers):
            break
        helpers = new
    helper_list = list(helpers.values())
    for path, name, ctx, idx, many in DECLARED_HELPERS:
        scope = ("all",) if path == "*" else ("file", path)
        h = Helper(name, idx + 1, idx, ctx, None, None, None, None, scope, path, 0)
        h.many = many
        helper_list.append(h)

    # Tables of rows whose text fields a translate call reads (row.displayName).
    structs_of = {f: struct_fields(toks) for f, toks in toks_of.items()}
    header_of = {}
    for f in toks_of:
        header_of.setdefault(os.path.basename(f), []).append(f)
    def struct_home(f, sname):
        """The file that defines the struct a file names: itself or a header it includes."""
        if sname in structs_of.get(f, {}):
            return f
        for inc in sorted(incl.get(f, ())):
            for h in header_of.get(inc, ()):
                if sname in structs_of.get(h, {}):
                    return h
        return None

    table_fields = {}  # (defining file, struct) -> {field: literals}
    for f, toks in toks_of.items():
        known = {}
        for cand in [f] + [h for inc in incl.get(f, ()) for h in header_of.get(inc, ())]:
            for sname, fl in structs_of.get(cand, {}).items():
                if any(c for _, c in fl):
                    known.setdefault(sname, fl)
        for (sname, field), lits in struct_tables(toks, known).items():
            home = struct_home(f, sname)
            table_fields.setdefault((home, sname), {}).setdefault(field, []).extend(lits)

    def fields_visible(f):
        """Field texts of the tables of the structs a file defines or includes."""
        out = {}
        for cand in [f] + [h for inc in incl.get(f, ()) for h in header_of.get(inc, ())]:
            for sname in structs_of.get(cand, {}):
                if (cand, sname) in table_fields:
                    out.setdefault(sname, table_fields[(cand, sname)])
        return out

    noops = []  # (ctx_literal, text_literal, dis_literal or None, numerus)
    renames = {}  # file -> list of token start offsets of `tr` helper names to rename
    unresolved = []
    for f, toks in toks_of.items():
        consts = file_constants(toks)
        fields = fields_visible(f)
        names = {h.name for h in helper_list}
        member_helpers = {h.name for h in helper_list if h.scope[0] == "all"}
        for j, t in enumerate(toks):
            if t.kind != "ident" or j + 1 >= len(toks) or toks[j + 1].text != "(":
                continue
            if j > 0 and toks[j - 1].text in (".", "->") and t.text not in member_helpers:
                continue
            direct = (t.text == "translate" and j >= 2 and toks[j - 1].text == "::"
                      and toks[j - 2].text == "QCoreApplication")
            if not direct and t.text not in names:
                continue
            if not direct and j > 0 and toks[j - 1].text == "::":
                continue
            rp = match_close(toks, j + 1)
            args = split_args(toks, j + 1, rp)
            # A definition or declaration names parameter types, a call does not.
            if any(toks[q].text == "char" and toks[q + 1].text in ("*", "const") for q in range(j + 1, rp)):
                continue
            if direct:
                forms = [(None, 0, 1, 2, 3)]
            else:
                forms = []
                rank = {"block": 0, "file": 1, "dir": 2, "include": 3, "all": 4}
                seen = [h for h in helper_list if h.name == t.text and visible(h, f, j)]
                if not seen:
                    continue
                # The innermost definition hides the others.
                best = min(rank[h.scope[0]] for h in seen)
                for h in seen:
                    if rank[h.scope[0]] == best:
                        forms.append((h, h.ctx_idx, h.text_idx, h.dis_idx, h.n_idx))
                if t.text == "tr":
                    renames.setdefault(f, []).append(t.start)
            # The definition itself forwards a parameter: nothing to take.
            for h, ci, ti, di, ni in forms:
                if ti >= len(args):
                    continue
                if h is not None and h.ctx is not None:
                    ctx = h.ctx
                elif ci is not None and ci < len(args) and is_plain_literal(toks, *args[ci]):
                    ctx = " ".join(x.text for x in toks[args[ci][0]:args[ci][1]])
                else:
                    ctx = None
                a, b = args[ti]
                texts = arg_texts(toks, a, b, consts, fields)
                if h is not None and h.many:
                    texts = item_literals(toks, a, b) or None
                if h is not None and h.dis is not None:
                    dis = h.dis
                elif di is not None and di < len(args) and is_plain_literal(toks, *args[di]):
                    dis = " ".join(x.text for x in toks[args[di][0]:args[di][1]])
                else:
                    dis = None
                numerus = ni is not None and ni < len(args)
                if direct:
                    # lupdate reads plain literal calls itself; it misses ternaries and named tables.
                    if ctx is None or texts is None or is_plain_literal(toks, a, b):
                        if ctx is None or texts is None:
                            unresolved.append((f, t.line, " ".join(x.text for x in toks[j:rp + 1])[:160]))
                        continue
                if ctx is None or texts is None:
                    # A parameter forwarded by a helper's own body is not a call site.
                    if not (b - a == 1 and toks[a].kind == "ident"):
                        unresolved.append((f, t.line, " ".join(x.text for x in toks[j:rp + 1])[:160]))
                    elif not any(h2.path == f for h2 in helper_list if h2.name == t.text):
                        unresolved.append((f, t.line, " ".join(x.text for x in toks[j:rp + 1])[:160]))
                    continue
                for text in texts:
                    noops.append((ctx, text, dis, numerus, f, t.line))
    for ctx, text, dis, f, line in context_parameter_texts(toks_of, sources, incl):
        noops.append((ctx, text, dis, False, f, line))
    return noops, renames, unresolved, helper_list, files, sources

# --------------------------------------------------------------------------
# Context parameters: a function that hands one of its own parameters to
# translate() (or to a helper) as the context, such as
#
#     QString FormText(const char* context, const char* text);
#     void ToneControls::Retranslate(const char* form) const { label->setText(FormText(form, "Channel")); }
#     void CommonTexts(const char* context, const char* title) { ...EffectPanelText(context, title)... }
#
# takes its context, and maybe its texts, from each caller. Every function
# gets a summary: the (context, text) pairs it looks up, each part either
# literals or a parameter (with a path of fields: panel.rows[i].caption).
# A call fills the callee's parameters with the caller's arguments: literals,
# ternaries of literals, the file's named constants and literal tables, its
# records (const PanelLayout kPanel = {...}) and the caller's own parameters,
# until the summaries no longer grow. A pair whose parameter is a record type
# and that no call resolves is looked up once for every record of that type
# the file defines: a panel's record gives its context and its captions
# together.

CALL_SKIP = (KEYWORDS - {"translate"}) | {"Q_FOREACH", "foreach", "Q_ASSERT", "Q_UNUSED", "defined", "alignas", "noexcept"}


def struct_members(toks):
    """Each struct's data members in order, with their type's identifiers: {name: [(field, [type idents])]}."""
    out = {}
    n = len(toks)
    for i in range(n - 2):
        if toks[i].text not in ("struct", "class") or toks[i + 1].kind != "ident":
            continue
        k = i + 2
        while k < n and toks[k].text not in ("{", ";", "(", ")", ">", "="):
            k += 1
        if k >= n or toks[k].text != "{":
            continue
        end = match_close(toks, k)
        fields = []
        decl = []
        j = k + 1
        while j < end:
            t = toks[j]
            if t.text in ("{", "("):
                close = match_close(toks, j)
                if t.text == "{" and decl and decl[-1].text == ")":  # a member function's body
                    decl = []
                    j = close + 1
                    continue
                decl.extend(toks[j:close + 1])
                j = close + 1
                continue
            if t.text == ";":
                texts = [x.text for x in decl]
                if decl and texts[0] not in ("using", "typedef", "friend", "static", "enum", "public", "private",
                                             "protected", "Q_OBJECT") and "(" not in texts:
                    cut = len(decl)
                    for q, x in enumerate(decl):
                        if x.text in ("=", "[", ":", "{"):
                            cut = q
                            break
                    # int width, height, minimumWidth;
                    groups = [[]]
                    for x in decl[:cut]:
                        if x.text == ",":
                            groups.append([])
                        else:
                            groups[-1].append(x)
                    type_ids = [x.text for x in groups[0][:-1] if x.kind == "ident"]
                    for g in groups:
                        names = [x.text for x in g if x.kind == "ident"]
                        if names:
                            fields.append((names[-1], type_ids))
                decl = []
            elif t.text == ":" and decl and decl[-1].text in ("public", "private", "protected"):
                decl = []
            else:
                decl.append(t)
            j += 1
        out.setdefault(toks[i + 1].text, fields)
    return out


def parse_record(toks, a, b, sname, structs):
    """The record of struct sname initialised by the braces at toks[a] .. toks[b]:
    {field: ("lit", source) | ("recs", [record, ...])}."""
    fields = structs.get(sname, [])
    rec = {}
    for idx, (fa, fb) in enumerate(split_args(toks, a, b)):
        if idx >= len(fields):
            break
        fname, types = fields[idx]
        if is_plain_literal(toks, fa, fb):
            rec[fname] = ("lit", " ".join(x.text for x in toks[fa:fb]))
        elif toks[fa].text == "{":
            inner = [t for t in types if t in structs]
            if inner:
                rec[fname] = ("recs", parse_records_list(toks, fa, match_close(toks, fa), inner[0], structs))
    return rec


def parse_records_list(toks, a, b, sname, structs):
    """A brace list of records, or one record, of struct sname."""
    items = [(fa, fb) for fa, fb in split_args(toks, a, b) if fb > fa]  # a trailing comma leaves an empty item
    if items and all(toks[fa].text == "{" for fa, _ in items):
        return [parse_record(toks, fa, match_close(toks, fa), sname, structs) for fa, _ in items]
    return [parse_record(toks, a, b, sname, structs)]


def file_records(toks, structs):
    """The file's named records and tables of records: {name: (struct, [record, ...])}.
    Takes S name = {...}; S name[] = {...}; std::vector<S> name = {...}."""
    out = {}
    n = len(toks)
    for i in range(n - 2):
        t = toks[i]
        if t.kind != "ident" or t.text not in structs:
            continue
        k = i + 1
        if k < n and toks[k].text == ">":  # std::vector<S> name
            k += 1
        if k >= n or toks[k].kind != "ident":
            continue
        name = toks[k].text
        k += 1
        while k < n and toks[k].text == "[":
            k = match_close(toks, k) + 1
        if k < n and toks[k].text == "=":
            k += 1
        if k >= n or toks[k].text != "{":
            continue
        out[name] = (t.text, parse_records_list(toks, k, match_close(toks, k), t.text, structs))
    return out


def param_decls(toks, lp, rp):
    """A parameter list's names with their type's identifiers: [(name, [type idents])]."""
    out = []
    for a, b in split_args(toks, lp, rp):
        part = toks[a:b]
        for k, t in enumerate(part):
            if t.kind == "punct" and t.text == "=":
                part = part[:k]
                break
        names = [t for t in part if t.kind == "ident"]
        if len(part) < 2 or not names or names[-1] is not part[-1]:
            out.append(None)  # not a declaration: a call's argument or an unnamed parameter
            continue
        out.append((names[-1].text, [t.text for t in names[:-1]]))
    return out


def function_defs(toks):
    """The functions and constructors defined in a file: (name, params, body_lo, body_hi)."""
    defs = []
    n = len(toks)
    i = 0
    while i < n:
        t = toks[i]
        if t.kind == "ident" and i + 1 < n and toks[i + 1].text == "(" and t.text not in CALL_SKIP:
            rp = match_close(toks, i + 1)
            k = rp + 1
            while k < n and toks[k].kind == "ident" and toks[k].text in ("const", "noexcept", "override", "final"):
                k += 1
            if k < n and toks[k].text == "->":
                while k < n and toks[k].text not in ("{", ";", ")"):
                    k += 1
            if k < n and toks[k].text == ":" and (k + 1 < n and toks[k + 1].kind == "ident"):
                # A constructor's initialisers: name(...) or name{...}, separated by commas.
                q = k + 1
                while q < n and toks[q].kind == "ident":
                    q += 1
                    while q < n and toks[q].text in ("::", "<") or (q < n and toks[q - 1].text == "::"):
                        if toks[q].text == "<":
                            depth = 0
                            while q < n:
                                if toks[q].text == "<":
                                    depth += 1
                                elif toks[q].text == ">":
                                    depth -= 1
                                    if depth == 0:
                                        break
                                q += 1
                        q += 1
                    if q < n and toks[q].text in ("(", "{"):
                        q = match_close(toks, q) + 1
                    else:
                        break
                    if q < n and toks[q].text == ",":
                        q += 1
                if q < n and toks[q].text == "{":
                    k = q
            params = param_decls(toks, i + 1, rp)
            if k < n and toks[k].text == "{" and all(p is not None for p in params):
                end = match_close(toks, k)
                defs.append((t.text, params, k + 1, end))
                i = k + 1
                continue
        i += 1
    return defs


def context_parameter_texts(toks_of, sources, incl):
    """The (context, text) pairs that reach translate() through context parameters."""
    # The headers each file includes, directly or through other headers.
    header_files = {}
    for f in toks_of:
        header_files.setdefault(os.path.basename(f), []).append(f)
    reach = {}

    def reached(f):
        if f not in reach:
            reach[f] = set()
            todo = list(incl.get(f, ()))
            while todo:
                h = todo.pop()
                if h in reach[f]:
                    continue
                reach[f].add(h)
                for hf in header_files.get(h, ()):
                    todo.extend(incl.get(hf, ()))
        return reach[f]

    members = {f: {k: v for k, v in struct_members(toks).items() if v} for f, toks in toks_of.items()}
    info = {}
    for f, toks in toks_of.items():
        # The structs a file sees: its own and those of the headers it reaches.
        structs = {}
        for g in [f] + [hf for h in sorted(reached(f)) for hf in header_files.get(h, ())]:
            for sname, fl in members.get(g, {}).items():
                structs.setdefault(sname, fl)
        info[f] = {
            "consts": file_constants(toks, noop_free=True),
            "records": file_records(toks, structs),
            "defs": function_defs(toks),
        }
    def sees(f, g):
        """Whether file f can call the functions of file g."""
        if f == g:
            return True
        inc = reached(f)
        if os.path.basename(g) in inc:
            return True
        stem, ext = os.path.splitext(os.path.basename(g))
        if ext in (".cpp", ".cc"):
            return any(stem + e in inc for e in (".h", ".hpp"))
        return False

    # A value: ("lits", [literal]) / ("param", k, path) / ("recs", [record]).
    def apply_path(v, path):
        if not path:
            return v
        if v[0] == "param":
            return ("param", v[1], v[2] + path)
        if v[0] == "recs":
            lits, recs = [], []
            for r in v[1]:
                x = r.get(path[0])
                if x is None:
                    continue
                if x[0] == "lit":
                    lits.append(x[1])
                else:
                    recs.extend(x[1])
            rest = path[1:]
            if recs and not lits:
                return apply_path(("recs", recs), rest)
            if lits and not recs and not rest:
                return ("lits", lits)
        return None

    def evaluate(f, toks, a, b, env, params):
        if b <= a:
            return None
        if b - a == 1 and toks[a].text in info[f]["records"]:
            return ("recs", info[f]["records"][toks[a].text][1])
        texts = arg_texts(toks, a, b, info[f]["consts"])
        if texts is not None and (is_plain_literal(toks, a, b) or any(x.text == "?" for x in toks[a:b])
                                  or toks[a].text in info[f]["consts"]):
            return ("lits", texts)
        # NAME, NAME.field, NAME[i].field, NAME->field
        if toks[a].kind != "ident":
            return None
        path = []
        j = a + 1
        while j < b:
            if toks[j].text == "[":
                j = match_close(toks, j) + 1
            elif toks[j].text in (".", "->") and j + 1 < b and toks[j + 1].kind == "ident":
                path.append(toks[j + 1].text)
                j += 2
            else:
                return None
        name = toks[a].text
        if name in env:
            return apply_path(env[name], path) if env[name] else None
        names = [p[0] for p in params]
        if name in names:
            return ("param", names.index(name), path)
        if name in info[f]["records"]:
            return apply_path(("recs", info[f]["records"][name][1]), path)
        return None

    summaries = {}  # (file, def index) -> set of (ctx value, text value, dis)
    defs_named = {}
    for f, fi in info.items():
        for idx, d in enumerate(fi["defs"]):
            defs_named.setdefault(d[0], []).append((f, idx))

    def freeze(v):
        if v is None:
            return None
        if v[0] == "lits":
            return ("lits", tuple(v[1]))
        if v[0] == "param":
            return ("param", v[1], tuple(v[2]))
        return ("recs", id(v[1]), tuple(map(id, v[1])))

    recs_by_key = {}

    def keep(v):
        fv = freeze(v)
        if v is not None and v[0] == "recs":
            recs_by_key[fv] = v
        return fv

    def thaw(fv):
        if fv is None:
            return None
        if fv[0] == "lits":
            return ("lits", list(fv[1]))
        if fv[0] == "param":
            return ("param", fv[1], list(fv[2]))
        return recs_by_key[fv]

    def bind(v, argvals):
        """A callee's value with its parameters replaced by the call's argument values."""
        if v is None or v[0] != "param":
            return v
        k = v[1]
        if k >= len(argvals) or argvals[k] is None:
            return None
        return apply_path(argvals[k], v[2])

    def call_pairs(f, toks, j, env, params):
        """The pairs a call at toks[j] looks up, in the caller's values."""
        name = toks[j].text
        lp = j + 1
        if toks[lp].text == "<":  # a template's arguments
            depth = 0
            while lp < len(toks):
                if toks[lp].text == "<":
                    depth += 1
                elif toks[lp].text == ">":
                    depth -= 1
                    if depth == 0:
                        break
                lp += 1
            lp += 1
            if lp >= len(toks) or toks[lp].text != "(":
                return []
        rp = match_close(toks, lp)
        args = split_args(toks, lp, rp)
        argvals = [evaluate(f, toks, a, b, env, params) for a, b in args]
        out = []
        if name == "translate" and j >= 2 and toks[j - 1].text == "::" and toks[j - 2].text == "QCoreApplication":
            if len(args) >= 2:
                # No disambiguation is the empty one; a plural's count makes it a numerus text.
                dis = argvals[2] if len(args) >= 3 else ("lits", ['""'])
                if len(args) < 4:
                    out.append((argvals[0], argvals[1], dis))
            return out
        # The caller's own definition hides the others, a header's a source file's.
        cands = [(g, idx) for g, idx in defs_named.get(name, ()) if sees(f, g)]
        rank = {g: 0 if g == f else 1 if os.path.basename(g) in reached(f) else 2 for g, _ in cands}
        best = min(rank.values(), default=0)
        for g, idx in cands:
            if rank[g] != best:
                continue
            if len(info[g]["defs"][idx][1]) < len(args):
                continue
            for cv, tv, dv in summaries.get((g, idx), ()):
                c, t = thaw(cv), thaw(tv)
                # A record argument is taken one record at a time, so that a
                # record's context goes with that record's texts.
                d = thaw(dv)
                ks = sorted({v[1] for v in (c, t, d) if v is not None and v[0] == "param"})
                choices = [[]]
                for k in ks:
                    av = argvals[k] if k < len(argvals) else None
                    options = [("recs", [r]) for r in av[1]] if av is not None and av[0] == "recs" else [av]
                    choices = [ch + [(k, o)] for ch in choices for o in options]
                for ch in choices:
                    vals = list(argvals) + [None] * (len(info[g]["defs"][idx][1]) - len(argvals))
                    for k, o in ch:
                        vals[k] = o
                    out.append((bind(c, vals), bind(t, vals), bind(d, vals)))
        return out

    found = set()

    def emit(c, t, d, f, line):
        for ctx in c[1]:
            for text in t[1]:
                for dis in d[1]:
                    found.add((ctx, text, None if dis == '""' else dis, f, line))

    for _ in range(6):
        grew = False
        for f, fi in info.items():
            toks = toks_of[f]
            for idx, (name, params, lo, hi) in enumerate(fi["defs"]):
                env = {}
                summary = summaries.setdefault((f, idx), set())
                j = lo
                while j < hi:
                    t = toks[j]
                    # A local named from a value: const char* ctx = panel.context;
                    if t.kind == "ident" and toks[j + 1].text == "=" and j > lo and (
                            toks[j - 1].kind == "ident" or toks[j - 1].text in ("*", "&")):
                        e = j + 2
                        depth = 0
                        while e < hi and not (depth == 0 and toks[e].text in (";", ",")):
                            if toks[e].text in "([{":
                                depth += 1
                            elif toks[e].text in ")]}":
                                depth -= 1
                            e += 1
                        env[t.text] = evaluate(f, toks, j + 2, e, env, params)
                    if t.kind == "ident" and toks[j + 1].text in ("(", "<") and t.text not in CALL_SKIP and (
                            t.text in defs_named or t.text == "translate"):
                        for c, tx, d in call_pairs(f, toks, j, env, params):
                            if any(v is None or v[0] == "recs" for v in (c, tx, d)):
                                continue
                            if c[0] == "lits" and tx[0] == "lits" and d[0] == "lits":
                                emit(c, tx, d, f, t.line)
                                continue
                            entry = (keep(c), keep(tx), keep(d))
                            if entry not in summary:
                                summary.add(entry)
                                grew = True
                    j += 1
        if not grew:
            break

    # A record parameter no call fills: every record of its type the file defines.
    for f, fi in info.items():
        by_type = {}
        for _, (sname, recs) in fi["records"].items():
            by_type.setdefault(sname, []).extend(recs)
        for idx, (name, params, lo, hi) in enumerate(fi["defs"]):
            for cv, tv, dv in summaries.get((f, idx), ()):
                c, t, d = thaw(cv), thaw(tv), thaw(dv)
                ks = sorted({v[1] for v in (c, t, d) if v[0] == "param"})
                if len(ks) != 1:
                    continue
                k = ks[0]
                types = [x for x in params[k][1] if x in by_type]
                if not types:
                    continue
                for r in by_type[types[0]]:
                    vals = [None] * len(params)
                    vals[k] = ("recs", [r])
                    bc, bt, bd = bind(c, vals), bind(t, vals), bind(d, vals)
                    if all(v is not None and v[0] == "lits" for v in (bc, bt, bd)):
                        emit(bc, bt, bd, f, toks_of[f][lo].line)
    return sorted(found, key=lambda x: (x[3], x[4], x[0], x[1]))


def run_lupdate(verbose=False):
    """Extracts every shown text: returns a list of message dicts."""
    noops, renames, unresolved, helpers, files, sources = collect(verbose)
    tmp = tempfile.mkdtemp(prefix="velmoria-tr-")
    try:
        src_root = os.path.join(tmp, "src")
        for f in files:
            dst = os.path.join(src_root, f)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            text = sources[f]
            if f in renames:
                # Local `tr` helpers are not a class's tr(): hide them from lupdate.
                for off in sorted(renames[f], reverse=True):
                    text = text[:off] + "zorpaLocalTr" + text[off + 2:]
                text = re.sub(r"\btr\s*=\s*\[", "zorpaLocalTr = [", text)
            with open(dst, "w", encoding="utf-8") as fh:
                fh.write(text)
        lines = ["// Texts handed to the product's own translate helpers.", "#include <QtGlobal>",
                 "static const char* const kHelperTexts[] = {"]
        for ctx, text, f in BUILT_TEXTS:
            if f in sources:
                noops.append((ctx, text, None, False, f, 0))
        for ctx, text, dis, numerus, f, line in noops:
            macro = "QT_TRANSLATE_N_NOOP3" if numerus else "QT_TRANSLATE_NOOP3"
            lines.append("    %s(%s, %s, %s), // %s:%d" % (macro, ctx, text, dis or '""', f, line))
        lines.append("};")
        with open(os.path.join(src_root, "zorpa_helper_texts.cpp"), "w", encoding="utf-8") as fh:
            fh.write("\n".join(lines) + "\n")
        out = os.path.join(tmp, "all.ts")
        proc = subprocess.run(["lupdate", "-silent", "-locations", "none", "-no-obsolete", "-no-ui-lines",
                               src_root, "-ts", out], capture_output=True, text=True)
        if proc.returncode != 0 or not os.path.exists(out):
            sys.stderr.write(proc.stdout + proc.stderr)
            raise SystemExit("translations: lupdate failed")
        if verbose:
            for f, line, call in unresolved:
                sys.stderr.write("not a literal: %s:%d: %s\n" % (f, line, call))
            sys.stderr.write("%d helpers, %d helper texts\n" % (len(helpers), len(noops)))
        msgs = []
        seen = set()
        for ctx, m in iter_messages(ET.parse(out).getroot()):
            key = (ctx, m["source"], m["comment"])
            if key in seen:
                continue
            seen.add(key)
            msgs.append({"context": ctx, "source": m["source"], "comment": m["comment"], "numerus": m["numerus"]})
        return msgs
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


# --------------------------------------------------------------------------
# .ts files: read, write (in lupdate's layout), merge, check.


def iter_messages(root):
    for c in root.iter("context"):
        name = c.findtext("name") or ""
        for m in c.findall("message"):
            tr = m.find("translation")
            forms = [x.text or "" for x in tr.findall("numerusform")] if tr is not None else []
            yield name, {
                "source": m.findtext("source") or "",
                "comment": m.findtext("comment") or "",
                "numerus": m.get("numerus") == "yes",
                "type": tr.get("type") if tr is not None else "unfinished",
                "translation": (tr.text or "") if tr is not None else "",
                "forms": forms,
                "elem": m,
            }


def esc(s, attr=False):
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return s.replace('"', "&quot;")


def write_ts(path, root):
    out = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>"]
    attrs = "".join(' %s="%s"' % (k, esc(v, True)) for k, v in root.attrib.items())
    out.append("<TS%s>" % attrs)
    for c in root.findall("context"):
        out.append("<context>")
        out.append("    <name>%s</name>" % esc(c.findtext("name") or ""))
        for m in c.findall("message"):
            mattrs = "".join(' %s="%s"' % (k, esc(v, True)) for k, v in m.attrib.items())
            out.append("    <message%s>" % mattrs)
            for child in m:
                tag = child.tag
                if tag == "translation":
                    tattrs = "".join(' %s="%s"' % (k, esc(v, True)) for k, v in child.attrib.items())
                    forms = child.findall("numerusform")
                    if forms:
                        out.append("        <translation%s>" % tattrs)
                        for fm in forms:
                            out.append("            <numerusform>%s</numerusform>" % esc(fm.text or ""))
                        out.append("        </translation>")
                    else:
                        out.append("        <translation%s>%s</translation>" % (tattrs, esc(child.text or "")))
                elif tag == "location":
                    la = "".join(' %s="%s"' % (k, esc(v, True)) for k, v in child.attrib.items())
                    out.append("        <location%s/>" % la)
                else:
                    out.append("        <%s>%s</%s>" % (tag, esc(child.text or ""), tag))
            out.append("    </message>")
        out.append("</context>")
    out.append("</TS>")
    with open(path, "w", encoding="utf-8") as fh:
        fh.write("\n".join(out) + "\n")


def ts_files():
    if not os.path.isdir(TS_DIR):
        return []
    return sorted(os.path.join(TS_DIR, f) for f in os.listdir(TS_DIR) if f.endswith(".ts"))


# A source that is a key, not English: "Normal_HINT", "HINT Classic", "NAVIGATOR_HINT".
KEY_RE = re.compile(r"(_HINT$|_Hint$|^HINT |^[A-Za-z0-9]+(?:_[A-Za-z0-9]+)+$)")


def is_key(source):
    return bool(KEY_RE.search(source))


def needed(msgs, path):
    """The extracted texts a file must translate. The English file gives the
    plural forms and the words behind key-like sources; elsewhere the source
    is the English text."""
    if os.path.basename(path) == ENGLISH:
        return [m for m in msgs if m["numerus"] or is_key(m["source"])]
    return msgs


def english_forms(source):
    """English singular and plural of a numerus source such as "%n picture(s)"."""
    one = re.sub(r"\((\w+)\)", "", source)
    many = re.sub(r"\((\w+)\)", r"\1", source)
    one = re.sub(r"\b(\w+)\(es\)", r"\1", one)
    return [one, many]


def update(msgs):
    added = {}
    for path in ts_files():
        tree = ET.parse(path)
        root = tree.getroot()
        contexts = {c.findtext("name"): c for c in root.findall("context")}
        have = set()
        for ctx, m in iter_messages(root):
            have.add((ctx, m["source"], m["comment"]))
        count = 0
        english = os.path.basename(path) == ENGLISH
        # An empty unfinished entry of a text the code no longer shows goes:
        # it translates nothing, and it is what an update left for it.
        wanted = {(m["context"], m["source"], m["comment"]) for m in msgs}
        for c in list(root.findall("context")):
            name = c.findtext("name")
            for e in list(c.findall("message")):
                tr = e.find("translation")
                empty = tr is not None and not (tr.text or "").strip() and not any(
                    (f.text or "").strip() for f in tr.findall("numerusform"))
                key = (name, e.findtext("source") or "", e.findtext("comment") or "")
                if tr is not None and tr.get("type") == "unfinished" and empty and key not in wanted:
                    c.remove(e)
                    have.discard(key)
                    count += 1
            if not c.findall("message"):
                root.remove(c)
                contexts.pop(name, None)
        for m in needed(msgs, path):
            key = (m["context"], m["source"], m["comment"])
            if key in have:
                continue
            have.add(key)
            c = contexts.get(m["context"])
            if c is None:
                c = ET.SubElement(root, "context")
                ET.SubElement(c, "name").text = m["context"]
                contexts[m["context"]] = c
            e = ET.SubElement(c, "message")
            if m["numerus"]:
                e.set("numerus", "yes")
            ET.SubElement(e, "source").text = m["source"]
            if m["comment"]:
                ET.SubElement(e, "comment").text = m["comment"]
            tr = ET.SubElement(e, "translation")
            if m["numerus"]:
                forms = english_forms(m["source"]) if english else [""]
                for fm in forms:
                    ET.SubElement(tr, "numerusform").text = fm
            if not english or not m["numerus"]:
                tr.set("type", "unfinished")
            count += 1
        if count:
            write_ts(path, root)
        added[os.path.basename(path)] = count
    return added


def english_words(root=None):
    """The English file's words of each entry, by (context, source, comment)."""
    path = os.path.join(TS_DIR, ENGLISH)
    if root is None:
        if not os.path.exists(path):
            return {}
        root = ET.parse(path).getroot()
    return {(ctx, e["source"], e["comment"]): e for ctx, e in iter_messages(root)}


def copied_keys(root, english):
    """The entries of a file that show a key as itself: a key-like source, or
    one the English file turns into other words, whose translation (or one of
    whose plural forms) is the source again. Every finished entry of the file
    counts, whether the code still shows it or not."""
    out = []
    for ctx, e in iter_messages(root):
        if e["type"] in ("unfinished", "vanished", "obsolete") or e["numerus"]:
            continue
        if not shows_key(ctx, e["source"], e["comment"], english):
            continue
        if e["translation"] == e["source"]:
            out.append(("key copied as its translation", dict(e, context=ctx)))
    return out


def shows_key(ctx, source, comment, english):
    """Whether a source is a key rather than English: key-like, or given other
    words by the English file (english is empty when checking that file)."""
    if is_key(source):
        return True
    words = english.get((ctx, source, comment))
    return bool(words and not words["numerus"] and words["type"] not in ("unfinished", "vanished", "obsolete")
                and words["translation"] and words["translation"] != source)


def problems(msgs, path, english=None):
    root = ET.parse(path).getroot()
    entries = {}
    for ctx, m in iter_messages(root):
        entries[(ctx, m["source"], m["comment"])] = m
    if english is None:
        english = {} if os.path.basename(path) == ENGLISH else english_words()
    out = copied_keys(root, english)
    for m in needed(msgs, path):
        key = (m["context"], m["source"], m["comment"])
        e = entries.get(key)
        if e is None:
            out.append(("missing", m))
        elif e["type"] in ("unfinished", "vanished", "obsolete"):
            out.append(("unfinished", m))
        elif m["numerus"] and (not e["forms"] or any(not f for f in e["forms"])):
            out.append(("unfinished", m))
        elif not m["numerus"] and not e["translation"] and not e["forms"]:
            out.append(("unfinished", m))
        elif not shows_key(m["context"], m["source"], m["comment"], english) and not placeholders_kept(m["source"], e):
            out.append(("placeholders differ", m))
    return out


HTML_TAGS = "b|i|u|s|br|p|font|a|span|div|html|body|table|tr|td|th|ul|ol|li|h[1-6]|img|center|qt|big|small|nobr|pre"


def placeholders(s):
    return sorted(re.findall(r"%%(?:\d+|n)|</?(?:%s)\b" % HTML_TAGS, s))


def placeholders_kept(source, entry):
    want = placeholders(source)
    texts = entry["forms"] if entry["forms"] else [entry["translation"]]
    for t in texts:
        got = placeholders(t)
        if entry["forms"]:
            # A plural form may leave %n out (Japanese has one form, with it).
            want_n = [p for p in want if p != "%n"]
            got_n = [p for p in got if p != "%n"]
            if want_n != got_n:
                return False
        elif want != got:
            return False
    return True


def describe(m):
    s = m["source"].replace("\n", "\\n")
    d = ' (comment "%s")' % m["comment"] if m["comment"] else ""
    return 'context "%s": "%s"%s' % (m["context"], s, d)


def cmd_check(msgs, paths):
    bad = 0
    for path in paths:
        for kind, m in problems(msgs, path):
            bad += 1
            print("%s: %s: %s" % (os.path.relpath(path, ROOT), kind, describe(m)))
    total = len(msgs)
    if bad:
        print("translations: %d problem(s) over %d shown texts" % (bad, total))
        return 1
    print("translations: all %d shown texts translated in %d files" % (total, len(paths)))
    return 0


def write_tsv(msgs, out):
    with open(out, "w", encoding="utf-8") as fh:
        for m in msgs:
            row = [m["context"], m["source"], m["comment"], "1" if m["numerus"] else "0"]
            fh.write("\t".join(x.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n") for x in row) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("command", choices=["extract", "update", "check", "unfinished", "sweep"])
    ap.add_argument("files", nargs="*")
    ap.add_argument("--out", help="extract: write the texts here as TSV (context, source, comment, numerus)")
    ap.add_argument("-v", "--verbose", action="store_true", help="name the calls whose text is not a literal")
    ap.add_argument("--root", help="the source tree to read (the repository by default)")
    args = ap.parse_args()
    if args.root:
        global ROOT, TS_DIR
        ROOT = os.path.abspath(args.root)
        TS_DIR = os.path.join(ROOT, "translations")
    msgs = run_lupdate(args.verbose)
    paths = [os.path.abspath(p) for p in args.files] or ts_files()
    if args.command == "extract":
        if args.out:
            write_tsv(msgs, args.out)
        else:
            for m in msgs:
                print(describe(m))
        sys.stderr.write("%d texts\n" % len(msgs))
        return 0
    if args.command in ("update", "sweep"):
        for name, n in update(msgs).items():
            print("%s: %d entr%s added or dropped" % (name, n, "y" if n == 1 else "ies"))
        if args.command == "update":
            return 0
        return cmd_check(msgs, ts_files())
    if args.command == "check":
        return cmd_check(msgs, paths)
    if args.command == "unfinished":
        # A key's English words, to translate from, come from the English file.
        english = {}
        en_path = os.path.join(TS_DIR, ENGLISH)
        if os.path.exists(en_path):
            for ctx, e in iter_messages(ET.parse(en_path).getroot()):
                english[(ctx, e["source"], e["comment"])] = e["translation"]
        for path in paths:
            for kind, m in problems(msgs, path):
                words = english.get((m["context"], m["source"], m["comment"])) if is_key(m["source"]) else None
                print("%s\t%s%s" % (kind, describe(m), '\tEnglish: "%s"' % words if words else ""))
        return 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
