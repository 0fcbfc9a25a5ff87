"""Animation motifs of everyday things: phone, envelope, bulb, smiley, gift, cup, music, bell."""

import math

import pix
from common import R, G, Y, RD, GD, YD, SWAP_RG, Variant, motif, polar, blank, Lcg, art


# Phone ----------------------------------------------------------------------------------------

def _arcs(g, cx, cy, count, a0, a1, ink, start=3.0, step=2.6):
    for j in range(count):
        r = start + j * step
        g.shape(pix.arc(cx, cy, r - 0.6, r + 0.6, a0, a1), ink, threshold=0.45)


def desk_phone(mono):
    frames = []
    base = art("desk-phone").map_inks({1: R, 2: G, 3: Y})
    for k in range(6):
        g = blank(25)
        ring = k % 2 == 0 and k < 4
        g.blit(base, 4 + (1 if ring else 0) * (1 if k % 4 == 0 else -1), 3 - (1 if ring else 0))
        if ring:
            _arcs(g, 3.0, 7.5, 2, 230, 310, Y, start=1.8, step=2.2)
            _arcs(g, 22.0, 7.5, 2, 50, 130, Y, start=1.8, step=2.2)
        frames.append(g)
    return frames


def mobile_buzz(mono):
    frames = []
    for k in range(6):
        g = blank(18)
        dx = (1, -1, 1, -1, 0, 0)[k]
        x0 = 5 + dx
        g.shape(pix.round_box(x0, 0, x0 + 9, 16, 1.6), G)
        g.rect(x0 + 1, 2, x0 + 7, 12, 0)
        # the screen: a call coming in
        g.rect(x0 + 3, 4, x0 + 5, 5, Y if k % 2 == 0 else R)
        g.rect(x0 + 2, 8, x0 + 2, 9, R)
        g.rect(x0 + 6, 8, x0 + 6, 9, G if not mono else R)
        g.rect(x0 + 3, 14, x0 + 5, 14, GD)
        if k < 4:
            for side in (-1, 1):
                x = 2 if side < 0 else 15
                g.line(x, 4 + (k % 2), x, 6 + (k % 2), Y)
                g.line(x + side * 2 - side, 9 - (k % 2), x + side * 2 - side, 11 - (k % 2), Y)
        frames.append(g)
    return frames


def handset_call(mono):
    frames = []
    hs = art("handset").map_inks({1: R})
    for k in range(5):
        g = blank(19)
        g.blit(hs, 0, 4)
        for j in range(min(k, 3)):
            r = 3.2 + j * 2.8
            g.shape(pix.arc(8.0, 8.5, r - 0.6, r + 0.6, 280, 350), (Y, G, G)[j] if k < 4 else Y, threshold=0.45)
        frames.append(g)
    return frames


@motif("phone", "a telephone ringing")
def _phone():
    return [
        Variant("phone", "phone-ring", "a desk telephone jumping on its green body while it rings (25 columns)", desk_phone),
        Variant("phone", "mobile-buzz", "a green mobile phone buzzing side to side, a call on its screen (18 columns)", mobile_buzz),
        Variant("phone", "handset-call", "a red handset sending out arcs of sound (19 columns)", handset_call),
    ]


# Envelope -------------------------------------------------------------------------------------

def _envelope(g, x0, y0, w, h, body, line, flap_open=0.0, flap_ink=None, mono=False):
    """An envelope w x h at (x0, y0); flap_open 0 closed .. 1 standing up above it. In one plane
    the paper stays dark and only its edges and folds are lit."""
    g.rect(x0, y0, x0 + w - 1, y0 + h - 1, 0 if mono else body)
    g.frame_rect(x0, y0, x0 + w - 1, y0 + h - 1, line)
    cx = x0 + (w - 1) / 2.0
    # the lower folds
    g.line(x0, y0 + h - 1, cx - 0.5, y0 + h / 2.0, line)
    g.line(x0 + w - 1, y0 + h - 1, cx + 0.5, y0 + h / 2.0, line)
    tip = y0 + (h * 0.62) * (1 - 2 * flap_open)
    g.line(x0, y0, cx - 0.5, tip, flap_ink or line)
    g.line(x0 + w - 1, y0, cx + 0.5, tip, flap_ink or line)


def envelope_open(mono):
    frames = []
    for k in range(8):
        g = blank(19)
        openness = min(1.0, k / 3.0)
        letter = max(0, k - 3)
        if letter:
            top = 7 - letter * 1.5
            g.rect(3, int(top), 15, 12, Y)
            for y in range(int(top) + 1, 9, 2):
                g.rect(5, y, 13, y, RD)
        e = blank(19)
        _envelope(e, 0, 6, 19, 10, R, Y, openness, mono=mono)
        for y in range(16):
            for x in range(19):
                if e.cells[y][x] and (y >= 9 or openness < 1 or e.cells[y][x] == Y):
                    g.cells[y][x] = e.cells[y][x]
        if openness >= 1:
            g.line(0, 6, 9, 6 - int(letter > 0) * 0, Y)
        frames.append(g)
    return frames


def envelope_wings(mono):
    frames = []
    for k in range(4):
        g = blank(26)
        dy = (0, -1, 0, 1)[k]
        # speed lines behind
        for i, y in enumerate((5, 9, 13)):
            l = 3 + ((k + i) % 3)
            g.rect(0, y + dy, l, y + dy, G if (i + k) % 2 else Y)
        e = blank(26)
        _envelope(e, 8, 5 + dy, 16, 10, Y, R, mono=mono)
        tip = ((-4, -5), (-2, -3), (0, 0), (-2, -3))[k]
        g.shape(pix.polygon([(13, 6.0 + dy), (18, 6.0 + dy), (13 + tip[0], 6 + tip[1] + dy - 1),
                             (9 + tip[0], 6 + tip[1] + dy)]), G, threshold=0.45)
        g.blit(e, 0, 0)
        frames.append(g)
    return frames


def envelope_new(mono):
    frames = []
    for k in range(6):
        g = blank(21)
        dx = (0, 1, 0, -1, 0, 0)[k]
        _envelope(g, 0 + dx + 1, 4, 17, 11, G, Y, mono=mono)
        if k % 2 == 0:
            g.shape(pix.disc(17.5, 4.0, 3.6), R)
            g.rect(17, 2, 17, 4, YD)
            g.set(17, 6, YD)
        frames.append(g)
    return frames


@motif("envelope", "a letter")
def _envelope_motif():
    return [
        Variant("envelope", "envelope-open", "a red envelope opening, an amber letter rising out of it (19 columns)", envelope_open),
        Variant("envelope", "envelope-wings", "an amber envelope flying on green wings, speed lines behind (26 columns)", envelope_wings),
        Variant("envelope", "envelope-new", "a green envelope with a blinking red badge, as new mail (21 columns)", envelope_new),
    ]


# Bulb -----------------------------------------------------------------------------------------

def _bulb(g, cx, glass, base, lit, fill=None):
    shape = pix.unite(pix.disc(cx, 5.6, 4.9), pix.polygon([(cx - 3.2, 8.5), (cx + 3.2, 8.5), (cx + 2.0, 12.0),
                                                            (cx - 2.0, 12.0)]))
    if lit:
        g.shape(shape, fill or glass)
    else:
        t = blank(g.w)
        t.shape(shape, glass)
        g.blit(t.outline(glass), 0, 0)
        # the filament
        g.line(cx - 1.5, 7, cx - 0.5, 5, glass)
        g.line(cx + 0.5, 5, cx + 1.5, 7, glass)
    for y in (12, 14):
        g.rect(int(cx - 2), y, int(cx + 1), y, base)
    g.rect(int(cx - 1), 13, int(cx), 13, base)
    g.rect(int(cx - 1), 15, int(cx), 15, base)


def bulb_glow(mono):
    frames = []
    for k in range(6):
        g = blank(21)
        lit = k in (2, 3, 4)
        if lit:
            n = 5
            for i in range(n):
                a = -90 + i * 45
                x0, y0 = polar(10.5, 5.6, 6.3, a)
                x1, y1 = polar(10.5, 5.6, 8.8 if k != 2 else 7.8, a)
                g.shape(pix.segment(x0, y0, x1, y1, 1.2), R, threshold=0.4)
        _bulb(g, 10.5, Y, G, lit)
        if lit:
            g.set(8, 3, RD if k == 3 else YD)
        frames.append(g)
    return frames


def bulb_rays(mono):
    frames = []
    for k in range(4):
        g = blank(21)
        for i in range(10):
            a = i * 36 + k * 9
            if 140 < (a % 360) < 220:
                continue
            x0, y0 = polar(10.5, 5.6, 6.0, a)
            x1, y1 = polar(10.5, 5.6, 9.5 if i % 2 == k % 2 else 8.0, a)
            g.shape(pix.segment(x0, y0, x1, y1, 1.1), Y if i % 2 else R, threshold=0.4)
        _bulb(g, 10.5, Y, G, True)
        g.set(8, 3, RD)
        g.set(9, 2, RD)
        frames.append(g)
    return frames


def desk_lamp(mono):
    frames = []
    for k in range(6):
        g = blank(22)
        g.rect(1, 15, 8, 15, G)
        g.line(4, 14, 8, 8, G)
        g.line(8, 8, 12, 4, G)
        g.shape(pix.polygon([(11.0, 1.6), (14.4, 0.4), (18.6, 6.4), (14.6, 8.0)]), R)
        if k % 3 != 2:
            for y in range(8, 16):
                span = (y - 8) * 0.55
                for x in range(int(16 - span), int(19 + span) + 1):
                    if (x + y + k) % 2 == 0 and x < 22:
                        g.set(x, y, Y)
        frames.append(g)
    return frames


@motif("bulb", "a light bulb")
def _bulb_motif():
    return [
        Variant("bulb", "bulb-glow", "a bulb off, then lit amber with red rays, then off again (21 columns)", bulb_glow),
        Variant("bulb", "bulb-rays", "a lit bulb whose red and amber rays pulse and turn", bulb_rays),
        Variant("bulb", "desk-lamp", "a green desk lamp with a red shade, its light flickering (22 columns)", desk_lamp),
    ]


# Smiley ---------------------------------------------------------------------------------------

def _face(g, cx, cy, r, skin, outline_only=False, line=None):
    if outline_only:
        g.shape(pix.ring(cx, cy, r - 1.1, r), line or skin)
    else:
        g.shape(pix.disc(cx, cy, r), skin)


def smiley_wink(mono):
    frames = []
    for k in range(6):
        g = blank(17)
        _face(g, 8.5, 8.0, 7.9, Y)
        wink = k in (3, 4)
        g.rect(5, 4, 6, 6, RD)
        if wink:
            g.rect(10, 5, 12, 5, RD)
            g.set(10, 4, RD)
        else:
            g.rect(10, 4, 11, 6, RD)
        g.shape(pix.arc(8.5, 8.4, 3.6, 4.8, 20, 160), RD, threshold=0.45)
        if k in (3, 4):
            g.set(3, 10, R if not mono else 0)
            g.set(14, 10, R if not mono else 0)
        frames.append(g)
    return frames


def smiley_laugh(mono):
    frames = []
    for k in range(4):
        g = blank(17)
        dy = (0, -1, 0, -1)[k]
        _face(g, 8.5, 8.0 + dy * 0.6, 7.9, Y)
        for x in (5, 11):
            g.set(x - 1, 6 + dy, RD)
            g.set(x, 5 + dy, RD)
            g.set(x + 1, 6 + dy, RD)
        open_ = 2.6 if k % 2 else 1.6
        g.shape(pix.intersect(pix.ellipse(8.5, 9.5 + dy, 4.6, open_ + 1.4), pix.box(0, 9.2 + dy, 17, 16)), RD)
        if k % 2 and not mono:
            g.rect(7, 11 + dy, 10, 11 + dy, G)
        frames.append(g)
    return frames


def smiley_look(mono):
    frames = []
    looks = [0, -2, -2, 0, 2, 2]
    for k, dx in enumerate(looks):
        g = blank(17)
        _face(g, 8.5, 8.0, 7.9, G, outline_only=True)
        for ex in (5.5, 11.5):
            g.shape(pix.ellipse(ex, 6.0, 1.8, 2.4), Y)
            px = int(ex + dx * 0.5)
            g.rect(px, 6, px, 7, RD)
        g.rect(6, 11, 11, 11, R)
        g.set(5, 10, R)
        g.set(12, 10, R)
        frames.append(g)
    return frames


@motif("smiley", "a smiling face")
def _smiley():
    return [
        Variant("smiley", "smiley-wink", "an amber smiley that winks and blushes (17 columns)", smiley_wink),
        Variant("smiley", "smiley-laugh", "a smiley laughing, eyes shut, mouth opening and bobbing", smiley_laugh),
        Variant("smiley", "smiley-look", "a face in green outline looking left and right, amber eyes, red smile", smiley_look),
    ]


# Gift -----------------------------------------------------------------------------------------

def _gift(g, x0, y0, w, h, box, ribbon, lid_lift=0, lid=None, bow=True):
    """A box w x h with its top at row y0; the lid (2 rows) lifted by lid_lift rows."""
    lid = lid or box
    cx = x0 + w // 2
    g.rect(x0 + 1, y0 + 2, x0 + w - 2, y0 + h - 1, box)
    g.rect(x0, y0 - lid_lift, x0 + w - 1, y0 + 1 - lid_lift, lid)
    g.rect(cx - 1, y0 + 2, cx, y0 + h - 1, ribbon)
    g.rect(cx - 1, y0 - lid_lift, cx, y0 + 1 - lid_lift, ribbon)
    if bow:
        # the bow stands above the box: always lit, in the ribbon's colour
        b = art("gift-bow").map_inks({1: ribbon - 3 if ribbon > 3 else ribbon})
        g.blit(b, cx - 5, y0 - lid_lift - 4)


def gift_open(mono):
    frames = []
    for k in range(8):
        g = blank(19)
        lift = (0, 0, 1, 3, 4, 4, 3, 0)[k]
        _gift(g, 3, 7, 13, 9, R, YD, lid_lift=lift, lid=G)
        if k in (3, 4, 5, 6):
            for i, (x, y) in enumerate(((5, 1), (9, -1), (13, 2), (2, 4), (16, 5))):
                yy = y + (k - 3)
                if 0 <= yy < 7 - lift + 2 and (i + k) % 2 == 0:
                    for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                        g.set(x + dx, yy + dy, Y)
                elif 0 <= yy:
                    g.set(x, yy, Y)
        frames.append(g)
    return frames


def gift_shake(mono):
    frames = []
    for k in range(6):
        g = blank(19)
        dx = (0, -1, 1, -1, 1, 0)[k]
        _gift(g, 3 + dx, 6, 13, 10, G, RD, lid=Y, lid_lift=0, bow=False)
        # the lid and its bow hop and tilt the other way
        lid = blank(19)
        _gift(lid, 3 - dx, 6, 13, 10, Y, RD, lid=Y, lid_lift=1 if dx else 0)
        for y in range(0, 8):
            for x in range(19):
                if y <= 7 - (1 if dx else 0):
                    g.cells[y][x] = lid.cells[y][x] if y < 8 - (1 if dx else 0) else g.cells[y][x]
        if k in (1, 2, 3, 4):
            side = 0 if k % 2 else 18
            g.rect(side, 7, side, 8, Y)
            g.rect(side, 11, side, 12, Y)
        frames.append(g)
    return frames


def gifts_pair(mono):
    frames = []
    for k in range(6):
        g = blank(27)
        _gift(g, 1, 5, 11, 11, R, GD, lid=R)
        _gift(g, 13, 8, 13, 8, Y, RD, lid=Y)
        for i, (x, y) in enumerate(((2, 2), (12, 1), (24, 3), (19, 0))):
            s = (0, 1, 2, 1, 0, 0)[(k + i * 2) % 6]
            if s:
                g.set(x, y, Y if i % 2 else G)
            if s == 2:
                for ddx, ddy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    g.set(x + ddx, y + ddy, Y if i % 2 else G)
        frames.append(g)
    return frames


@motif("gift", "a gift box")
def _gift_motif():
    return [
        Variant("gift", "gift-open", "a red box with an amber ribbon; the green lid pops up and sparkles fly out (19 columns)", gift_open),
        Variant("gift", "gift-shake", "a green box with a red ribbon shaking, as if something moves inside", gift_shake),
        Variant("gift", "gifts-pair", "two boxes, tall red and low amber, with sparkles twinkling over them (27 columns)", gifts_pair),
    ]


# Cup ------------------------------------------------------------------------------------------

def _steam(g, xs, k, ink, top=0, bottom=5):
    for i, x in enumerate(xs):
        for y in range(top, bottom + 1):
            if (y + k + i * 2) % 5 == 4:
                continue
            sway = round(math.sin((y + k * 1.0 + i * 2) * 1.1) * 1.0)
            g.set(x + sway, y, ink)


def coffee(mono):
    frames = []
    for k in range(5):
        g = blank(17)
        g.shape(pix.polygon([(1.5, 7), (12.5, 7), (11.5, 14.0), (2.5, 14.0)]), R)
        g.shape(pix.ring(12.6, 10.0, 1.3, 2.6), R)
        g.rect(2, 7, 12, 7, YD)
        g.rect(0, 15, 15, 15, G)
        _steam(g, (4, 7, 10), k, Y, top=0, bottom=5)
        frames.append(g)
    return frames


def tea_glass(mono):
    frames = []
    for k in range(5):
        g = blank(13)
        # the glass narrows at its waist; the tea fills it up to the rim less two rows
        glass = blank(13)
        glass.shape(pix.polygon([(2.2, 5), (10.8, 5), (9.0, 9.5), (10.5, 14.5), (2.5, 14.5), (4.0, 9.5)]), Y)
        tea = blank(13)
        tea.shape(pix.polygon([(2.9, 7), (10.1, 7), (8.4, 9.5), (9.8, 14.0), (3.2, 14.0), (4.6, 9.5)]), R)
        g.blit(glass.outline(Y), 0, 0)
        g.blit(tea, 0, 0)
        if mono:
            for y in range(16):
                for x in range(13):
                    if tea.cells[y][x] and (x + y) % 2 == 0 and y < 13:
                        g.cells[y][x] = 0
        g.rect(0, 15, 12, 15, G)
        _steam(g, (5, 8), k, G if not mono else R, top=0, bottom=3)
        frames.append(g)
    return frames


def mug_fill(mono):
    frames = []
    for k in range(8):
        g = blank(16)
        level = min(k, 6)
        # the mug: walls, bottom and a handle
        g.rect(2, 5, 2, 15, G)
        g.rect(11, 5, 11, 15, G)
        g.rect(2, 15, 11, 15, G)
        g.shape(pix.arc(11.5, 10.0, 1.8, 3.0, 270, 90), G, only_dark=True)
        for y in range(15 - level * 9 // 6, 15):
            g.rect(3, y, 10, y, R)
        if k < 6:
            g.rect(6, 0, 7, 14 - level * 9 // 6, Y)
        elif k == 6:
            g.rect(6, 0, 7, 1, Y)
        if k >= 6:
            g.rect(3, 6, 10, 6, YD)
        frames.append(g)
    return frames


@motif("cup", "a hot drink")
def _cup():
    return [
        Variant("cup", "coffee", "a red coffee cup on a green saucer, amber steam curling up (17 columns)", coffee),
        Variant("cup", "tea-glass", "a slim tea glass of red tea on a saucer, green steam (13 columns)", tea_glass),
        Variant("cup", "mug-fill", "a green mug filling with red from an amber stream (16 columns)", mug_fill),
    ]


# Music ----------------------------------------------------------------------------------------

def notes_bounce(mono):
    frames = []
    note = art("note")
    pair = art("note-pair")
    for k in range(4):
        g = blank(28)
        g.blit(note.map_inks({1: R}), 1, 3 + (k % 2) * 1)
        g.blit(pair.map_inks({1: G}), 9, 2 + ((k + 1) % 2) * 2)
        g.blit(note.map_inks({1: Y}), 21, 2 + ((k // 2) % 2) * 2)
        frames.append(g)
    return frames


def speaker(mono):
    frames = []
    note = art("note")
    for k in range(6):
        g = blank(24)
        g.rect(1, 5, 4, 10, G)
        g.shape(pix.polygon([(4.5, 5.2), (9.0, 1.0), (9.0, 15.0), (4.5, 10.8)]), G)
        for j in range(3):
            if j <= k % 4 and k % 4 < 3:
                r = 4.0 + j * 2.6
                g.shape(pix.arc(8.0, 8.0, r - 0.6, r + 0.6, 305, 55), (Y, R, Y)[j], threshold=0.45)
        if k >= 2:
            t = k - 2
            g.blit(note.map_inks({1: R}), 16 + t, 4 - t)
        frames.append(g)
    return frames


STAFF_NOTES = [(2, 9), (8, 7), (14, 5), (20, 8), (26, 4)]  # (x, row of the note head's top)


def staff(mono):
    frames = []
    period = 32
    for k in range(8):
        g = blank(32)
        for y in (3, 5, 7, 9, 11):
            for x in range(32):
                if not mono or x % 2 == 0:
                    g.set(x, y, G)
        for x0, top in STAFF_NOTES:
            x = (x0 - k * 4) % period
            for xx in (x, x + period):
                for dx in range(3):
                    g.set(xx + dx, top, R)
                    g.set(xx + dx, top + 1, R)
                g.rect(xx + 2, top - 5, xx + 2, top, Y)
        frames.append(g)
    return frames


@motif("music", "music playing")
def _music():
    return [
        Variant("music", "notes-bounce", "three notes, red, green and amber, bobbing to a beat (28 columns)", notes_bounce),
        Variant("music", "speaker", "a green loudspeaker sending out sound and a red note (24 columns)", speaker),
        Variant("music", "music-staff", "red notes with amber stems running along a green staff (32 columns)", staff),
    ]


# Bell -----------------------------------------------------------------------------------------

def _rotated(sprite, w, px, py, deg, x0, y0):
    """The sprite turned by deg degrees about its pixel (px, py), placed so that pixel lands on
    (x0, y0) of a w-column grid."""
    g = blank(w)
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    for y in range(16):
        for x in range(w):
            dx, dy = x + 0.5 - x0, y + 0.5 - y0
            sx, sy = dx * c + dy * s + px, -dx * s + dy * c + py
            v = sprite.get(int(math.floor(sx)), int(math.floor(sy))) if sx >= 0 and sy >= 0 else 0
            if v:
                g.cells[y][x] = v
    return g


def bell_ring(mono):
    frames = []
    bell = art("bell").map_inks({1: Y, 2: R})
    for k, a in enumerate((0, 14, 22, 14, 0, -14, -22, -14)):
        g = _rotated(bell, 18, 6.0, 0.5, a, 9.0, 1.5)
        g.rect(8, 0, 9, 0, G)
        frames.append(g)
    return frames


def bells_pair(mono):
    frames = []
    bell = art("bell").map_inks({1: Y, 2: R})
    bow = art("gift-bow").map_inks({1: R})
    # they swing apart widely and only a little towards each other, so they never merge
    for k, a in enumerate((0, 14, 22, 14, 0, -4, -8, -4)):
        g = blank(30)
        left = _rotated(bell, 30, 6.0, 0.5, 8 + a, 8.0, 3.0)
        right = _rotated(bell, 30, 6.0, 0.5, -8 - a, 22.0, 3.0)
        g.blit(left, 0, 0)
        g.blit(right, 0, 0)
        g.blit(bow, 11, 0)
        if mono:
            g.blit(bow, 11, 0)
        frames.append(g)
    return frames


def bell_alert(mono):
    frames = []
    bell = art("bell").map_inks({1: G, 2: Y})
    for k in range(6):
        g = blank(22)
        dx = (0, 1, -1, 1, -1, 0)[k]
        g.blit(bell, 5 + dx, 1)
        if 1 <= k <= 4:
            for side, x in ((-1, 2), (1, 19)):
                g.line(x, 4, x, 7, Y)
                g.line(x - side, 9, x - side, 11, Y) if False else g.line(x + side, 8, x + side, 11, Y)
        g.shape(pix.disc(15.5, 3.5, 3.2), 0)
        g.shape(pix.disc(15.5, 3.5, 2.6 if mono else 3.2), R)
        g.rect(15, 2, 15, 4, YD) if k % 2 == 0 else None
        frames.append(g)
    return frames


@motif("bell", "a bell ringing")
def _bell():
    return [
        Variant("bell", "bell-ring", "an amber bell swinging on its hook, the red clapper inside (18 columns)", bell_ring),
        Variant("bell", "bells-pair", "two bells tied with a red bow swinging against each other (30 columns)", bells_pair),
        Variant("bell", "bell-alert", "a green bell shaking with a red badge, as an alert (22 columns)", bell_alert),
    ]
