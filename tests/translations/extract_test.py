#!/usr/bin/env python3
"""scripts/translations.py's extraction on a small tree made here: the code's
own translate helpers (a file's Tr, a helper that calls it, a lambda named
tr, a helper with a fixed disambiguation), a table read through its rows,
helpers whose context is a parameter (named by a constant, handed on by the
caller's own function, or kept in a panel's record with its captions, each
record's captions under that record's context alone),
texts kept and translated later, literals joined across lines and escapes
must come out with the context, comment and text the program looks up at
run time; and in the product, the adjustment and layer-effect panels'
contexts must come out with their own texts. The check fails on a key that
any translation file shows as itself. Run by CTest
(translations_extract_rules)."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "translations.py")

FILES = {
    "core/Helpers.cpp": r'''
#include <QCoreApplication>
namespace Zorpa::Document::FileFormat {
namespace {
QString Tr(const char* text) { return QCoreApplication::translate("FileFormat", text); }
QString TrAttention(const char* text) { return QCoreApplication::translate("FileFormat", text, "Attention"); }
[[noreturn]] void Fail(const char* text) { throw Tr(text); }
QString tr(const char* text) { return QCoreApplication::translate("Local", text); }
struct Row
{
    int id;
    const char* name; // shown
    const char* key;
};
const Row kRows[] = {{1, "Alpha", "a"}, {2, "Beta", "b"}};
} // namespace
QString Name(const Row& row) { return QCoreApplication::translate("Rows", row.name); }
void Use(bool on)
{
    Tr("The first line "
       "and the second");
    Tr("Quote \"%1\", tab\tand \u201cmarks\u201d");
    TrAttention("Profile");
    Fail("Broken header");
    tr("Local text");
    QCoreApplication::translate("Either", on ? "On" : "Off");
}
} // namespace Zorpa::Document::FileFormat
''',
    "gui/Panel.h": r'''
#include <QWidget>
namespace Zorpa::GUI {
class Panel : public QWidget
{
    Q_OBJECT
public:
    void Retranslate();
};
} // namespace Zorpa::GUI
''',
    "gui/Panel.cpp": r'''
#include "Panel.h"
namespace Zorpa::GUI {
void Panel::Retranslate()
{
    auto tr = [](const char* text) { return QCoreApplication::translate("PanelClass", text); };
    setWindowTitle(tr("Lambda text"));
    setToolTip(QWidget::tr("%n file(s)", nullptr, 3));
}
} // namespace Zorpa::GUI
''',
    # A helper whose context is a parameter, declared in a header and defined
    # in its source file; callers name the context through a constant, hand it
    # on to a function of their own, or keep it in records beside the captions.
    "adjustpanels/Forms.h": r'''
#include <QString>
QString FormText(const char* context, const char* text);
struct Row
{
    int kind;
    const char* objectName;
    const char* caption; // shown
};
struct Layout
{
    const char* context;
    const char* title;
    std::vector<Row> rows;
};
void Captions(const char* context, const std::vector<Row>& rows);
''',
    "adjustpanels/Forms.cpp": r'''
#include "adjustpanels/Forms.h"
#include <QCoreApplication>
QString FormText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }
void Captions(const char* context, const std::vector<Row>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        FormText(context, rows[i].caption);
}
''',
    "adjustpanels/Shared.h": r'''
#include "adjustpanels/Forms.h"
struct Controls
{
    void Retranslate(const char* form) const;
};
''',
    "adjustpanels/Shared.cpp": r'''
#include "adjustpanels/Shared.h"
void Controls::Retranslate(const char* form) const
{
    FormText(form, "Channel");
    FormText(form, "Auto");
}
''',
    "adjustpanels/Levels.cpp": r'''
#include "adjustpanels/Shared.h"
namespace {
constexpr const char* kForm = "LevelsPanel";
}
void Levels(const Controls& c, bool lab)
{
    c.Retranslate(kForm);
    FormText(kForm, "Input levels");
    FormText(kForm, lab ? "Lightness" : "Luminosity");
}
''',
    "adjustpanels/Effects.cpp": r'''
#include "adjustpanels/Forms.h"
namespace {
void Common(const char* context, const char* title)
{
    FormText(context, title);
    FormText(context, "Opacity");
}
const Layout kShadow = {"ShadowPanel", "Drop Shadow", {{1, "slDistance", "Distance"}, {2, "slSize", "Size"},}};
const Layout kGlow = {"GlowPanel", "Outer Glow", {{1, "slRange", "Range"}}};
const std::vector<Row> kReliefRows = {{1, "slDepth", "Depth"}};
} // namespace
class EffectPanel
{
public:
    EffectPanel(const Layout& panel) : m_rows(panel.rows.size())
    {
        const char* ctx = panel.context;
        Common(ctx, panel.title);
        Captions(ctx, panel.rows);
    }
    size_t m_rows;
};
void Relief() { Captions("ReliefPanel", kReliefRows); }
''',
    "tests/Ignored.cpp": r'''
#include <QCoreApplication>
void T() { QCoreApplication::translate("Tests", "Not shown"); }
''',
}

EXPECTED = {
    ("FileFormat", "The first line and the second", "", "0"),
    ("FileFormat", "Quote \"%1\", tab\tand \u201cmarks\u201d", "", "0"),
    ("FileFormat", "Profile", "Attention", "0"),
    ("FileFormat", "Broken header", "", "0"),
    ("Local", "Local text", "", "0"),
    ("Either", "On", "", "0"),
    ("Either", "Off", "", "0"),
    ("Rows", "Alpha", "", "0"),
    ("Rows", "Beta", "", "0"),
    ("PanelClass", "Lambda text", "", "0"),
    ("QWidget", "%n file(s)", "", "1"),
    ("LevelsPanel", "Channel", "", "0"),
    ("LevelsPanel", "Auto", "", "0"),
    ("LevelsPanel", "Input levels", "", "0"),
    ("LevelsPanel", "Lightness", "", "0"),
    ("LevelsPanel", "Luminosity", "", "0"),
    ("ShadowPanel", "Drop Shadow", "", "0"),
    ("ShadowPanel", "Opacity", "", "0"),
    ("ShadowPanel", "Distance", "", "0"),
    ("ShadowPanel", "Size", "", "0"),
    ("GlowPanel", "Outer Glow", "", "0"),
    ("GlowPanel", "Opacity", "", "0"),
    ("GlowPanel", "Range", "", "0"),
    ("ReliefPanel", "Depth", "", "0"),
}


def unescape(field):
    out, i = [], 0
    while i < len(field):
        if field[i] == "\\" and i + 1 < len(field):
            out.append({"n": "\n", "t": "\t"}.get(field[i + 1], field[i + 1]))
            i += 2
        else:
            out.append(field[i])
            i += 1
    return "".join(out)


class ExtractRules(unittest.TestCase):
    def test_helpers_tables_and_literals_come_out_as_the_program_looks_them_up(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in FILES.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as fh:
                    fh.write(text)
            out = os.path.join(root, "texts.tsv")
            subprocess.run([sys.executable, SCRIPT, "extract", "--root", root, "--out", out], check=True,
                           capture_output=True)
            with open(out, encoding="utf-8") as fh:
                got = {tuple(unescape(f) for f in line.rstrip("\n").split("\t")) for line in fh if line.strip()}
        self.assertEqual(EXPECTED - got, set(), "texts not extracted as the program looks them up")
        self.assertEqual(got - EXPECTED, set(), "texts extracted that the program does not look up")


# The panels whose texts reach translate() only through a helper's context
# parameter, in the product itself: each context comes out with a text of its
# own, and a layer-effect record's captions stay under that record's context.
PANEL_TEXTS = {
    "Adj_LevelsUIClass": "Input levels", "Adj_CurvesUIClass": "Pen Mode", "Adj_ExposureUIClass": "Offset",
    "Adj_BlackAndWhiteUIClass": "Coloration", "Adj_BrightnessContrastUIClass": "Contrast",
    "Adj_HueSaturationUIClass": "Colorize", "Adj_LUT3D_UIClass": "Tetrahedral", "Adj_PosterizeUIClass": "Levels",
    "Adj_ThresholdUIClass": "Threshold", "Adj_VibranceSaturationUIClass": "Vibrance", "ColorBalance": "Midtones",
    "GradientMapNoise": "Roughness", "GradientMapSolid": "Use alpha gradient", "DropShadowUIClass": "Layer Knocks Out",
    "InnerShadowUIClass": "Choke", "OuterGlowUIClass": "Spread", "InnerGlowUIClass": "Range",
    "SatinUIClass": "Invert", "ColorOverlayUIClass": "Color Overlay", "ColorStrokeUIClass": "Position",
    "EmbossUIClass": "Depth",
}
# Captions of other panels' records, which these panels do not show.
NOT_SHOWN = {("InnerGlowUIClass", "Distance"), ("ColorOverlayUIClass", "Size"), ("DropShadowUIClass", "Up"),
             ("SatinUIClass", "Layer Knocks Out")}


class ProductPanels(unittest.TestCase):
    def test_every_panel_context_comes_out_with_its_own_texts(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "texts.tsv")
            subprocess.run([sys.executable, SCRIPT, "extract", "--out", out], check=True, capture_output=True)
            with open(out, encoding="utf-8") as fh:
                got = {tuple(unescape(f) for f in line.rstrip("\n").split("\t"))[:2] for line in fh if line.strip()}
        missing = {(c, t) for c, t in PANEL_TEXTS.items() if (c, t) not in got}
        self.assertEqual(missing, set(), "panel texts the extraction misses")
        self.assertEqual(NOT_SHOWN & got, set(), "captions extracted under a panel that does not show them")


# The check over every translation file: a key (key-like, or a source the
# English file turns into other words) shown as itself fails in any file, the
# English one included; an English source kept as it is does not.
HINTS_SOURCE = r'''
#include <QCoreApplication>
void Hints()
{
    QCoreApplication::translate("Hints", "Pen_HINT");
    QCoreApplication::translate("Hints", "page_Pen Use Pen");
    QCoreApplication::translate("Hints", "Open");
}
'''


def ts_file(lang, entries):
    rows = "".join(
        "    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n    </message>\n"
        % (src, tr) for src, tr in entries)
    return ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="%s">\n'
            "<context>\n    <name>Hints</name>\n%s</context>\n</TS>\n" % (lang, rows))


class CopiedKeys(unittest.TestCase):
    ENGLISH = [("Pen_HINT", "Paints the mask."), ("page_Pen Use Pen", "&lt;b&gt;Pen&lt;/b&gt; Turns the pen on.")]
    FRENCH = {"Pen_HINT": "Peint le masque.", "page_Pen Use Pen": "&lt;b&gt;Crayon&lt;/b&gt; Active le crayon.",
              "Open": "Open"}

    def check(self, english, french):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "core"))
            os.makedirs(os.path.join(root, "translations"))
            with open(os.path.join(root, "core", "Hints.cpp"), "w", encoding="utf-8") as fh:
                fh.write(HINTS_SOURCE)
            for lang, entries in (("en", english), ("fr", list(french.items()))):
                with open(os.path.join(root, "translations", "velmoria_%s.ts" % lang), "w", encoding="utf-8") as fh:
                    fh.write(ts_file(lang, entries))
            r = subprocess.run([sys.executable, SCRIPT, "check", "--root", root], capture_output=True, text=True)
            return r.returncode, r.stdout

    def test_translated_keys_and_a_kept_english_source_pass(self):
        code, out = self.check(self.ENGLISH, self.FRENCH)
        self.assertEqual(code, 0, out)

    def test_a_key_shown_as_itself_fails_in_every_file(self):
        cases = [
            ("a key-like source in French", self.ENGLISH, dict(self.FRENCH, Pen_HINT="Pen_HINT"),
             "velmoria_fr.ts: key copied as its translation: context \"Hints\": \"Pen_HINT\""),
            ("a source the English file words in French", self.ENGLISH,
             dict(self.FRENCH, **{"page_Pen Use Pen": "page_Pen Use Pen"}),
             "velmoria_fr.ts: key copied as its translation: context \"Hints\": \"page_Pen Use Pen\""),
            ("a key-like source in English", [("Pen_HINT", "Pen_HINT"), self.ENGLISH[1]], self.FRENCH,
             "velmoria_en.ts: key copied as its translation: context \"Hints\": \"Pen_HINT\""),
        ]
        for what, english, french, line in cases:
            with self.subTest(what):
                code, out = self.check(english, french)
                self.assertNotEqual(code, 0, out)
                self.assertIn(line, out)


if __name__ == "__main__":
    unittest.main()
