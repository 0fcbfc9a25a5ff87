"""Reads and writes the text files of data/galleries (the source of the graphics tables) and the
hand-drawn art the generators start from."""

import re

import pix

LEGEND = {0: ".", 1: "R", 2: "G", 3: "Y"}  # plane bits: 1 plane A, 2 plane B
FROM_LEGEND = {v: k for k, v in LEGEND.items()}
COUNTS = {"symbols": 208, "colour": 102, "mono": 99, "colour32": 38, "mono32": 70}


class Picture:
    """One gallery item: frames of 16 rows, each cell 0..3 (bit 0 plane A, bit 1 plane B)."""

    def __init__(self, name, planes, frames, edited=False, note=""):
        self.name = name
        self.planes = planes
        self.frames = frames  # list of pix.Grid with cells 0..3
        self.edited = edited
        self.note = note

    @property
    def width(self):
        return self.frames[0].w

    def words(self):
        return 2 + self.width * len(self.frames) * self.planes

    def key(self):
        return (self.planes, tuple(f.key() for f in self.frames))


_ITEM = re.compile(r"^item\s+(\d+)\s+([a-z0-9-]+)\s+planes\s+([12])(\s+edited)?\s*(;.*)?$")
_FRAME = re.compile(r"^frame\s+(\d+)$")


def read_gallery(path):
    """-> (gallery name, preamble comment lines, [Picture])."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    gallery = None
    preamble = []
    pictures = []
    cur = None
    rows = None
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip()
        if rows is not None and len(rows) < pix.ROWS:
            if not line or set(line) - set(FROM_LEGEND):
                raise ValueError(f"{path}:{number}: expected a row of the legend . R G Y")
            rows.append([FROM_LEGEND[c] for c in line])
            if len(rows) == pix.ROWS:
                cur.frames.append(pix.Grid(len(rows[0]), pix.ROWS, rows))
            continue
        if not line:
            continue
        if line.startswith(";"):
            if not pictures:
                preamble.append(line[1:].strip())
            continue
        if line.startswith("gallery "):
            gallery = line.split()[1]
            continue
        if line.startswith("items "):
            continue
        m = _ITEM.match(line)
        if m:
            note = (m.group(5) or ";")[1:].strip()
            cur = Picture(m.group(2), int(m.group(3)), [], bool(m.group(4)), note)
            if int(m.group(1)) != len(pictures):
                raise ValueError(f"{path}:{number}: item {len(pictures)} expected")
            pictures.append(cur)
            rows = None
            continue
        m = _FRAME.match(line)
        if m and cur is not None:
            if int(m.group(1)) != len(cur.frames):
                raise ValueError(f"{path}:{number}: frame {len(cur.frames)} expected")
            rows = []
            continue
        raise ValueError(f"{path}:{number}: unexpected line {line!r}")
    return gallery, preamble, pictures


def write_gallery(path, gallery, preamble, pictures):
    out = [f"; {line}".rstrip() for line in preamble]
    out.append(f"gallery {gallery}")
    out.append(f"items {len(pictures)}")
    for n, p in enumerate(pictures):
        out.append("")
        header = f"item {n} {p.name} planes {p.planes}" + (" edited" if p.edited else "")
        if p.note:
            header += f" ; {p.note}"
        out.append(header)
        for k, fr in enumerate(p.frames):
            out.append(f"frame {k}")
            for row in fr.cells:
                out.append("".join(LEGEND[v] for v in row))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def write_picks(path, gallery, preamble, picks):
    """picks: [(from gallery, item name, note)]."""
    out = [f"; {line}".rstrip() for line in preamble]
    out.append(f"gallery {gallery}")
    out.append(f"items {len(picks)}")
    out.append("")
    for n, (src, name, note) in enumerate(picks):
        line = f"pick {n} {src} {name}"
        out.append(line)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def read_picks(path):
    picks = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            parts = raw.split()
            if parts and parts[0] == "pick":
                picks.append((parts[2], parts[3]))
    return picks


_ART = re.compile(r"^art\s+([a-z0-9-]+)\s*(;.*)?$")


def read_art(path):
    """Hand-drawn art: {name: [pix.Grid per frame]} and {name: note}.

    A file holds blocks "art NAME [; note]", each with one or more frames "frame K" of rows
    ('.' dark, '1'..'9' logical inks, '#' ink 1); a frame ends at a blank line or the next
    header. Frames of one art block may differ in height but are padded to the widest row."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    arts, notes = {}, {}
    name = None
    rows = None

    def close():
        if name is not None and rows:
            arts[name].append(pix.from_text(rows))

    for number, raw in enumerate(lines, 1):
        line = raw.rstrip()
        if line.startswith(";"):
            continue
        m = _ART.match(line)
        if m:
            close()
            name = m.group(1)
            if name in arts:
                raise ValueError(f"{path}:{number}: art {name} twice")
            arts[name] = []
            notes[name] = (m.group(2) or ";")[1:].strip()
            rows = []
            continue
        m = _FRAME.match(line)
        if m:
            close()
            rows = []
            continue
        if not line:
            close()
            rows = []
            continue
        if name is None:
            raise ValueError(f"{path}:{number}: art rows before any 'art' line")
        rows.append(line)
    close()
    return arts, notes
