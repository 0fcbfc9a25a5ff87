"""Reads and writes the editable pixel files of data/signfonts (the source of the font tables)."""

import re


class FontFile:
    def __init__(self, name, script, rows, top, baseline, preamble=None, source="", copyright="",
                 licence=""):
        self.name = name
        self.source = source  # the free font the glyphs were drawn from
        self.copyright = copyright  # its copyright notice
        self.licence = licence  # its licence, as an SPDX identifier
        self.script = script  # "persian" or "english"
        self.rows = rows  # lines per glyph
        self.top = top  # row of the column word the first line stands for
        self.baseline = baseline  # row of the column word the letters stand on
        self.preamble = preamble or []  # comment lines at the top, without the leading "; "
        self.glyphs = {}  # code -> GlyphBitmap


class GlyphBitmap:
    def __init__(self, code, klass, pixels, edited=False, note=""):
        self.code = code
        self.klass = klass
        self.pixels = pixels  # list of rows, each a list of 0/1, leftmost column first
        self.edited = edited
        self.note = note

    @property
    def width(self):
        return len(self.pixels[0]) if self.pixels else 0

    def lit(self, col, row):
        return self.pixels[row][col] == 1


_HEADER = re.compile(r"^glyph\s+(\d+)\s+class\s+(\d+)(\s+edited)?\s*(;.*)?$")


def read(path):
    font = None
    keys = {}
    preamble = []
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip()
        if current is not None and len(current.pixels) < font.rows:
            if not line or set(line) - {".", "#"}:
                raise ValueError(f"{path}:{number}: expected a row of '.' and '#'")
            row = [1 if ch == "#" else 0 for ch in line]
            if current.pixels and len(row) != len(current.pixels[0]):
                raise ValueError(f"{path}:{number}: row width differs from the glyph's first row")
            current.pixels.append(row)
            continue
        if not line:
            continue
        if line.startswith(";"):
            if font is None:
                preamble.append(line[1:].strip())
            continue
        m = _HEADER.match(line)
        if m:
            if font is None:
                font = FontFile(keys["font"], keys["script"], int(keys["rows"]), int(keys["top"]),
                                int(keys["baseline"]), preamble, keys.get("source", ""),
                                keys.get("copyright", ""), keys.get("licence", ""))
            code = int(m.group(1))
            note = (m.group(4) or ";")[1:].strip()
            current = GlyphBitmap(code, int(m.group(2)), [], bool(m.group(3)), note)
            if code in font.glyphs:
                raise ValueError(f"{path}:{number}: glyph {code} appears twice")
            font.glyphs[code] = current
            continue
        if font is None:
            key, _, value = line.partition(" ")
            keys[key] = value.strip()
            continue
        raise ValueError(f"{path}:{number}: unexpected line {line!r}")
    if current is not None and len(current.pixels) < font.rows:
        raise ValueError(f"{path}: glyph {current.code} is cut short")
    return font


def write(path, font):
    out = []
    for line in font.preamble:
        out.append(f"; {line}".rstrip())
    out.append(f"font {font.name}")
    out.append(f"source {font.source}")
    out.append(f"copyright {font.copyright}")
    out.append(f"licence {font.licence}")
    out.append(f"script {font.script}")
    out.append(f"rows {font.rows}")
    out.append(f"top {font.top}")
    out.append(f"baseline {font.baseline}")
    for code in sorted(font.glyphs):
        g = font.glyphs[code]
        out.append("")
        header = f"glyph {code} class {g.klass}" + (" edited" if g.edited else "")
        if g.note:
            header += f" ; {g.note}"
        out.append(header)
        for row in g.pixels:
            out.append("".join("#" if v else "." for v in row))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
