"""Animation motifs drawn from geometry: coin, hourglass, sun, crescent, windmill, snow, rain,
flame."""

import math

import pix
from common import R, G, Y, RD, GD, YD, SWAP_RG, Variant, motif, polar, blank, Lcg

# A dollar sign 5 x 9 and a rial-like diamond mark, drawn by hand.
DOLLAR = pix.from_text([
    "..#..",
    ".####",
    "#.#..",
    "#.#..",
    ".###.",
    "..#.#",
    "..#.#",
    "####.",
    "..#..",
])


# Coin -----------------------------------------------------------------------------------------

def coin_spin(mono):
    frames = []
    for k in range(8):
        g = blank(15)
        c = abs(math.cos(math.pi * k / 8))
        rx = max(0.7, 6.9 * c)
        g.shape(pix.ellipse(7.5, 8.0, rx, 7.6), Y)
        if rx > 2.2:
            g.shape(pix.ellipse(7.5, 8.0, rx - 1.2, 6.4), G if k < 4 or True else Y)
            if rx > 5:
                g.blit(DOLLAR.map_inks({1: RD}), 5, 4)
        else:
            g.shape(pix.ellipse(7.5, 8.0, rx, 7.6), R)
        frames.append(g)
    return frames


def coins_drop(mono):
    frames = []
    for k in range(10):
        g = blank(15)
        stack = min(k, 5)
        for i in range(stack):
            y = 14 - i * 2
            g.rect(2, y, 12, y, Y)
            g.rect(3, y + 1, 11, y + 1, G if i % 2 else R)
        if k < 5:
            # the next coin falls edge-on, turning
            y = 1 + k * 1
            fy = k * 2 - 1
            if fy < 13 - stack * 2:
                g.shape(pix.ellipse(7.5, fy + 1.5, 5.5 if k % 2 else 2.0, 1.6 if k % 2 else 2.6), Y)
        elif k >= 8:
            g.set(1 + (k - 8) * 12, 4, Y)
            g.set(7, 3 - (k - 8), Y)
        frames.append(g)
    return frames


def coin_glint(mono):
    frames = []
    for k in range(8):
        g = blank(17)
        g.shape(pix.disc(8.5, 8.0, 7.8), Y)
        g.shape(pix.ring(8.5, 8.0, 5.6, 6.5), RD)
        g.blit(DOLLAR.map_inks({1: RD}), 6, 4)
        # a glint running across the face
        d = -10 + k * 4
        for y in range(16):
            for x in range(17):
                if abs((x - 8.5) + (y - 8.0) - d) < 1.2 and g.cells[y][x]:
                    g.cells[y][x] = G if not mono else 0
        if k in (5, 6):
            for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                g.set(14 + dx, 2 + dy, R)
        frames.append(g)
    return frames


@motif("coin", "a coin")
def _coin():
    return [
        Variant("coin", "coin-spin", "gold coin with a dollar sign spinning on its edge (15 columns)", coin_spin),
        Variant("coin", "coins-stack", "coins dropping one by one onto a growing stack", coins_drop),
        Variant("coin", "coin-glint", "a large coin with a glint sweeping over it and a sparkle (17 columns)", coin_glint),
    ]


# Hourglass ------------------------------------------------------------------------------------

def _hourglass(g, x0, fill_top, fill_bottom, stream, glass=G, sand=R, frame_ink=Y, w=11):
    """An hourglass w columns wide at x0: frame bars at rows 0 and 15, bulbs between."""
    mid = x0 + w / 2.0
    g.rect(x0, 0, x0 + w - 1, 0, frame_ink)
    g.rect(x0, 15, x0 + w - 1, 15, frame_ink)
    half = (w - 3) / 2.0

    def width_at(y):  # half-width of the inside at row y (1..14)
        t = abs(y + 0.5 - 8.0) / 7.0
        return max(0.5, half * (t ** 0.7))
    for y in range(1, 15):
        hw = width_at(y)
        g.set(int(mid - hw - 1), y, glass)
        g.set(int(mid + hw), y, glass)
    # sand: the top bulb keeps its lowest `fill_top` rows, the bottom one its `fill_bottom` rows
    for y in range(8 - fill_top, 8):
        hw = width_at(y)
        for x in range(int(mid - hw), int(mid + hw)):
            g.set(x, y, sand)
    for y in range(15 - fill_bottom, 15):
        hw = width_at(y)
        for x in range(int(mid - hw), int(mid + hw)):
            g.set(x, y, sand)
    if stream:
        for y in range(8, 15 - fill_bottom):
            if (y + stream) % 2:
                g.set(int(mid), y, sand)


def hourglass(mono):
    frames = []
    for k in range(8):
        g = blank(16)
        _hourglass(g, 2, 6 - (k * 6) // 7, (k * 6) // 7, k + 1 if k < 7 else 0, w=12)
        frames.append(g)
    # it turns over: lying on its side, then upright again with the sand on top
    g = blank(16)
    side = blank(16)
    _hourglass(side, 2, 0, 6, 0, w=12)
    frames.append(side.rotated90())
    return frames


def hourglass_small(mono):
    frames = []
    for k in range(6):
        g = blank(9)
        _hourglass(g, 0, 5 - k, k, k + 1 if k < 5 else 0, glass=Y, sand=G, frame_ink=R, w=9)
        frames.append(g)
    return frames


def hourglass_stand(mono):
    frames = []
    for k in range(8):
        g = blank(15)
        _hourglass(g, 2, 6 - (k * 6) // 7, (k * 6) // 7, k + 1 if k < 7 else 0, glass=Y, sand=R,
                   frame_ink=G, w=11)
        g.rect(0, 0, 14, 0, G)
        g.rect(0, 15, 14, 15, G)
        for y in range(1, 15):
            g.set(0, y, G)
            g.set(14, y, G)
        frames.append(g)
    return frames


@motif("hourglass", "an hourglass running")
def _hourglass_motif():
    return [
        Variant("hourglass", "hourglass", "sand running down in 8 steps, then the glass turns over (16 columns)", hourglass),
        Variant("hourglass", "hourglass-small", "a narrow amber glass with green sand and red caps (9 columns)", hourglass_small),
        Variant("hourglass", "hourglass-stand", "an hourglass in a green stand with posts (15 columns)", hourglass_stand),
    ]


# Sun ------------------------------------------------------------------------------------------

def _rays(g, cx, cy, r0, r1_long, r1_short, n, rot, ink_long, ink_short, width=1.3):
    for i in range(n):
        r1 = r1_long if i % 2 == 0 else r1_short
        x0, y0 = polar(cx, cy, r0, rot + i * 360.0 / n)
        x1, y1 = polar(cx, cy, r1, rot + i * 360.0 / n)
        g.shape(pix.segment(x0, y0, x1, y1, width), ink_long if i % 2 == 0 else ink_short, threshold=0.4)


def sun_rays(mono):
    frames = []
    for k in range(4):
        g = blank(17)
        _rays(g, 8.5, 8.0, 5.3, 8.4, 7.4, 12, k * 7.5, R, R)
        g.shape(pix.disc(8.5, 8.0, 4.3), Y)
        frames.append(g)
    return frames


def sun_face(mono):
    frames = []
    for k in range(4):
        g = blank(19)
        long_ = 9.2 if k % 2 == 0 else 8.2
        _rays(g, 9.5, 8.0, 6.6, long_, long_ - 1.4, 16, 0, R, Y)
        g.shape(pix.disc(9.5, 8.0, 5.6), Y)
        g.set(7, 6, RD)
        g.set(11, 6, RD)
        if k == 3:
            g.set(7, 6, 3)  # a wink
            g.rect(6, 6, 8, 6, 3)
            g.set(7, 6, RD)
            g.set(6, 6, Y)
            g.set(8, 6, Y)
            g.rect(6, 6, 8, 6, RD)
            g.set(7, 6, Y) if False else None
        g.shape(pix.arc(9.5, 8.2, 2.2, 3.2, 25, 155), RD, threshold=0.45)
        frames.append(g)
    return frames


def sunrise(mono):
    frames = []
    for k in range(8):
        g = blank(33)
        cy = 17.5 - k * 1.4
        rays = k >= 3
        s = blank(33)
        if rays:
            _rays(s, 16.5, cy, 6.0, 8.8 + (k % 2), 7.6, 12, 0, R, R)
        s.shape(pix.disc(16.5, cy, 4.9), Y)
        for y in range(13):
            g.cells[y] = s.cells[y][:]
        for x in range(33):
            g.set(x, 13, G)
            if x % 3 != k % 3:
                g.set(x, 15, G)
        frames.append(g)
    return frames


@motif("sun", "the sun")
def _sun():
    return [
        Variant("sun", "sun-rays", "amber sun with twelve red rays turning (17 columns)", sun_rays),
        Variant("sun", "sun-face", "a smiling sun whose rays pulse in red and amber (19 columns)", sun_face, mono=False),
        Variant("sun", "sunrise", "the sun rising over a green horizon (33 columns)", sunrise),
    ]


# Crescent -------------------------------------------------------------------------------------

def _crescent(g, cx, cy, r, offset, ink):
    g.shape(pix.subtract(pix.disc(cx, cy, r), pix.disc(cx + offset, cy - offset * 0.35, r * 0.86)), ink)


def crescent_stars(mono):
    frames = []
    stars = [(15, 3, R, 0), (20, 9, G, 2), (13, 12, Y, 4), (21, 2, Y, 1)]
    for k in range(6):
        g = blank(24)
        _crescent(g, 7.0, 8.0, 7.4, 4.0, Y)
        for x, y, ink, ph in stars:
            s = (0, 1, 2, 3, 2, 1)[(k + ph) % 6]
            if s:
                g.set(x, y, ink)
            if s >= 2:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    g.set(x + dx, y + dy, ink)
            if s >= 3:
                for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
                    g.set(x + dx, y + dy, ink)
        frames.append(g)
    return frames


def moon_phases(mono):
    frames = []
    for k in range(8):
        g = blank(17)
        phase = k / 8.0  # 0 new, 0.5 full
        cx, cy, r = 8.5, 8.0, 7.4
        # lit part: the terminator is an ellipse of half-width |cos| r
        c = math.cos(2 * math.pi * phase)

        def lit(x, y, c=c, phase=phase):
            u, v = (x - cx) / r, (y - cy) / r
            if u * u + v * v > 1:
                return False
            edge = math.sqrt(max(0.0, 1 - v * v))
            t = c * edge
            return u > t if phase < 0.5 else u < -t
        g.shape(pix.ring(cx, cy, 6.6, 7.6), G)
        g.shape(lit, Y)
        frames.append(g)
    return frames


def crescent_star(mono):
    frames = []
    for k in range(4):
        g = blank(17)
        dy = (0, 1, 0, -1)[k] * 0.5
        _crescent(g, 7.5, 8.0 + dy, 7.5, 3.6, G)
        pts = pix.star_points(12.0, 7.5 + dy, 3.6 if k % 2 == 0 else 3.0, 1.5, 5, -90)
        g.shape(pix.polygon(pts), R if k % 2 == 0 else Y)
        frames.append(g)
    return frames


@motif("crescent", "the crescent moon")
def _crescent_motif():
    return [
        Variant("crescent", "crescent-stars", "amber crescent beside four stars twinkling in turn (24 columns)", crescent_stars),
        Variant("crescent", "moon-phases", "the moon growing from new to full and back in 8 steps (17 columns)", moon_phases),
        Variant("crescent", "crescent-star", "green crescent holding a blinking star, rocking gently", crescent_star),
    ]


# Windmill, fan, pinwheel ----------------------------------------------------------------------

def windmill(mono):
    frames = []
    for k in range(6):
        g = blank(17)
        g.shape(pix.polygon([(6.0, 7), (11.0, 7), (12.5, 16), (4.5, 16)]), G)
        g.rect(7, 12, 9, 15, 0)
        g.rect(8, 9, 8, 10, 0)
        hub = (8.5, 6.5)
        for i in range(4):
            a = k * 15 + i * 90 + 10
            px, py = math.sin(math.radians(a + 90)), -math.cos(math.radians(a + 90))
            p0 = polar(*hub, 2.2, a)
            p1 = polar(*hub, 7.9, a)
            sail = [p0, p1, (p1[0] + 2.6 * px, p1[1] + 2.6 * py), (p0[0] + 2.6 * px, p0[1] + 2.6 * py)]
            g.shape(pix.polygon(sail), R, threshold=0.5)
            g.shape(pix.segment(*hub, *polar(*hub, 7.9, a), 1.0), Y, threshold=0.4)
        g.shape(pix.disc(*hub, 1.0), Y)
        frames.append(g)
    return frames


def fan(mono):
    frames = []
    for k in range(6):
        g = blank(15)
        g.shape(pix.ring(7.5, 6.5, 5.6, 6.6), G)
        for i in range(3):
            a = k * 20 + i * 120
            pts = [polar(7.5, 6.5, 1.0, a - 40), polar(7.5, 6.5, 5.0, a - 15), polar(7.5, 6.5, 5.0, a + 20),
                   polar(7.5, 6.5, 1.0, a + 40)]
            g.shape(pix.polygon(pts), R, threshold=0.45)
        g.shape(pix.disc(7.5, 6.5, 1.2), Y)
        g.rect(7, 13, 8, 14, Y)
        g.rect(4, 15, 11, 15, Y)
        frames.append(g)
    return frames


def pinwheel(mono):
    frames = []
    for k in range(8):
        g = blank(15)
        hub = (7.5, 7.0)
        g.rect(7, 8, 7, 15, Y)
        for i in range(4):
            a = k * 22.5 + i * 90
            # a vane: from the hub out along one spoke, then curling back to the hub
            pts = [hub, polar(*hub, 7.3, a), polar(*hub, 5.2, a + 38), polar(*hub, 1.4, a + 70)]
            ink = (R, G, Y, G)[i] if not mono else R
            vane = blank(15)
            vane.shape(pix.polygon(pts), ink, threshold=0.45)
            if mono and i % 2:
                vane = vane.outline(R)
            g.blit(vane, 0, 0)
        g.set(7, 7, Y if not mono else 0)
        frames.append(g)
    return frames


@motif("windmill", "something turning in the wind")
def _windmill():
    return [
        Variant("windmill", "windmill", "a green windmill with four red sails turning (17 columns)", windmill),
        Variant("windmill", "fan", "a desk fan in a green guard, three red blades turning (15 columns)", fan),
        Variant("windmill", "pinwheel", "a paper pinwheel on a stick, four coloured vanes turning; one plane: vanes solid and hollow", pinwheel),
    ]


# Snow -----------------------------------------------------------------------------------------

def _flake(g, x, y, size, ink):
    if size == 0:
        g.set(x, y, ink)
    elif size == 1:
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            g.set(x + dx, y + dy, ink)
    else:
        for d in (1, 2):
            for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d)):
                g.set(x + dx, y + dy, ink)
        for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            g.set(x + dx, y + dy, ink)


def snow_fall(mono):
    rnd = Lcg(5)
    flakes = [(rnd.below(32), rnd.below(16), rnd.below(3), (G, Y, Y, R)[rnd.below(4)]) for _ in range(11)]
    frames = []
    for k in range(8):
        g = blank(32)
        for x, y, size, ink in flakes:
            yy = (y + 2 * k) % 16
            xx = (x + (1 if (k + x) % 4 < 2 else 0)) % 32
            _flake(g, xx, yy, size, ink)
            if yy >= 14:
                _flake(g, xx, yy - 16, size, ink)
        frames.append(g)
    return frames


def snowflake(mono):
    frames = []
    for k in range(6):
        g = blank(17)
        c = (8.5, 8.0)
        for i in range(6):
            a = k * 10 + i * 60
            x1, y1 = polar(*c, 7.6, a)
            g.shape(pix.segment(*c, x1, y1, 1.15), Y, threshold=0.45)
            for d, l in ((4.6, 2.4),):
                bx, by = polar(*c, d, a)
                for s in (-45, 45):
                    ex, ey = polar(bx, by, l, a + s)
                    g.shape(pix.segment(bx, by, ex, ey, 1.0), G, threshold=0.45, only_dark=True)
        g.shape(pix.disc(*c, 1.4), R)
        frames.append(g)
    return frames


def snowman(mono):
    frames = []
    rnd = Lcg(9)
    flakes = [(rnd.below(22), rnd.below(16)) for _ in range(7)]
    for k in range(4):
        g = blank(22)
        for x, y in flakes:
            g.set(x, (y + 2 * k) % 16, G if not mono else R)
        body = blank(22)
        body.shape(pix.disc(11.0, 11.8, 4.3), Y)
        body.shape(pix.disc(11.0, 5.6, 2.9), Y)
        for y in range(16):
            for x in range(22):
                if body.cells[y][x]:
                    g.cells[y][x] = Y
        g.rect(8, 2, 13, 2, R)  # hat brim
        g.rect(9, 0, 12, 1, R)
        g.set(10, 5, RD)
        g.set(12, 5, RD)
        g.set(11, 6, RD)  # nose
        g.set(11, 10, RD)
        g.set(11, 12, RD)
        # arms, waving
        g.line(7, 9, 4, 7 - (k % 2), R)
        g.line(15, 9, 18, 7 + (k % 2), R)
        frames.append(g)
    return frames


@motif("snow", "snow")
def _snow():
    return [
        Variant("snow", "snowfall", "flakes of three sizes drifting down (32 columns)", snow_fall),
        Variant("snow", "snowflake", "a six-armed amber snowflake with green branches turning (17 columns)", snowflake),
        Variant("snow", "snowman", "a snowman with a red hat waving in the falling snow (22 columns)", snowman),
    ]


# Rain -----------------------------------------------------------------------------------------

def _cloud(g, x0, y0, ink, scale=1.0, hollow=False):
    s = scale
    shape = pix.unite(pix.disc(x0 + 5 * s, y0 + 5 * s, 3.2 * s), pix.disc(x0 + 10 * s, y0 + 3.6 * s, 4.0 * s),
                      pix.disc(x0 + 15 * s, y0 + 5.2 * s, 3.0 * s),
                      pix.round_box(x0 + 2 * s, y0 + 4 * s, x0 + 18.5 * s, y0 + 8.3 * s, 2.2 * s))
    if hollow:
        c = blank(g.w)
        c.shape(shape, ink)
        g.shape(shape, 0)
        g.blit(c.outline(ink), 0, 0)
    else:
        g.shape(shape, ink)


def rain_cloud(mono):
    frames = []
    drops = [(4, 0), (8, 2), (12, 1), (16, 3), (6, 3), (14, 0), (10, 2), (18, 1)]
    for k in range(4):
        g = blank(21)
        for i, (x, ph) in enumerate(drops):
            y = 9 + ((ph + k) % 4) * 2 - (i % 2)
            g.set(x, y, G)
            g.set(x, y + 1, G)
        _cloud(g, 0, -0.5, Y)
        frames.append(g)
    return frames


def umbrella(mono):
    frames = []
    for k in range(4):
        g = blank(21)
        for i, x in enumerate(range(0, 21, 3)):
            for j in range(4):
                y = (j * 5 + 2 * k + i * 2) % 16
                g.set(x, y, G)
                g.set(x, y + 1, G)
        canopy = blank(21)
        canopy.shape(pix.intersect(pix.disc(10.5, 8.0, 7.5), pix.box(0, 0, 21, 7.6)), R)
        for y in range(16):
            for x in range(21):
                if canopy.cells[y][x]:
                    g.cells[y][x] = R
        # the space under the canopy stays dry
        for y in range(8, 16):
            for x in range(4, 17):
                if g.cells[y][x] == G:
                    g.cells[y][x] = 0
        for x in (5, 10, 15):
            g.set(x, 7, RD)
        g.rect(10, 0, 10, 0, Y)
        g.rect(10, 8, 10, 14, Y)
        g.set(9, 15, Y)
        g.set(8, 14, Y)
        frames.append(g)
    return frames


BOLT = pix.from_text([
    "...3333",
    "..3333.",
    "..333..",
    ".333...",
    ".33333.",
    "...333.",
    "..333..",
    "..33...",
    ".33....",
    ".3.....",
])


def thunderstorm(mono):
    frames = []
    for k in range(6):
        g = blank(21)
        for i, x in enumerate(range(2, 20, 3)):
            y = 9 + ((i + k) % 3) * 2
            g.set(x - (y - 9) // 3, y, R)
            g.set(x - (y - 9) // 3, y + 1, R)
        _cloud(g, 0, -0.5, G, hollow=mono)
        if k in (1, 2, 4):
            g.blit(BOLT, 7 + (k == 4) * 4, 6)
        frames.append(g)
    return frames


@motif("rain", "rain")
def _rain():
    return [
        Variant("rain", "rain-cloud", "an amber cloud with green drops falling (21 columns)", rain_cloud),
        Variant("rain", "umbrella", "a red umbrella keeping off the falling rain", umbrella),
        Variant("rain", "thunderstorm", "a green storm cloud, slanting red rain and an amber bolt flashing", thunderstorm),
    ]


# Flame ----------------------------------------------------------------------------------------

def _flame_shape(cx, base, height, width, sway, seed, k):
    """A tongue of flame standing on row `base`: round at the foot, pointed and swaying at the
    tip, its edges rippling differently in every frame."""
    rnd = Lcg(seed * 31 + k)
    wob = [rnd.uniform(-1, 1) for _ in range(4)]

    def p(x, y):
        t = (base - y) / height  # 0 at the base, 1 at the tip
        if t < 0 or t > 1:
            return False
        centre = cx + sway * t * t + wob[0] * 0.5 * t
        half = width * 0.5 * math.sqrt(min(1.0, (t + 0.04) * 3.2)) * (1 - t) ** 1.1
        half *= 1 + 0.22 * math.sin(9 * t + 6 * wob[1]) * t
        return abs(x - centre) <= half
    return p


def flame(mono):
    frames = []
    sways = [0, 1.5, 0.5, -1.2, -0.4, 1.0]
    for k in range(6):
        g = blank(13)
        h = 15.5 + (k % 3) * 0.4
        g.shape(_flame_shape(6.5, 16, h, 11, sways[k], 1, k), R)
        g.shape(_flame_shape(6.5 + sways[k] * 0.2, 16, h * 0.62, 6, sways[k] * 0.6, 2, k), Y)
        if mono:
            inner = blank(13)
            inner.shape(_flame_shape(6.5 + sways[k] * 0.2, 16, h * 0.5, 4, sways[k] * 0.6, 2, k), R)
            for y in range(16):
                for x in range(13):
                    if inner.cells[y][x] and y < 14:
                        g.cells[y][x] = 0
        frames.append(g)
    return frames


def candle(mono):
    frames = []
    sways = [0, 0.8, 0.3, -0.7, -0.3, 0.5]
    for k in range(6):
        g = blank(11)
        g.rect(3, 8, 7, 15, G)
        g.set(3, 8, 0)
        g.set(4, 9, YD)
        g.rect(4, 10, 4, 13, YD)
        g.set(5, 7, Y)
        fl = blank(11)
        fl.shape(_flame_shape(5.5, 7.2, 7.0, 4.2, sways[k], 4, k), R)
        fl.shape(_flame_shape(5.5, 7.2, 3.5, 2.0, sways[k] * 0.5, 5, k), Y)
        g.blit(fl, 0, 0)
        g.set(5, 7, Y)
        frames.append(g)
    return frames


def campfire(mono):
    frames = []
    for k in range(6):
        g = blank(25)
        for i, (cx, h, w) in enumerate(((8.5, 11, 7), (12.5, 14.5, 9), (16.5, 10, 7))):
            sway = ((k + i) % 3 - 1) * 1.3
            g.shape(_flame_shape(cx, 13.5, h - ((k + i) % 2), w, sway, 7 + i, k), R, only_dark=True)
            g.shape(_flame_shape(cx + sway * 0.2, 13.5, (h - 1) * 0.5, w * 0.45, sway * 0.5, 9 + i, k), Y)
        # logs crossed at the foot
        g.shape(pix.segment(4.0, 15.0, 20.5, 12.6, 1.5), G)
        g.shape(pix.segment(4.5, 12.6, 21.0, 15.0, 1.5), G)
        # sparks rising
        for i, x in enumerate((6, 13, 19)):
            y = 6 - ((k * 2 + i * 3) % 7)
            g.set(x + (k + i) % 2, y, Y)
        frames.append(g)
    return frames


@motif("flame", "a flame")
def _flame():
    return [
        Variant("flame", "flame", "a red flame with an amber heart flickering (13 columns)", flame),
        Variant("flame", "candle", "a green candle with a small flame swaying (11 columns)", candle),
        Variant("flame", "campfire", "a campfire of three flames on crossed green logs, sparks rising (25 columns)", campfire),
    ]
