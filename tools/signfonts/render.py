"""Draws the glyphs of one sign font from a free outline or bitmap font, following its recipe.

Supersampled path (outline fonts): each letter form is shaped by the font (HarfBuzz through
Pillow's libraqm layout), rendered SS times larger than the LED grid, its dots (nuqta) are taken
apart from the body, the body is box-filtered down to the grid (the horizontal phase chosen for
the crispest strokes) and thresholded, the joining stroke is trimmed and forced onto the font's
join row, and the dots come back as whole squares kept clear of the body and of each other.

Mono path (bitmap fonts and well-hinted outlines): the font's own monochrome rendering at a
whole pixel size, placed on the baseline.
"""

import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import codes

SS = 16  # supersampling: source pixels per LED row
F0 = 400  # size at which glyph extents are measured
MISSING_PROBE = "\ue000"  # a private-use character no font here draws


class RenderError(Exception):
    pass


def _font(path, size):
    return ImageFont.truetype(path, size, layout_engine=ImageFont.Layout.RAQM)


def _draw_text(font, text, rtl):
    """Text rendered in 'L' mode; returns (image, baseline y). x origin is the image's left."""
    kw = dict(anchor="ls", language="fa" if rtl else "en", direction="rtl" if rtl else "ltr")
    box = font.getbbox(text, **kw)
    pad = 4
    w = max(1, box[2] - box[0]) + 2 * pad
    h = max(1, box[3] - box[1]) + 2 * pad
    img = Image.new("L", (w, h), 0)
    base = pad - box[1]
    ImageDraw.Draw(img).text((pad - box[0], base), text, font=font, fill=255, **kw)
    return img, base


class Component:
    def __init__(self, mask, area, bbox):
        self.mask = mask
        self.area = area
        self.bbox = bbox

    @property
    def centre(self):
        x0, y0, x1, y1 = self.bbox
        return ((x0 + x1) / 2.0, (y0 + y1) / 2.0)


def components(img):
    """Connected ink regions of a binary 'L' image (255 = ink)."""
    work = img.point(lambda v: 255 if v >= 128 else 0)
    label = 1
    while True:
        box = work.point(lambda v: 255 if v == 255 else 0).getbbox()
        if not box:
            break
        row = work.crop((box[0], box[1], box[2], box[1] + 1)).tobytes()
        seed = (box[0] + row.index(255), box[1])
        ImageDraw.floodfill(work, seed, label, thresh=0)
        label += 1
        if label >= 255:
            raise RenderError("too many separate pieces in one glyph")
    hist = work.histogram()
    comps = []
    for lab in range(1, label):
        mask = work.point(lambda v, lab=lab: 255 if v == lab else 0)
        comps.append(Component(mask, hist[lab], mask.getbbox()))
    return comps


class Recipe:
    """One font's recipe: where it comes from and how it is fitted to the LED rows."""

    DEFAULTS = dict(mode="supersample", threshold=0.5, embolden=0.0, dot=1, xscale=1.0,
                    yshift=0.0, stub=1, fit_exclude=[1], size=0, baseline=None, cap_rows=0,
                    em=0.0, join_thickness=0, dot_clearance=8, fit_codes=None, thin=False,
                    max_width=0, min_xscale=0.7, tooth_rows=0.0, fill=False,
                    fit_up=None, fit_down=None,
                    knee_up=4.0, knee_down=2.0)

    def __init__(self, data, path):
        self.path = path
        self.data = data
        for k, v in self.DEFAULTS.items():
            setattr(self, k, data.get(k, v))
        for k in ("id", "family", "index", "name", "script", "source", "source_name",
                  "licence", "rows", "top"):
            if k not in data:
                raise RenderError(f"{path}: recipe lacks '{k}'")
            setattr(self, k, data[k])
        self.glyph_overrides = {int(k): v for k, v in data.get("glyph", {}).items()}
        self.spdx = {"SIL Open Font License 1.1": "OFL-1.1"}.get(self.licence, "Bitstream-Vera")
        self.fallback = data.get("fallback")
        self.fallback_codes = set(data.get("fallback_codes", []))

    def opt(self, code, key):
        return self.glyph_overrides.get(code, {}).get(key, getattr(self, key, None))

    @property
    def bottom(self):
        return self.top + self.rows - 1


class FontRenderer:
    def __init__(self, recipe):
        self.r = recipe
        self.rtl = recipe.script == "persian"
        self.warnings = []
        self.used_fallback = set()
        self._missing_cache = {}
        if recipe.mode == "supersample":
            self._prepare_supersample()
        elif recipe.mode == "mono":
            if not recipe.size or recipe.baseline is None:
                raise RenderError("a mono recipe needs 'size' and 'baseline'")
            self.baseline = recipe.baseline
        else:
            raise RenderError(f"unknown mode {recipe.mode}")

    # ----- sources -------------------------------------------------------------------------

    def source_for(self, code):
        g = self.r.glyph_overrides.get(code, {})
        if "source" in g:
            return g["source"]
        if code in self.r.fallback_codes:
            return self.r.fallback
        if self.r.fallback and self.is_missing(self.r.source, self._text_form(code)[0]):
            self.used_fallback.add(code)
            return self.r.fallback
        return self.r.source

    def _text_form(self, code):
        glyph = codes.ALL[code]
        form = self.r.opt(code, "form") or glyph.form
        text = self.r.glyph_overrides.get(code, {}).get("text")
        if text is None:
            text = glyph.shaped_text(form)
        return text, form

    def is_missing(self, path, text):
        """True when the font draws text as it draws a character it does not have."""
        key = (path, text)
        if key not in self._missing_cache:
            f = _font(path, 64)
            a, _ = _draw_text(f, text.replace(codes.ZWJ, ""), self.rtl)
            b, _ = _draw_text(f, MISSING_PROBE, self.rtl)
            self._missing_cache[key] = a.tobytes() == b.tobytes() and a.size == b.size
        return self._missing_cache[key]

    # Digits and punctuation are drawn left to right: in a right-to-left run the shaper would
    # mirror the brackets, which codes 92 and 93 already are.

    # ----- fitting ------------------------------------------------------------------------

    def _split(self, img, base, size):
        """Body image (dots removed) and the dots' centres, in pixels relative to the baseline."""
        comps = components(img)
        self._body_comps = []
        if not comps:
            return img, []
        dots = []
        body = Image.new("L", img.size, 0)
        a0, w0, h0 = self.dot_area * (size / F0) ** 2, self.dot_w * size / F0, self.dot_h * size / F0
        for c in comps:
            x0, y0, x1, y1 = c.bbox
            w, h = x1 - x0, y1 - y0
            n = 0
            if 0.35 * a0 <= c.area <= 1.8 * a0 and w <= 1.7 * w0 and h <= 1.7 * h0:
                n = 1
            elif self._letter_code and 1.5 * a0 <= c.area <= 2.7 * a0 and (
                    (w <= 2.8 * w0 and h <= 1.5 * h0) or (h <= 2.8 * h0 and w <= 1.5 * w0)):
                n = 2
            if n == 0:
                body.paste(255, mask=c.mask)
                self._body_comps.append(c)
                continue
            cx, cy = c.centre
            if n == 1:
                dots.append((cx, cy - base))
            elif w >= h:
                dots += [(x0 + w / 4.0, cy - base), (x1 - w / 4.0, cy - base)]
            else:
                dots += [(cx, y0 + h / 4.0 - base), (cx, y1 - h / 4.0 - base)]
        return body, dots

    _letter_code = True  # whether pieces the size of two dots count as two dots

    def _prepare_supersample(self):
        r = self.r
        # The dot of beh is the font's dot.
        f0 = _font(r.source, F0)
        if self.rtl:
            img, _ = _draw_text(f0, "\u0628", True)
            comps = sorted(components(img), key=lambda c: c.area)
            if len(comps) < 2:
                raise RenderError("cannot find the dot of beh")
            d = comps[0]
        else:
            img, _ = _draw_text(f0, ".", False)
            d = components(img)[0]
        self.dot_area = d.area
        self.dot_w = d.bbox[2] - d.bbox[0]
        self.dot_h = d.bbox[3] - d.bbox[1]

        # Extents of the glyph bodies decide the scale: the tallest and deepest fill the rows.
        # Near the baseline the scale is kept; beyond the knees (rows above and below the
        # baseline kept linear) tall ascenders and deep bowls are compressed into what is left.
        # Persian: alef and lam set the ascent (taller marks are compressed glyph by glyph),
        # every letter the descent. English: every glyph.
        asc = desc = 1e-6
        if self.rtl:
            up_codes = r.fit_up or [2, 55, 56]
            down_codes = r.fit_down or [c for c in range(2, 72) if c not in r.fit_exclude]
        else:
            up_codes = down_codes = r.fit_codes or codes.codes_for(r.script)
        for code in sorted(set(up_codes) | set(down_codes)):
            text, _ = self._text_form(code)
            fnt = _font(self.source_for(code), F0)
            img, base = _draw_text(fnt, text, self.rtl and (code <= 71 or code == 97))
            body, _ = self._split(img, base, F0)
            box = body.getbbox()
            if box:
                if code in up_codes:
                    asc = max(asc, base - box[1])
                if code in down_codes:
                    desc = max(desc, box[3] - base)
        if r.cap_rows:
            img, base = _draw_text(f0, "H", False)
            box = img.getbbox()
            s = r.cap_rows / (base - box[1])
        elif r.tooth_rows:
            # The tooth of a medial beh sets the scale of the letters' bodies.
            img, base = _draw_text(f0, codes.ZWJ + "\u0628" + codes.ZWJ, True)
            body, _ = self._split(img, base, F0)
            s = r.tooth_rows / (base - body.getbbox()[1])
        elif r.em:
            s = r.em / F0
        else:
            s = None
        choices = [r.baseline] if r.baseline is not None else range(r.top + 4, r.bottom - 1)
        best = None
        for b in choices:
            up = b + 1 - r.top
            down = r.bottom - b
            if s is None:
                key = -min(up / asc, down / desc)
            else:
                key = max(abs(math.log(self._compression(asc * s, up, r.knee_up, r.fill))),
                          abs(math.log(self._compression(desc * s, down, r.knee_down, r.fill))))
            if best is None or key < best[0] - 1e-9:
                best = (key, b)
        self.baseline = best[1]
        if s is None:
            s = min((self.baseline + 1 - r.top) / asc, (r.bottom - self.baseline) / desc)
        self.scale = s  # LED rows per pixel at size F0
        self.size = max(4, int(round(F0 * s * SS)))
        self.c_up = self._compression(asc * s, self.baseline + 1 - r.top, r.knee_up, r.fill)
        self.c_down = self._compression(desc * s, r.bottom - self.baseline, r.knee_down, r.fill)
        # The rows of the joining stroke, from the font's own tatweel.
        self.join_band = {self.baseline}
        if r.join_thickness:
            self.join_band = set(range(self.baseline - r.join_thickness + 1, self.baseline + 1))
        elif self.rtl:
            bmp = self._raster_body(97, want_phase=False)
            mid = [row for row in range(len(bmp.rows)) if any(bmp.rows[row])]
            if mid:
                rows = {self.r.top + i for i in mid}
                if self.baseline in rows:
                    self.join_band = rows

    @staticmethod
    def _compression(extent, rows, knee, fill=False):
        """How much the part beyond the knee must shrink for extent (in rows) to fit rows; with
        fill, a shorter extent is stretched to reach the last row (a factor below 1)."""
        knee = min(knee, rows - 0.5)
        if extent <= rows and (not fill or extent <= knee + 0.5):
            return 1.0
        return (extent - knee) / (rows - knee)

    @staticmethod
    def _src(t, knee, c):
        """Source distance from the baseline (in rows) of LED distance t."""
        return t if t <= knee else knee + (t - knee) * c

    @staticmethod
    def _led(u, knee, c):
        """LED distance from the baseline of source distance u (both in rows)."""
        return u if u <= knee else knee + (u - knee) / c

    # ----- glyphs ---------------------------------------------------------------------------

    def render(self, code):
        if self.r.mode == "mono":
            return self._render_mono(code)
        return self._render_supersample(code)

    def _render_mono(self, code):
        r = self.r
        text, _ = self._text_form(code)
        path = self.source_for(code)
        size = r.glyph_overrides.get(code, {}).get("size", r.size)
        f = ImageFont.truetype(path, size, layout_engine=ImageFont.Layout.RAQM)
        kw = dict(anchor="ls")
        box = f.getbbox(text, **kw)
        w = box[2] - box[0] + 8
        img = Image.new("1", (w, r.rows + 8 * 2), 0)
        draw = ImageDraw.Draw(img)
        draw.fontmode = "1"
        # Baseline at the bottom of row `baseline`; image row 8 is the first LED row.
        base_y = 8 + (self.baseline + 1 - r.top) + int(r.opt(code, "yshift") or 0)
        draw.text((4 - box[0], base_y), text, font=f, fill=1, **kw)
        rows = []
        for y in range(8, 8 + r.rows):
            rows.append([1 if img.getpixel((x, y)) else 0 for x in range(w)])
        for y in list(range(0, 8)) + list(range(8 + r.rows, r.rows + 16)):
            if any(img.getpixel((x, y)) for x in range(w)):
                self.warnings.append(f"{code}: ink outside the rows was cut")
                break
        return _crop(rows, code)

    class _Raster:
        def __init__(self, rows, dots, x_origin):
            self.rows = rows  # body, list of rows of 0/1
            self.dots = dots  # dot centres in LED units, x from the raster's column 0
            self.x_origin = x_origin

    def _raster_body(self, code, want_phase=True):
        """The body on the LED grid; glyphs wider than max_width are narrowed (not below
        min_xscale) until they fit."""
        r = self.r
        xs = float(r.opt(code, "xscale") or r.xscale)
        ras = self._raster_body_at(code, want_phase, xs)
        limit = int(r.opt(code, "max_width") or 0)
        while limit and len(ras.rows[0]) > limit and xs > float(r.opt(code, "min_xscale")) + 1e-9:
            xs = max(float(r.opt(code, "min_xscale")), xs * 0.95)
            ras = self._raster_body_at(code, want_phase, xs)
        if self.rtl and code <= 71 and hasattr(self, "join_band"):
            # The joining stroke is one solid band: close short gaps in its rows where the
            # band row next to them is lit (under the foot of a tooth, typically).
            band = sorted(b - r.top for b in self.join_band)
            for y in band:
                row = ras.rows[y]
                for x in range(1, len(row) - 1):
                    if row[x]:
                        continue
                    left = any(row[x - k] for k in (1, 2) if x - k >= 0)
                    right = any(row[x + k] for k in (1, 2) if x + k < len(row))
                    neighbour = any(ras.rows[yy][x] for yy in (y - 1, y + 1) if yy in band)
                    if left and right and neighbour:
                        row[x] = 1
        if r.opt(code, "thin") and (code <= 81 or code == 97 or 98 <= code <= 159):
            J = self.baseline - r.top if self.rtl else None
            if J is not None:
                # Close gaps in the joining stroke under a stroke coming down onto it, so the
                # thinning keeps the baseline straight and takes the corner pixels instead.
                row = ras.rows[J]
                for x in range(1, len(row) - 1):
                    if not row[x] and row[x - 1] and row[x + 1] and ras.rows[J - 1][x]:
                        row[x] = 1
            thinned = _thin(ras.rows, protect_row=J)
            # Thinning erases a piece no thicker than two LEDs entirely: keep its middle.
            for piece in _pieces(ras.rows):
                if not any(thinned[y][x] for x, y in piece):
                    x, y = sorted(piece)[len(piece) // 2]
                    thinned[y][x] = 1
            ras.rows = thinned
        return ras

    def _raster_body_at(self, code, want_phase, xscale):
        r = self.r
        text, form = self._text_form(code)
        path = self.source_for(code)
        if self.is_missing(path, text):
            raise RenderError(f"code {code}: {path} has no glyph for {text!r}")
        size = self.size
        fnt = _font(path, size)
        img, base = _draw_text(fnt, text, self.rtl and (code <= 71 or code == 97))
        self._letter_code = code <= 71 or 98 <= code <= 149
        body, dots = self._split(img, base, size)
        body_comps = self._body_comps
        emb = r.opt(code, "embolden") or 0.0
        if emb > 0:
            k = max(1, int(round(emb * SS)))
            body = body.filter(ImageFilter.MaxFilter(2 * k + 1))
        box = body.getbbox()
        ys = float(r.opt(code, "yshift") or 0.0)
        col_w = SS / xscale
        # Vertical mapping: the baseline sits at the bottom edge of the baseline row; the font's
        # profile (linear to the knees, compressed beyond) applies, and a glyph still too tall or
        # too deep for the rows is compressed further on its own.
        up_rows = self.baseline + 1 - r.top
        down_rows = r.bottom - self.baseline
        y_base = base + ys * SS
        ku = min(r.knee_up, up_rows - 0.5)
        kd = min(r.knee_down, down_rows - 0.5)
        above = (y_base - box[1]) / SS if box else 0
        below = (box[3] - y_base) / SS if box else 0
        cu, cd = self.c_up, self.c_down
        if above > self._src(up_rows, ku, cu) + 0.05:
            cu = max(cu, (above - ku) / (up_rows - ku))
        if below > self._src(down_rows, kd, cd) + 0.05:
            cd = max(cd, (below - kd) / (down_rows - kd))
        if cu > self.c_up * 1.001 or cd > self.c_down * 1.001:
            self.warnings.append(f"{code}: squeezed to fit the rows")
        edges = []  # source y of each LED row's top edge, and of the last row's bottom edge
        for row in range(up_rows + down_rows + 1):
            t = up_rows - row  # LED rows above the baseline (negative below)
            if t >= 0:
                edges.append(y_base - self._src(t, ku, cu) * SS)
            else:
                edges.append(y_base + self._src(-t, kd, cd) * SS)
        if box:
            left, right = box[0], box[2]
        else:
            xs = [d[0] for d in dots] or [0]
            left, right = min(xs) - SS / 2, max(xs) + SS / 2
        best = None
        phases = [i / 8.0 for i in range(8)] if want_phase else [0.0]
        for ph in phases:
            x0 = left - ph * col_w
            ncols = max(1, int(math.ceil((right - x0) / col_w)))
            x1 = x0 + ncols * col_w
            cov = []
            for row in range(up_rows + down_rows):
                cov += list(_resize_region(body, (ncols, 1), (x0, edges[row], x1, edges[row + 1])).getdata())
            inked = [v for v in cov if v > 6]
            score = sum(abs(v - 127.5) for v in inked) / max(1, len(inked)) if inked else 0
            score -= 2.0 * ncols
            if best is None or score > best[0]:
                best = (score, x0, ncols, cov)
        _, x0, ncols, cov = best
        th = float(r.opt(code, "threshold")) * 255
        rows = [[1 if cov[y * ncols + x] >= th else 0 for x in range(ncols)]
                for y in range(up_rows + down_rows)]
        # Dropout control: a separate piece of the letter (a hamza, a madda, a thin hyphen)
        # keeps at least its best-covered pixel.
        x1 = x0 + ncols * col_w
        for comp in body_comps:
            if emb > 0:
                k = max(1, int(round(emb * SS)))
                mask = comp.mask.filter(ImageFilter.MaxFilter(2 * k + 1))
            else:
                mask = comp.mask
            ccov = []
            for row in range(up_rows + down_rows):
                ccov += list(_resize_region(mask, (ncols, 1), (x0, edges[row], x1, edges[row + 1])).getdata())
            if not any(v > 25 and rows[i // ncols][i % ncols] for i, v in enumerate(ccov)):
                i = max(range(len(ccov)), key=lambda j: ccov[j])
                if ccov[i] > 0:
                    rows[i // ncols][i % ncols] = 1
        led_dots = []
        for dx, dy in dots:
            u = -(dy - ys * SS) / SS  # source rows above the baseline
            t = self._led(u, ku, cu) if u >= 0 else -self._led(-u, kd, cd)
            led_dots.append(((dx - x0) / col_w, up_rows - t))
        return self._Raster(rows, led_dots, x0)

    def _render_supersample(self, code):
        r = self.r
        glyph = codes.ALL[code]
        ras = self._raster_body(code)
        rows = ras.rows
        nrows = len(rows)
        J = self.baseline - r.top
        band = {b - r.top for b in self.join_band}
        form = self._text_form(code)[1]
        joins_left, joins_right = glyph.joins_left, glyph.joins_right
        if "joins" in r.glyph_overrides.get(code, {}):
            joins_left, joins_right = r.glyph_overrides[code]["joins"]
        pixels = {(x, y) for y in range(nrows) for x in range(len(rows[0])) if rows[y][x]}
        dots = list(ras.dots)
        if code == 97:
            # The tatweel only lengthens a joint: the joining stroke, tatweel_width long.
            return [[1 if y in {b - r.top for b in self.join_band} else 0
                     for _ in range(int(r.data.get("tatweel_width", 3)))] for y in range(nrows)]

        def stub(x):
            col = {y for (xx, y) in pixels if xx == x}
            return bool(col) and J in col and col <= band

        if pixels:
            xs = [p[0] for p in pixels]
            # Right side: the letter before supplies the connection; keep none of ours.
            if joins_right:
                while True:
                    right = max(p[0] for p in pixels)
                    left = min(p[0] for p in pixels)
                    if right > left and stub(right) and (right - 1, J) in pixels:
                        pixels = {p for p in pixels if p[0] != right}
                    else:
                        break
                right = max(p[0] for p in pixels)
                pixels.add((right, J))
            if joins_left:
                left = min(p[0] for p in pixels)
                n = 0
                while stub(left + n):
                    n += 1
                want = int(r.opt(code, "stub"))
                right = max(p[0] for p in pixels)
                while n > want and left < right:
                    pixels = {p for p in pixels if p[0] != left}
                    left += 1
                    n -= 1
                left = min(p[0] for p in pixels)
                pixels.add((left, J))
        dpix = self._place_dots(code, pixels, dots, nrows, J)
        # Dots wider than a joined edge: the joining stroke runs on under them, so the edge
        # column still carries it.
        if pixels and dpix:
            if joins_right:
                bx = max(p[0] for p in pixels)
                for x in range(bx + 1, max(p[0] for p in dpix) + 1):
                    pixels.add((x, J))
            if joins_left:
                bx = min(p[0] for p in pixels)
                for x in range(min(p[0] for p in dpix), bx):
                    pixels.add((x, J))
        allpix = pixels | dpix
        if not allpix:
            raise RenderError(f"code {code}: nothing left to draw")
        x_min = min(p[0] for p in allpix)
        x_max = max(p[0] for p in allpix)
        out = [[1 if (x, y) in allpix else 0 for x in range(x_min, x_max + 1)]
               for y in range(nrows)]
        return out

    # ----- dots ---------------------------------------------------------------------------

    def _place_dots(self, code, body, dots, nrows, J):
        d = int(self.r.opt(code, "dot"))
        if code == 81:
            d = max(d, 2)  # the Persian zero is a dot of its own, not a nuqta: keep it seen
        clearance = int(self.r.opt(code, "dot_clearance"))
        groups = _group_dots(dots, d)
        placed = set()
        for grp in groups:
            cells, (fx, fy) = _dot_pattern(grp, d)
            ix, iy = int(round(fx)), int(round(fy))
            h = max(c[1] for c in cells) + 1
            cy = fy + h / 2.0
            above = cy < J + 0.5
            occupied = body | placed
            best = None
            for relax in (clearance, 4, 0):
                cands = []
                for dy in range(-5, 6):
                    for dx in range(-3, 4):
                        toward = (dy > 0) if above else (dy < 0)
                        cost = abs(dy) + 1.6 * abs(dx) + (0.6 * abs(dy) if toward else 0)
                        cands.append((cost, dx, dy))
                cands.sort()
                for cost, dx, dy in cands:
                    pts = {(ix + dx + cx, iy + dy + cy_) for cx, cy_ in cells}
                    if any(not (0 <= p[1] < nrows) for p in pts):
                        continue
                    if _touches(pts, occupied, relax):
                        continue
                    best = pts
                    break
                if best:
                    if relax != clearance:
                        self.warnings.append(f"{code}: dots placed with {relax}-neighbour clearance")
                    break
            if best is None:
                self.warnings.append(f"{code}: no room for its dots")
                best = {(ix + cx, min(nrows - 1, max(0, iy + cy_))) for cx, cy_ in cells}
            placed |= best
        return placed


def _pieces(rows):
    """8-connected pieces of a grid, as lists of (x, y)."""
    seen = set()
    out = []
    for y0, row in enumerate(rows):
        for x0, v in enumerate(row):
            if not v or (x0, y0) in seen:
                continue
            stack = [(x0, y0)]
            seen.add((x0, y0))
            piece = []
            while stack:
                x, y = stack.pop()
                piece.append((x, y))
                for dx in (-1, 0, 1):
                    for dy in (-1, 0, 1):
                        nx, ny = x + dx, y + dy
                        if 0 <= ny < len(rows) and 0 <= nx < len(rows[0]) and rows[ny][nx] \
                                and (nx, ny) not in seen:
                            seen.add((nx, ny))
                            stack.append((nx, ny))
            out.append(piece)
    return out


def _thin(rows, protect_row=None):
    """Zhang-Suen thinning: strokes become one LED wide, keeping their ends and connections.
    Pixels on protect_row (the joining stroke) stay."""
    h, w = len(rows), len(rows[0])
    g = [[0] * (w + 2) for _ in range(h + 2)]
    for y in range(h):
        for x in range(w):
            g[y + 1][x + 1] = rows[y][x]
    changed = True
    while changed:
        changed = False
        for step in (0, 1):
            remove = []
            for y in range(1, h + 1):
                for x in range(1, w + 1):
                    if not g[y][x] or y - 1 == protect_row:
                        continue
                    p = [g[y - 1][x], g[y - 1][x + 1], g[y][x + 1], g[y + 1][x + 1],
                         g[y + 1][x], g[y + 1][x - 1], g[y][x - 1], g[y - 1][x - 1]]
                    b = sum(p)
                    if b < 2 or b > 6:
                        continue
                    a = sum(1 for i in range(8) if p[i] == 0 and p[(i + 1) % 8] == 1)
                    if a != 1:
                        continue
                    if step == 0 and (p[0] * p[2] * p[4] or p[2] * p[4] * p[6]):
                        continue
                    if step == 1 and (p[0] * p[2] * p[6] or p[0] * p[4] * p[6]):
                        continue
                    remove.append((y, x))
            for y, x in remove:
                g[y][x] = 0
            changed = changed or bool(remove)
    return [[g[y + 1][x + 1] for x in range(w)] for y in range(h)]


def _resize_region(img, size, box):
    """Box-filtered resize of a region that may reach outside the image (outside is dark)."""
    x0, y0, x1, y1 = box
    pl = max(0, int(math.ceil(-x0)) + 1)
    pt = max(0, int(math.ceil(-y0)) + 1)
    pr = max(0, int(math.ceil(x1 - img.width)) + 1)
    pb = max(0, int(math.ceil(y1 - img.height)) + 1)
    if pl or pt or pr or pb:
        big = Image.new("L", (img.width + pl + pr, img.height + pt + pb), 0)
        big.paste(img, (pl, pt))
        img = big
    return img.resize(size, Image.BOX, box=(x0 + pl, y0 + pt, x1 + pl, y1 + pt))


def _touches(pts, occupied, relax):
    if relax == 0:
        return bool(pts & occupied)
    if relax == 4:
        nb = [(0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)]
    else:
        nb = [(a, b) for a in (-1, 0, 1) for b in (-1, 0, 1)]
    return any((x + a, y + b) in occupied for x, y in pts for a, b in nb)


def _group_dots(dots, d):
    groups = []
    for p in dots:
        for g in groups:
            if any(abs(p[0] - q[0]) < 2.6 * max(1, d) and abs(p[1] - q[1]) < 2.6 * max(1, d)
                   for q in g):
                g.append(p)
                break
        else:
            groups.append([p])
    # Merge groups that became neighbours through later dots.
    merged = True
    while merged:
        merged = False
        for i in range(len(groups)):
            for j in range(i + 1, len(groups)):
                if any(abs(p[0] - q[0]) < 2.6 * max(1, d) and abs(p[1] - q[1]) < 2.6 * max(1, d)
                       for p in groups[i] for q in groups[j]):
                    groups[i] += groups.pop(j)
                    merged = True
                    break
            if merged:
                break
    return groups


def _dot_pattern(grp, d):
    """Cells of a group of dots (relative), and the ideal top-left corner in LED units."""
    sq = [(a, b) for a in range(d) for b in range(d)]
    n = len(grp)
    mx = sum(p[0] for p in grp) / n
    my = sum(p[1] for p in grp) / n
    if n == 1:
        cells = sq
    elif n == 2:
        dx = abs(grp[0][0] - grp[1][0])
        dy = abs(grp[0][1] - grp[1][1])
        if dx >= dy:
            cells = sq + [(a + d + 1, b) for a, b in sq]
        else:
            cells = sq + [(a, b + d + 1) for a, b in sq]
    elif n == 3:
        ys = sorted(p[1] for p in grp)
        spread_y = ys[2] - ys[0]
        spread_x = max(p[0] for p in grp) - min(p[0] for p in grp)
        if spread_y < 0.35 * spread_x:
            cells = [(a + k * (d + 1), b) for k in range(3) for a, b in sq]
        else:
            apex_up = (ys[1] - ys[0]) > (ys[2] - ys[1])
            gap = 1 if d == 1 else 2
            base = sq + [(a + d + gap, b) for a, b in sq]
            apex = [(a + (d + gap) // 2 + (0 if d == 1 else 0), b) for a, b in sq]
            if d == 2:
                apex = [(a + 2, b) for a, b in sq]
            if apex_up:
                cells = apex + [(a, b + d) for a, b in base]
            else:
                cells = base + [(a, b + d) for a, b in apex]
    else:
        cells = []
        for p in grp:
            cells += [(int(round(p[0] - mx)) + a, int(round(p[1] - my)) + b) for a, b in sq]
        mnx = min(c[0] for c in cells)
        mny = min(c[1] for c in cells)
        cells = [(a - mnx, b - mny) for a, b in cells]
    w = max(c[0] for c in cells) + 1
    h = max(c[1] for c in cells) + 1
    return cells, (mx - w / 2.0, my - h / 2.0)


def _crop(rows, code):
    w = len(rows[0])
    cols = [x for x in range(w) if any(r[x] for r in rows)]
    if not cols:
        raise RenderError(f"code {code}: nothing drawn")
    return [r[cols[0]:cols[-1] + 1] for r in rows]
