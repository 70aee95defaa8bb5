#!/usr/bin/python3
# What python3-psd-tools reads from one PSD or PSB file, as JSON on standard
# output: the header (width, height, depth, colour mode, version) and the
# layers bottom first, a group before its children, each with its depth,
# name, kind, bounding box, blend mode, opacity, visibility, clipping, the
# bounding box of its mask, and for pixel layers the pixels as 8-bit
# RGBA rows (alpha last) flattened into one list, and for type layers the
# text and the first style run's font size and colour from the engine
# data, and the enabled layer effects in the file's order, each as its
# class name and size (null for kinds without one). {"error": text} when
# psd-tools cannot open the file.
import json
import sys
import warnings

warnings.simplefilter("ignore")
import logging

logging.disable(logging.CRITICAL)
from psd_tools import PSDImage


def walk(group, depth, out):
    for layer in group:
        entry = {
            "depth": depth,
            "name": layer.name,
            "kind": layer.kind,
            "bbox": list(layer.bbox),
            "mode": str(layer.blend_mode).split(".")[-1],
            "opacity": int(layer.opacity),
            "visible": bool(layer.visible),
            "clipping": bool(layer.clipping_layer),
            "mask": list(layer.mask.bbox) if layer.has_mask() else None,
            "effects": [[type(e).__name__, float(e.size) if hasattr(e, "size") else None] for e in layer.effects]
            if layer.has_effects()
            else [],
        }
        if layer.kind == "pixel" and layer.width > 0 and layer.height > 0:
            image = layer.topil()
            if image is not None:
                entry["pixels"] = list(image.convert("RGBA").tobytes())
        if layer.kind == "type":
            entry["text"] = layer.text
            style = layer.engine_dict["StyleRun"]["RunArray"][0]["StyleSheet"]["StyleSheetData"]
            entry["fontSize"] = float(style["FontSize"])
            entry["fillColor"] = [float(v) for v in style["FillColor"]["Values"]]
            entry["fonts"] = [str(getattr(f["Name"], "value", f["Name"])) for f in layer.resource_dict["FontSet"]]
        out.append(entry)
        if layer.is_group():
            walk(layer, depth + 1, out)


try:
    psd = PSDImage.open(sys.argv[1])
    layers = []
    walk(psd, 0, layers)
    result = {
        "width": psd.width,
        "height": psd.height,
        "depth": psd.depth,
        "mode": int(psd.color_mode),
        "version": psd.version,
        "layers": layers,
    }
except Exception as e:
    result = {"error": str(e)}
json.dump(result, sys.stdout, ensure_ascii=True)
