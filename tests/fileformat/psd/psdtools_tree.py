#!/usr/bin/python3
# The layer structure python3-psd-tools reads from every PSD and PSB file
# under a folder, as JSON on standard output: for each file (path relative to
# the folder) the list of its layers bottom first, a group before its
# children, each as [depth, name, is_group, visible, opacity 0..255,
# clipping], or {"error": text} when psd-tools cannot open it.
import json
import os
import sys
import warnings

warnings.simplefilter("ignore")
import logging

logging.disable(logging.CRITICAL)
from psd_tools import PSDImage


def walk(group, depth, out):
    for layer in group:
        out.append([depth, layer.name, layer.is_group(), bool(layer.visible), int(layer.opacity),
                    bool(layer.clipping_layer)])
        if layer.is_group():
            walk(layer, depth + 1, out)


root = sys.argv[1]
result = {}
for folder, _, files in os.walk(root):
    for f in sorted(files):
        if not f.lower().endswith((".psd", ".psb")):
            continue
        path = os.path.join(folder, f)
        rel = os.path.relpath(path, root)
        try:
            psd = PSDImage.open(path)
            out = []
            walk(psd, 0, out)
            result[rel] = out
        except Exception as e:  # the file is reported, not the run stopped
            result[rel] = {"error": str(e)}
json.dump(result, sys.stdout, ensure_ascii=True)
