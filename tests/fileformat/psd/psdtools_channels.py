#!/usr/bin/env python3
# Prints one JSON object for the PSD or PSB file named on the command line,
# as psd-tools reads it: "channels", the composite's channel count;
# "names", the alpha channel names (resource 1045, else 1006, without
# their final zero); "ids", the alpha identifiers (1053); and "data", each
# composite channel's samples as a hex string (8-bit files only).
# {"error": text} when psd-tools cannot open the file.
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
    except Exception as e:  # noqa: BLE001
        print(json.dumps({"error": str(e)}))
        return
    record = psd._record
    resources = record.image_resources
    names = resources.get_data(1045) if 1045 in resources else resources.get_data(1006)
    ids = resources.get_data(1053) if 1053 in resources else []
    data = record.image_data.get_data(record.header, True) if record.header.depth == 8 else []
    print(
        json.dumps(
            {
                "channels": record.header.channels,
                "names": [str(n).rstrip("\x00") for n in (names or [])],
                "ids": list(ids or []),
                "data": [bytes(d).hex() for d in data],
            }
        )
    )


if __name__ == "__main__":
    main()
