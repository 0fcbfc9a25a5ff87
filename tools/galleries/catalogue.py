"""Which picture fills which slot of which gallery, and how the files are written."""

import os

import common
import gallerytext
import contact

import anim_geo  # noqa: F401  (registers motifs)
import anim_geo2  # noqa: F401
import anim_geo3  # noqa: F401
import anim_figures  # noqa: F401
import anim_objects  # noqa: F401
import symbols


def symbol_pictures(groups=None):
    pics = []
    for entry in symbols.catalogue():
        if groups and entry[1] not in groups and entry[0] not in groups:
            continue
        pics.append(gallerytext.Picture(entry[0], 1, [symbols.build(entry)], note=entry[2]))
    return pics


def preview(names, out, z=4):
    wanted = set(names)
    paths = []
    groups = {e[1] for e in symbols.catalogue()} | {e[0] for e in symbols.catalogue()}
    if wanted & groups or "symbols" in wanted:
        pics = symbol_pictures(None if "symbols" in wanted else wanted)
        paths += contact.symbol_pages(pics, "preview symbols", os.path.join(out, "symbols"), z=z)
        return paths
    for mono in (False, True):
        pics = []
        for name, description, variants in common.MOTIFS:
            for v in variants:
                if wanted and name not in wanted and v.name not in wanted:
                    continue
                if (v.mono if mono else v.colour):
                    frames = v.frames(mono)
                    pics.append(gallerytext.Picture(v.name, 1 if mono else 2, frames, note=v.note))
        if pics:
            paths += contact.animation_pages(pics, "preview " + ("mono" if mono else "colour"),
                                           os.path.join(out, "mono" if mono else "colour"), z=z,
                                           per_page=12)
    return paths


GALLERY_PREAMBLE = {
    "symbols": [
        "Inline symbols of the 16-row sign editor (typed into a message like letters): 208 pictures,",
        "16 rows, one plane, 1 to 57 columns. Written by tools/galleries (galleries.py render); a",
        "picture marked `edited` was touched up by hand and is kept when the file is drawn again.",
    ],
    "colour": [
        "Three-colour animations of the 16-row sign editor (effects 71 to 79 on a colour sign): 102",
        "pictures, 16 rows, 9 to 92 columns, at most 1501 words each (2 + width x frames x planes).",
        "Each is a variant of one of the motifs of tools/galleries; PROVENANCE.md says which.",
    ],
    "mono": [
        "One-colour animations of the 16-row sign editor (effects 71 to 79 on a one-colour sign):",
        "99 pictures, the one-plane versions of the motifs' variants.",
    ],
    "colour32": [
        "Stock pictures of the 32-row sign editor for colour signs: 38 pictures chosen from the",
        "16-row galleries by name (pick NUMBER GALLERY NAME).",
    ],
    "mono32": [
        "Stock pictures of the 32-row sign editor for one-colour signs: 70 one-plane pictures chosen",
        "from the 16-row one-colour gallery by name.",
    ],
}

LEGEND_NOTE = [
    "",
    "Per picture: 'item NUMBER NAME planes PLANES [edited] [; note]', then its frames, each a line",
    "'frame K' and 16 rows, top row first, leftmost LED first. Legend: '.' dark, 'R' plane A (the",
    "first colour, red), 'G' plane B (the second colour, green), 'Y' both planes; a one-plane",
    "picture uses '.' and 'R'. Pack with: cmake --build build --target galleries",
]

# The 32-row galleries: the first variant of every motif, then these.
COLOUR32_EXTRA = ["runner", "bus", "hearts-pair", "fireworks-trio"]
MONO32_EXTRA = ["hearts-pair", "fireworks-trio", "runner", "bus"]


def _keep_edited(path, pictures):
    """Pictures marked `edited` in the file as it stands replace the freshly drawn ones."""
    if not os.path.exists(path):
        return pictures
    _, _, old = gallerytext.read_gallery(path)
    edited = {p.name: p for p in old if p.edited}
    return [edited.get(p.name, p) for p in pictures]


def colour_items():
    out = []
    for name, description, variants in common.MOTIFS:
        for v in variants:
            if v.colour:
                out.append((v, gallerytext.Picture(v.name, 2, v.frames(False), note=v.note)))
    return out


def mono_items():
    out = []
    for name, description, variants in common.MOTIFS:
        for v in variants:
            if v.mono:
                out.append((v, gallerytext.Picture(v.name, 1, v.frames(True), note=v.mono_note or v.note)))
    return out


def colour32_picks():
    first = [variants[0].name for name, d, variants in common.MOTIFS]
    return [("colour", n) for n in first + COLOUR32_EXTRA]


def mono32_picks():
    names = []
    for name, d, variants in common.MOTIFS:
        mono = [v.name for v in variants if v.mono]
        names += mono[:2]
    for n in MONO32_EXTRA:
        if n not in names:
            names.append(n)
    return [("mono", n) for n in names[:70]]


def render_all(data, force=False):
    os.makedirs(data, exist_ok=True)
    sym = symbol_pictures()
    col = [p for v, p in colour_items()]
    mono = [p for v, p in mono_items()]
    for gallery, pics in (("symbols", sym), ("colour", col), ("mono", mono)):
        if len(pics) != gallerytext.COUNTS[gallery]:
            raise SystemExit(f"{gallery}: {len(pics)} pictures drawn, {gallerytext.COUNTS[gallery]} wanted")
        path = os.path.join(data, gallery + ".txt")
        if not force:
            pics = _keep_edited(path, pics)
        gallerytext.write_gallery(path, gallery, GALLERY_PREAMBLE[gallery] + LEGEND_NOTE, pics)
    for gallery, picks in (("colour32", colour32_picks()), ("mono32", mono32_picks())):
        if len(picks) != gallerytext.COUNTS[gallery]:
            raise SystemExit(f"{gallery}: {len(picks)} picks, {gallerytext.COUNTS[gallery]} wanted")
        gallerytext.write_picks(os.path.join(data, gallery + ".txt"), gallery, GALLERY_PREAMBLE[gallery],
                                [(src, name, "") for src, name in picks])


def _load(data, gallery):
    return gallerytext.read_gallery(os.path.join(data, gallery + ".txt"))[2]


def sheets(data):
    out = os.path.join(data, "sheets")
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f.endswith(".png"):
            os.remove(os.path.join(out, f))
    paths = []
    sym = _load(data, "symbols")
    paths += contact.symbol_pages(sym, "Inline symbols (16-row family)", os.path.join(out, "symbols"), z=4)
    col = _load(data, "colour")
    paths += contact.animation_pages(col, "Three-colour animations (16-row family)", os.path.join(out, "colour"),
                                     z=3, per_page=17)
    mono = _load(data, "mono")
    paths += contact.animation_pages(mono, "One-colour animations (16-row family)", os.path.join(out, "mono"),
                                     z=3, per_page=17)
    by_name = {"colour": {p.name: p for p in col}, "mono": {p.name: p for p in mono}}
    for gallery, title in (("colour32", "Stock pictures for colour signs (32-row family)"),
                           ("mono32", "Stock pictures for one-colour signs (32-row family)")):
        picks = gallerytext.read_picks(os.path.join(data, gallery + ".txt"))
        pics = [by_name[src][name] for src, name in picks]
        paths += contact.animation_pages(pics, title, os.path.join(out, gallery), z=2, per_page=20)
    return paths


def _motif_of():
    return {v.name: (name, description, v) for name, description, variants in common.MOTIFS for v in variants}


def write_provenance(data):
    motifs = _motif_of()
    lines = [
        "# Provenance of the graphics galleries",
        "",
        "Every picture in `symbols.txt`, `colour.txt` and `mono.txt` (and so in the 32-row galleries",
        "`colour32.txt` and `mono32.txt`, which pick from them) was made for GlowEdit: drawn by the",
        "generators of `tools/galleries` (shapes drawn on a finer grid and reduced to the LEDs, posed",
        "frame by frame) or drawn by hand, pixel by pixel, in `data/galleries/art`. No outside",
        "picture, icon set or clip art was used, and nothing comes from any existing sign program.",
        "The pictures carry the project's own licence.",
        "",
        "Letters and digits in some inline symbols (the word badges, the numbers in circles and",
        "squares, the dollar sign) are set in GlowEdit's own sign fonts (`data/signfonts`), which are",
        "drawn from free fonts; those glyphs keep their fonts' licences:",
        "",
        "| sign font file | drawn from | licence |",
        "|---|---|---|",
        "| `font12/08-arial.txt` | Liberation Sans Bold (fonts-liberation2) | SIL OFL 1.1 |",
        "| `font12/06-tahoma.txt` | DejaVu Sans Condensed Bold (fonts-dejavu-core) | Bitstream Vera / Arev, DejaVu changes public domain |",
        "| `font12/10-univers.txt` | Terminus (fonts-terminus-otb) | SIL OFL 1.1 |",
        "| `font12/03-nasim.txt` | Noto Sans Arabic Bold (fonts-noto-core) | SIL OFL 1.1 |",
        "| `sign16/11-arial-eng.txt` | Liberation Sans Bold (fonts-liberation2) | SIL OFL 1.1 |",
        "",
        "The licence texts are in `data/signfonts/LICENSES`; how the fonts were drawn is in",
        "`data/signfonts/README.md`. How the animations' variants were made is in `README.md` here.",
        "",
        "Hand-drawn art: `art/symbols.txt` (inline symbols) and `art/objects.txt` (parts the",
        "animation generators and some symbols start from: handset, desk telephone, notes, bell,",
        "gift bow).",
        "",
        "## Inline symbols (`symbols.txt`, 208)",
        "",
        "| index (from 0) | name | group | made |",
        "|---|---|---|---|",
    ]
    for n, entry in enumerate(symbols.catalogue()):
        name, group, how, _ = entry
        lines.append(f"| {n} | `{name}` | {group} | {how} |")
    _, _, col = gallerytext.read_gallery(os.path.join(data, "colour.txt"))
    _, _, mono = gallerytext.read_gallery(os.path.join(data, "mono.txt"))
    for title, pics in (("Three-colour animations (`colour.txt`, 102)", col),
                        ("One-colour animations (`mono.txt`, 99)", mono)):
        lines += ["", f"## {title}", "",
                  "| picture (from 1) | name | motif | source | the variant |", "|---|---|---|---|---|"]
        for n, p in enumerate(pics):
            motif, description, v = motifs[p.name]
            src = f"`tools/galleries/{v.build.__module__}.py`"
            if p.edited:
                src += ", touched up by hand"
            lines.append(f"| {n + 1} | `{p.name}` | {motif} ({description}) | {src} | {p.note} |")
    for gallery, title in (("colour32", "Stock pictures for colour signs (`colour32.txt`, 38)"),
                           ("mono32", "Stock pictures for one-colour signs (`mono32.txt`, 70)")):
        lines += ["", f"## {title}", "", "| picture (from 1) | name | picked from |", "|---|---|---|"]
        for n, (src, name) in enumerate(gallerytext.read_picks(os.path.join(data, gallery + ".txt"))):
            lines.append(f"| {n + 1} | `{name}` | `{src}.txt` |")
    with open(os.path.join(data, "PROVENANCE.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
