"""The sign glyph codes 1..180: which character and letter form each code shows.

Persian letters are shaped by the font itself: a form is asked for by surrounding the letter
with ZERO WIDTH JOINERs (initial c+ZWJ, medial ZWJ+c+ZWJ, final ZWJ+c).
"""

ZWJ = "\u200d"

ISOLATED, INITIAL, MEDIAL, FINAL = "isolated", "initial", "medial", "final"

# Codes whose glyph joins the letter after it: no blank column follows them on the sign.
JOINED_CLASS0 = frozenset(
    [4, 6, 8, 10, 12, 14, 16, 18, 25, 27, 29, 30, 32, 33, 35, 37, 39, 40, 43, 44, 47, 49, 51,
     53, 55, 57, 59, 62, 63, 66, 70, 97])


def glyph_class(code):
    return 0 if code in JOINED_CLASS0 else 8


# Dual-joining letters: (letter, code of isolated, final, initial, medial, name).
DUAL = [
    ("\u0628", 5, 5, 4, 4, "beh"),
    ("\u067e", 7, 7, 6, 6, "peh"),
    ("\u062a", 9, 9, 8, 8, "teh"),
    ("\u062b", 11, 11, 10, 10, "theh"),
    ("\u062c", 13, 13, 12, 12, "jeem"),
    ("\u0686", 15, 15, 14, 14, "tcheh"),
    ("\u062d", 17, 17, 16, 16, "hah"),
    ("\u062e", 19, 19, 18, 18, "khah"),
    ("\u0633", 26, 26, 25, 25, "seen"),
    ("\u0634", 28, 28, 27, 27, "sheen"),
    ("\u0635", 31, 31, 29, 30, "sad"),
    ("\u0636", 34, 34, 32, 33, "dad"),
    ("\u0637", 36, 36, 35, 35, "tah"),
    ("\u0638", 38, 38, 37, 37, "zah"),
    ("\u0639", 42, 41, 39, 40, "ain"),
    ("\u063a", 46, 45, 43, 44, "ghain"),
    ("\u0641", 48, 48, 47, 47, "feh"),
    ("\u0642", 50, 50, 49, 49, "qaf"),
    ("\u06a9", 52, 52, 51, 51, "kaf"),
    ("\u06af", 54, 54, 53, 53, "gaf"),
    ("\u0644", 56, 56, 55, 55, "lam"),
    ("\u0645", 58, 58, 57, 57, "meem"),
    ("\u0646", 60, 60, 59, 59, "noon"),
    ("\u0647", 65, 64, 62, 63, "heh"),
    ("\u06cc", 68, 67, 66, 66, "yeh"),
]

# Right-joining letters: (letter, isolated code, code after a joining letter, name).
RIGHT = [
    ("\u0627", 2, 3, "alef"),
    ("\u062f", 20, 20, "dal"),
    ("\u0630", 21, 21, "thal"),
    ("\u0631", 22, 22, "reh"),
    ("\u0632", 23, 23, "zain"),
    ("\u0698", 24, 24, "jeh"),
    ("\u0648", 61, 61, "waw"),
]

PERSIAN_DIGITS = "\u06f1\u06f2\u06f3\u06f4\u06f5\u06f6\u06f7\u06f8\u06f9\u06f0"  # codes 72..81
ENGLISH_DIGITS = "1234567890"  # codes 150..159

# Persian punctuation 82..96; the brackets are drawn as right-to-left text shows them (mirrored).
PERSIAN_PUNCT = {
    82: ("\u061f", "Persian question mark"),
    83: ("!", "exclamation mark"),
    84: (".", "full stop"),
    85: ("=", "equals sign"),
    86: ("-", "hyphen"),
    87: ("+", "plus sign"),
    88: ("\u00d7", "multiplication sign"),
    89: ("_", "low line"),
    90: ("\u066a", "percent sign"),
    91: ("'", "apostrophe"),
    92: (")", "opening bracket, mirrored"),
    93: ("(", "closing bracket, mirrored"),
    94: ("\u060c", "Arabic comma"),
    95: (":", "colon"),
    96: ("/", "slash"),
}

ENGLISH_PUNCT = "?!.=-+*_%')(&$,:/;<>@"  # codes 160..180


class Glyph:
    """What one code shows: the text to shape, the form, and which sides join a neighbour."""

    def __init__(self, code, text, form, name, joins_left=False, joins_right=False):
        self.code = code
        self.text = text  # the character(s) without joiners
        self.form = form
        self.name = name
        self.joins_left = joins_left  # connects to the letter after it (shown to its left)
        self.joins_right = joins_right  # connects to the letter before it (shown to its right)

    @property
    def klass(self):
        return glyph_class(self.code)

    def shaped_text(self, form=None):
        form = form or self.form
        return {ISOLATED: self.text, INITIAL: self.text + ZWJ, MEDIAL: ZWJ + self.text + ZWJ,
                FINAL: ZWJ + self.text}[form]

    def joins_for(self, form):
        return (form in (INITIAL, MEDIAL), form in (MEDIAL, FINAL))


def _persian_glyphs():
    g = {}
    for letter, iso, fin, ini, med, name in DUAL:
        # One code may serve two forms; a shared initial/medial glyph is drawn from the medial
        # form and a shared isolated/final glyph from the final form, so both sides join.
        if ini == med:
            g[ini] = Glyph(ini, letter, MEDIAL, f"{name}, initial and medial", True, True)
        else:
            g[ini] = Glyph(ini, letter, INITIAL, f"{name}, initial", True, False)
            g[med] = Glyph(med, letter, MEDIAL, f"{name}, medial", True, True)
        if iso == fin:
            g[iso] = Glyph(iso, letter, FINAL, f"{name}, isolated and final", False, True)
        else:
            g[iso] = Glyph(iso, letter, ISOLATED, f"{name}, isolated", False, False)
            g[fin] = Glyph(fin, letter, FINAL, f"{name}, final", False, True)
    for letter, iso, fin, name in RIGHT:
        if iso == fin:
            g[iso] = Glyph(iso, letter, FINAL, f"{name}, isolated and final", False, True)
        else:
            g[iso] = Glyph(iso, letter, ISOLATED, f"{name}, isolated", False, False)
            g[fin] = Glyph(fin, letter, FINAL, f"{name}, final", False, True)
    g[1] = Glyph(1, "\u0622", ISOLATED, "alef with madda above")
    g[69] = Glyph(69, "\u0621", ISOLATED, "hamza")
    g[70] = Glyph(70, "\u0626", MEDIAL, "yeh with hamza above, initial and medial", True, True)
    g[71] = Glyph(71, "\u0644\u0627", FINAL, "lam-alef", False, True)
    g[97] = Glyph(97, "\u0640", MEDIAL, "tatweel", True, True)
    for i, ch in enumerate(PERSIAN_DIGITS):
        g[72 + i] = Glyph(72 + i, ch, ISOLATED, f"Persian digit {(i + 1) % 10}")
    for code, (ch, name) in PERSIAN_PUNCT.items():
        g[code] = Glyph(code, ch, ISOLATED, name)
    assert sorted(g) == list(range(1, 98)), sorted(set(range(1, 98)) - set(g))
    return g


def _english_glyphs():
    g = {}
    for i in range(26):
        g[98 + i] = Glyph(98 + i, chr(65 + i), ISOLATED, f"capital {chr(65 + i)}")
        g[124 + i] = Glyph(124 + i, chr(97 + i), ISOLATED, f"small {chr(97 + i)}")
    for i, ch in enumerate(ENGLISH_DIGITS):
        g[150 + i] = Glyph(150 + i, ch, ISOLATED, f"digit {ch}")
    for i, ch in enumerate(ENGLISH_PUNCT):
        g[160 + i] = Glyph(160 + i, ch, ISOLATED, f"'{ch}'")
    assert sorted(g) == list(range(98, 181))
    return g


PERSIAN = _persian_glyphs()
ENGLISH = _english_glyphs()
ALL = {**PERSIAN, **ENGLISH}


def codes_for(script):
    return list(range(1, 98)) if script == "persian" else list(range(98, 181))
