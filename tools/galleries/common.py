"""What every generator shares: the inks, the colour schemes, a small repeatable random source
and the registry of animation variants.

Inks: the generators draw with R (1, plane A), G (2, plane B) and Y (3, both planes). Inks
RD, GD, YD (4, 5, 6) are details drawn over a lit area: they show in their colour on a colour
sign and are cut out (dark) in the one-plane version, so a face keeps its eyes and a coin its
sign when everything else is lit alike.
"""

import math

import pix

R, G, Y = 1, 2, 3
RD, GD, YD = 4, 5, 6

COLOUR = {1: 1, 2: 2, 3: 3, 4: 1, 5: 2, 6: 3}
MONO = {1: 1, 2: 1, 3: 1, 4: 0, 5: 0, 6: 0}
SWAP_RG = {1: 2, 2: 1, 3: 3, 4: 5, 5: 4, 6: 6}


class Lcg:
    """A small repeatable random source (the same numbers on every machine and Python)."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s >> 8

    def uniform(self, a=0.0, b=1.0):
        return a + (b - a) * (self.next() / float(1 << 24))

    def below(self, n):
        return self.next() % n


def finish(frames, mono, swap=None):
    """Inks to plane values: colour (optionally with swapped inks) or one plane."""
    out = []
    for f in frames:
        g = f
        if swap:
            g = g.map_inks(swap)
        g = g.map_inks(MONO if mono else COLOUR)
        out.append(g)
    return out


class Variant:
    def __init__(self, motif, name, note, build, colour=True, mono=True, swap=None, mirror=False,
                 mono_note=None):
        self.motif = motif
        self.name = name  # gallery item name; the one-plane version adds nothing
        self.note = note  # how this variant differs: size, mirror, colours
        self.build = build  # build(mono) -> list of grids in inks
        self.colour = colour  # part of the three-colour gallery
        self.mono = mono  # part of the one-colour gallery
        self.swap = swap
        self.mirror = mirror
        self.mono_note = mono_note

    def frames(self, mono):
        fr = self.build(mono)
        if self.mirror:
            fr = [f.mirrored() for f in fr]
        return finish(fr, mono, None if mono else self.swap)


MOTIFS = []  # (motif name, description, [Variant])


def motif(name, description):
    def register(fn):
        MOTIFS.append((name, description, fn()))
        return fn
    return register


def polar(cx, cy, r, deg):
    """The point at angle `deg` (0 = up, clockwise, as on a clock face) and distance r."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def blank(w):
    return pix.Grid(w)


_ART = {}
_ART_NOTES = {}
ART_DIR = None


def art(name, frame=0):
    """A frame of the hand-drawn art in data/galleries/art (inks as drawn)."""
    import glob
    import os
    import gallerytext
    if not _ART:
        here = os.path.dirname(os.path.abspath(__file__))
        folder = os.path.join(here, "..", "..", "data", "galleries", "art")
        for path in sorted(glob.glob(os.path.join(folder, "*.txt"))):
            arts, notes = gallerytext.read_art(path)
            for k, v in arts.items():
                if k in _ART:
                    raise ValueError(f"art {k} drawn twice")
                _ART[k] = (v, os.path.relpath(path, os.path.join(here, "..", "..")))
                _ART_NOTES[k] = notes[k]
    return _ART[name][0][frame].copy()


def art_source(name):
    art(name)
    return _ART[name][1]
