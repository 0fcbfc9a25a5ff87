#!/usr/bin/python3
"""Draws the graphics galleries of data/galleries and their contact sheets.

    galleries.py render [--force]      write symbols.txt, colour.txt, mono.txt, colour32.txt,
                                       mono32.txt (pictures marked `edited` are kept)
    galleries.py sheets                contact sheets into data/galleries/sheets
    galleries.py provenance            data/galleries/PROVENANCE.md
    galleries.py preview MOTIF... [--out DIR]   quick sheets of some motifs or symbol groups
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import catalogue  # noqa: E402
import gallerytext  # noqa: E402
import contact  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data", "galleries")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("command", choices=["render", "sheets", "provenance", "preview"])
    ap.add_argument("names", nargs="*")
    ap.add_argument("--force", action="store_true")
    ap.add_argument("--out", default="/tmp/galleries-preview")
    ap.add_argument("--z", type=int, default=4)
    a = ap.parse_args()
    if a.command == "render":
        catalogue.render_all(DATA, force=a.force)
    elif a.command == "sheets":
        catalogue.sheets(DATA)
    elif a.command == "provenance":
        catalogue.write_provenance(DATA)
    elif a.command == "preview":
        os.makedirs(a.out, exist_ok=True)
        for path in catalogue.preview(a.names, a.out, a.z):
            print(path)


if __name__ == "__main__":
    main()
