# Gradient library files through widgetprobe: the export parses with
# xml.etree into the documented elements and attributes, holds the user's
# entries with their values (clamped, sorted, unusable gradients and negative
# ids dropped), and export, import, export gives the same bytes. Names of any
# length come back whole; a file the import refuses, or an export that cannot
# be written, ends the probe with the reason instead of waiting for a click.
# usage: gradlib_roundtrip.py WIDGETPROBE WORKDIR
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

probe, work = sys.argv[1], sys.argv[2]
SOURCE = """<?xml version="1.0" encoding="UTF-8"?>
<GradientLibrary>
 <Gradient Name="Sunset &amp; sea" Id="7" Smooth="40">
  <Point Position="1" ColorEnabled="1" OpacityEnabled="1" Opacity="80" Color="255;255;200"/>
  <Point Position="0" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="20;0;0"/>
  <Point Position="0.333333333" ColorEnabled="1" OpacityEnabled="0" Opacity="50" Color="300;-4"/>
 </Gradient>
 <Gradient Name="preset of elsewhere" Id="-3" Smooth="100">
  <Point Position="0" Color="0;0;0" ColorEnabled="1" OpacityEnabled="1" Opacity="100"/>
  <Point Position="1" Color="9;9;9" ColorEnabled="1" OpacityEnabled="1" Opacity="100"/>
 </Gradient>
 <Gradient Name="one stop" Id="8" Smooth="100">
  <Point Position="0" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="1;2;3"/>
 </Gradient>
 <Gradient Name="infinite" Id="9" Smooth="100">
  <Point Position="0" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="1;2;3"/>
  <Point Position="1" ColorEnabled="1" OpacityEnabled="1" Opacity="inf" Color="1;2;3"/>
 </Gradient>
 <Gradient Name="LONGNAME" Id="11" Smooth="100">
  <Point Position="0" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="1;2;3"/>
  <Point Position="1" ColorEnabled="1" OpacityEnabled="1" Opacity="100" Color="4;5;6"/>
 </Gradient>
 <Gradient Name="clamped" Id="2" Smooth="250">
  <Point Position="-0.5" ColorEnabled="1" OpacityEnabled="1" Opacity="-20" Color="10;20;30"/>
  <Point Position="1.5" ColorEnabled="1" OpacityEnabled="1" Opacity="400" Color="40;50;60"/>
 </Gradient>
</GradientLibrary>
"""
LONG = "Abendrot über dem Meer " * 200  # 4800 characters
SOURCE = SOURCE.replace("LONGNAME", LONG)
src = work + "/roundtrip_source.gradlib"
with open(src, "w", encoding="utf-8") as f:
    f.write(SOURCE)
first, second = work + "/roundtrip_1.gradlib", work + "/roundtrip_2.gradlib"
subprocess.run([probe, "gradlib", src, first], check=True)
subprocess.run([probe, "gradlib", first, second], check=True)
failures = []
if open(first, "rb").read() != open(second, "rb").read():
    failures.append("export, import, export changed the bytes")

root = ET.parse(first).getroot()
if root.tag != "GradientLibrary":
    failures.append("root is %s" % root.tag)
grads = root.findall("Gradient")
got = [(g.get("Name"), int(g.get("Id")), int(g.get("Smooth"))) for g in grads]
want = [("clamped", 2, 100), ("Sunset & sea", 7, 40), (LONG, 11, 100)]
if got != want:
    failures.append("entries %s, want %s" % (got, want))
for g in grads:
    if list(g.attrib.keys()) != ["Name", "Id", "Smooth"]:
        failures.append("Gradient attributes %s" % list(g.attrib.keys()))
    for p in g.findall("Point"):
        if list(p.attrib.keys()) != ["Position", "ColorEnabled", "OpacityEnabled", "Opacity", "Color"]:
            failures.append("Point attributes %s" % list(p.attrib.keys()))
        if not re.fullmatch(r"\d{1,3};\d{1,3};\d{1,3}", p.get("Color")):
            failures.append("colour text %s" % p.get("Color"))
        digits = re.sub(r"[^0-9]", "", p.get("Position").lstrip("0."))
        if len(digits) > 6:
            failures.append("position %s has more than 6 digits" % p.get("Position"))


def points(g):
    return [(float(p.get("Position")), p.get("ColorEnabled"), p.get("OpacityEnabled"), int(p.get("Opacity")),
             p.get("Color")) for p in g.findall("Point")]


sunset = points(grads[1])
if [q[0] for q in sunset] != [0.0, 0.333333, 1.0]:
    failures.append("sunset positions %s" % [q[0] for q in sunset])
if sunset[0][4] != "20;0;0" or sunset[2][4] != "255;255;200" or sunset[1][4] != "255;0;0":
    failures.append("sunset colours %s" % [q[4] for q in sunset])
clamped = points(grads[0])
if [(q[0], q[3]) for q in clamped] != [(0.0, 0), (1.0, 100)]:
    failures.append("clamped %s" % clamped)

# Refusals return at once with the reason (the import's message box once
# waited offscreen for a click).
refused = work + "/refused.gradlib"
with open(refused, "w") as f:
    f.write("this is not a gradient library\n")
cut = work + "/cut.gradlib"
with open(cut, "w", encoding="utf-8") as f:
    f.write(SOURCE[:300])
for bad, out, says in [(refused, work + "/x.gradlib", "Cannot read file"),
                       (cut, work + "/y.gradlib", "Cannot read file"),
                       (src, work + "/no/such/folder/z.gradlib", "Cannot write file")]:
    try:
        r = subprocess.run([probe, "gradlib", bad, out], capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        failures.append("gradlib %s waited instead of refusing" % bad)
        continue
    if r.returncode != 1 or says not in r.stderr:
        failures.append("gradlib %s -> %s: rc %d, stderr %r" % (bad, out, r.returncode, r.stderr))
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
