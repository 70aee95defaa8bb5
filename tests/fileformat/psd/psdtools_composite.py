#!/usr/bin/env python3
# Prints one JSON object for the PSD or PSB file named on the command line:
# {"channels": n} when psd-tools decodes every channel of its composite
# image data, {"error": text} when it cannot open the file or decode that
# data (a file cut short: "Invalid RLE compression", a zlib error, fewer
# bytes than the channels need).
import json
import logging
import sys
import warnings

warnings.simplefilter("ignore")
logging.disable(logging.CRITICAL)

from psd_tools import PSDImage  # noqa: E402


def main():
    try:
        psd = PSDImage.open(sys.argv[1])
        record = psd._record
        data = record.image_data.get_data(record.header, True)
        header = record.header
        row = (header.width * header.depth + 7) // 8
        for channel in data:
            if len(channel) != row * header.height:
                raise ValueError("a channel of %d bytes, not %d" % (len(channel), row * header.height))
        print(json.dumps({"channels": len(data)}))
    except Exception as e:  # noqa: BLE001
        print(json.dumps({"error": str(e) or type(e).__name__}))


main()
