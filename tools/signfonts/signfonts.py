#!/usr/bin/python3
"""Development tool for the sign fonts (developers' machines only; the build never runs it).

  signfonts.py render RECIPE...      draw the fonts of the recipes into data/signfonts
                                     (glyphs marked "edited" in the text file are kept;
                                     --codes limits the run, --force redraws edited glyphs too)
  signfonts.py sheet FONTFILE...     contact sheet PNG of a text font file (default: all)
  signfonts.py edited                list the glyphs touched up by hand
  signfonts.py readme                rewrite the font list in data/signfonts/README.md

Needs Debian's python3 with Pillow built with libraqm (python3-pil), and the font packages
named in the recipes.
"""

import argparse
import glob
import os
import sys
import tomllib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import codes  # noqa: E402
import fontinfo  # noqa: E402
import render  # noqa: E402
import sheet  # noqa: E402
import textfile  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data", "signfonts")


def load_recipe(path):
    with open(path, "rb") as f:
        return render.Recipe(tomllib.load(f), path)


def font_path(recipe):
    slug = recipe.name.lower().replace("(eng)", "-eng").replace(" ", "-")
    return os.path.join(DATA, recipe.family, f"{recipe.index:02d}-{slug}.txt")


def font_files():
    return sorted(glob.glob(os.path.join(DATA, "sign16", "*.txt")) +
                  glob.glob(os.path.join(DATA, "font12", "*.txt")))


def all_recipes():
    return sorted(glob.glob(os.path.join(HERE, "recipes", "*.toml")))


def cmd_render(args):
    for rpath in args.recipes or all_recipes():
        recipe = load_recipe(rpath)
        out = font_path(recipe)
        old = textfile.read(out) if os.path.exists(out) else None
        renderer = render.FontRenderer(recipe)
        family = {"sign16": "16-row family", "font12": "32-row family, 12-px"}[recipe.family]
        rel = os.path.relpath(rpath, ROOT)
        preamble = [
            f'Sign font "{recipe.name}" ({family}, font table {recipe.index}), '
            f"{recipe.script} glyph codes.",
            f"Drawn from {recipe.source_name} ({recipe.licence}) by tools/signfonts with the",
            f"recipe {rel}; glyphs marked \"edited\" were touched up by hand.",
            "Each glyph: a header \"glyph CODE class CLASS\", then one line per LED row, top first;",
            "'#' lit, '.' dark, the leftmost character is the leftmost LED as the sign shows it.",
            f"Row numbers count from the top of the column word; the first line is row {recipe.top}.",
        ]
        font = textfile.FontFile(recipe.name, recipe.script, recipe.rows, recipe.top,
                                 renderer.baseline, preamble, recipe.source_name,
                                 fontinfo.copyright_of(recipe.source), recipe.spdx)
        wanted = set(args.codes) if args.codes else None
        for code in codes.codes_for(recipe.script):
            keep = old and code in old.glyphs and (
                (old.glyphs[code].edited and not args.force) or (wanted and code not in wanted))
            if keep:
                font.glyphs[code] = old.glyphs[code]
                continue
            pixels = renderer.render(code)
            font.glyphs[code] = textfile.GlyphBitmap(code, codes.glyph_class(code), pixels,
                                                     False, codes.ALL[code].name)
        fb = [c for c in codes.codes_for(recipe.script)
              if recipe.mode == "supersample" and renderer.source_for(c) == recipe.fallback]
        if fb:
            fb_name = recipe.data.get("fallback_name", os.path.basename(recipe.fallback))
            font.source += f"; codes {', '.join(map(str, fb))} from {fb_name}"
            fc = fontinfo.copyright_of(recipe.fallback)
            if fc and fc not in font.copyright:
                font.copyright += " " + fc
        os.makedirs(os.path.dirname(out), exist_ok=True)
        textfile.write(out, font)
        print(f"{os.path.relpath(out, ROOT)}: baseline {renderer.baseline}"
              + (f", size {renderer.size}" if recipe.mode == "supersample" else ""))
        for w in renderer.warnings:
            print("  warning:", w)


def sheet_path(fpath):
    fam = os.path.basename(os.path.dirname(fpath))
    name = os.path.splitext(os.path.basename(fpath))[0]
    return os.path.join(DATA, "sheets", f"{fam}-{name}.png")


def cmd_sheet(args):
    paths = args.files or sorted(font_files())
    os.makedirs(os.path.join(DATA, "sheets"), exist_ok=True)
    for p in paths:
        font = textfile.read(p)
        out = args.out or sheet_path(p)
        title = f"{os.path.relpath(p, ROOT)}: \"{font.name}\", {font.rows} rows, baseline row {font.baseline}"
        sheet.make_sheet(font, title, out, z=args.zoom)
        print(os.path.relpath(out, ROOT))


def cmd_edited(args):
    for p in sorted(font_files()):
        font = textfile.read(p)
        ed = [c for c, g in sorted(font.glyphs.items()) if g.edited]
        if ed:
            print(f"{os.path.relpath(p, DATA)}: {', '.join(map(str, ed))}")


def cmd_readme(args):
    """Rewrites the font list of data/signfonts/README.md from tables.txt, the text files and
    the recipes."""
    recipes = {}
    for rp in all_recipes():
        r = load_recipe(rp)
        recipes[os.path.relpath(font_path(r), DATA)] = (r, os.path.relpath(rp, ROOT))
    rows = ["| table | slot | label | file | drawn from | Debian package | licence | recipe |",
            "|---|---|---|---|---|---|---|---|"]
    with open(os.path.join(DATA, "tables.txt"), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) != 3 or line.startswith(";"):
                continue
            table, slot, file = parts
            font = textfile.read(os.path.join(DATA, file))
            r, rp = recipes[file]
            licence = {"OFL-1.1": "SIL OFL 1.1 ([text](LICENSES/OFL-1.1.txt))",
                       "Bitstream-Vera": "Bitstream Vera / Arev, DejaVu changes public domain "
                                         "([text](LICENSES/DejaVu.txt))"}[font.licence]
            pkgs = r.data.get("package", "")
            rows.append(f"| {table} | {slot} | \"{font.name}\" | `{file}` | {font.source} | {pkgs} | "
                        f"{licence} | `{rp}` |")
    edited = []
    for p in font_files():
        font = textfile.read(p)
        ed = [c for c, g in sorted(font.glyphs.items()) if g.edited]
        if ed:
            edited.append(f"- `{os.path.relpath(p, DATA)}`: " + ", ".join(
                f"{c} ({codes.ALL[c].name})" for c in ed))
    path = os.path.join(DATA, "README.md")
    text = open(path, encoding="utf-8").read()
    for marker, lines in (("fonts", rows), ("edited", edited)):
        start = text.index(f"<!-- {marker} -->") + len(f"<!-- {marker} -->")
        end = text.index(f"<!-- /{marker} -->")
        text = text[:start] + "\n" + "\n".join(lines) + "\n" + text[end:]
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print(os.path.relpath(path, ROOT))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    r = sub.add_parser("render")
    r.add_argument("recipes", nargs="*")
    r.add_argument("--codes", type=int, nargs="+")
    r.add_argument("--force", action="store_true")
    s = sub.add_parser("sheet")
    s.add_argument("files", nargs="*")
    s.add_argument("--out")
    s.add_argument("--zoom", type=int, default=6)
    sub.add_parser("edited")
    sub.add_parser("readme")
    args = ap.parse_args()
    {"render": cmd_render, "sheet": cmd_sheet, "edited": cmd_edited, "readme": cmd_readme}[args.cmd](args)


if __name__ == "__main__":
    main()
