"""Turns sample text into sign glyph codes the way the sign editors do, for contact sheets.

Letters are looked up by their Windows-1256 code; the joining rules follow the editors' shaping
(a letter joins its neighbours unless a breaking character or a right-joining letter stops it).
"""

import codes

RIGHT_JOINERS = [194, 199, 207, 208, 209, 210, 142, 230]
BREAKING = set(range(65, 91)) | set(range(97, 123)) | {
    45, 37, 34, 193, 41, 40, 38, 42, 161, 145, 39, 44, 186, 59, 146} | set(range(48, 58)) | {
    63, 191, 33, 46, 61, 95, 43, 0, 32, 194, 60, 62, 47}

# Windows-1256 letter -> (isolated, final, initial, medial); None = no glyph (question mark).
LETTERS = {
    200: (5, 5, 4, 4), 129: (7, 7, 6, 6), 202: (9, 9, 8, 8), 203: (11, 11, 10, 10),
    204: (13, 13, 12, 12), 141: (15, 15, 14, 14), 205: (17, 17, 16, 16), 206: (19, 19, 18, 18),
    211: (26, 26, 25, 25), 212: (28, 28, 27, 27), 213: (31, 31, 29, 30), 214: (34, 34, 32, 33),
    216: (36, 36, 35, 35), 217: (38, 38, 37, 37), 218: (42, 41, 39, 40), 219: (46, 45, 43, 44),
    221: (48, 48, 47, 47), 222: (50, 50, 49, 49), 152: (52, 52, 51, 51), 223: (52, 52, 51, 51),
    144: (54, 54, 53, 53), 225: (56, 56, 55, 55), 227: (58, 58, 57, 57), 228: (60, 60, 59, 59),
    229: (65, 64, 62, 63), 236: (68, 67, 66, 66), 237: (68, 67, 66, 66),
    198: (None, None, 70, 70), 220: (97, 97, 97, 97),
}
RIGHT_FORMS = {199: (2, 3), 207: (20, 20), 208: (21, 21), 209: (22, 22), 210: (23, 23),
               142: (24, 24), 230: (61, 61)}

# Other characters: (Persian digit set, English digit set).
OTHERS = {32: (0, 0), ord("!"): (83, 161), ord("$"): (173, 173), ord("%"): (90, 168),
          ord("&"): (172, 172), 39: (91, 169), ord("("): (92, 171), ord(")"): (93, 170),
          ord("*"): (166, 166), ord("+"): (87, 165), ord(","): (174, 174), ord("-"): (86, 164),
          ord("."): (84, 162), ord("/"): (96, 176), ord(":"): (95, 175), ord(";"): (177, 177),
          ord("<"): (178, 178), ord("="): (85, 163), ord(">"): (179, 179), ord("?"): (160, 160),
          64: (180, 180), ord("_"): (89, 167), 161: (94, 94), 191: (82, 82), 215: (88, 88),
          194: (1, 1), 193: (69, 69)}
for i in range(10):
    OTHERS[48 + i] = (81 if i == 0 else 71 + i, 159 if i == 0 else 149 + i)
for i in range(26):
    OTHERS[65 + i] = (98 + i, 98 + i)
    OTHERS[97 + i] = (124 + i, 124 + i)


def to_cp1256(text):
    out = []
    for ch in text:
        if "\u06f0" <= ch <= "\u06f9":
            out.append(48 + ord(ch) - 0x06F0)
        elif ch == "\u06cc":
            out.append(237)
        else:
            try:
                out.append(ch.encode("cp1256")[0])
            except UnicodeEncodeError:
                out.append(63)
    return out


def shape(text, english_digits=False):
    """Glyph codes of text in typing order (lam followed by alef becomes one code, 71)."""
    b = to_cp1256(text)
    q = 160 if english_digits else 82
    result = []
    i = 0
    while i < len(b):
        c = b[i]
        p = b[i - 1] if i > 0 else 0
        n = b[i + 1] if i + 1 < len(b) else 0
        code = _shape_one(c, p, n, english_digits, q)
        if code == 55 and n in (199, 194):
            code = 71
            i += 1
        result.append(code)
        i += 1
    return result


def _form(c, form, english_digits, q):
    if c in LETTERS:
        v = LETTERS[c][form]
        return q if v is None else v
    if c in RIGHT_FORMS:
        return RIGHT_FORMS[c][0]
    if c in OTHERS:
        if c == 215 and form != 0:
            return q
        return OTHERS[c][1 if english_digits else 0]
    return q


def _shape_one(c, p, n, english_digits, q):
    ISO, FIN, INI, MED = 0, 1, 2, 3
    if c in BREAKING:
        return _form(c, ISO, english_digits, q)
    prev_breaks = p in RIGHT_JOINERS or p in BREAKING
    next_breaks = n in BREAKING
    if prev_breaks and next_breaks:
        return _form(c, ISO, english_digits, q)
    if c in RIGHT_JOINERS and not prev_breaks:
        return RIGHT_FORMS[c][1]
    if prev_breaks:
        return _form(c, INI, english_digits, q)
    if next_breaks:
        return _form(c, FIN, english_digits, q)
    return _form(c, MED, english_digits, q)
