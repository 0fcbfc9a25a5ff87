"""Animation motifs of figures that move: walker, car, bird, fish, plane, butterfly. They are
drawn from simple jointed shapes (limbs as strokes, bodies as ellipses and polygons) posed
frame by frame, facing right; the mirrored variants face left."""

import math

import pix
from common import R, G, Y, RD, GD, YD, SWAP_RG, Variant, motif, polar, blank, Lcg


# Walker ---------------------------------------------------------------------------------------

def _limb(x, y, length, deg):
    """End of a limb hanging from (x, y) at `deg` from straight down, forward = +x."""
    a = math.radians(deg)
    return x + length * math.sin(a), y + length * math.cos(a)


def _figure(g, cx, pose, shirt, trousers, skin, lean=0.0, bob=0.0):
    """pose: (thigh a, knee a, thigh b, knee b, arm a, elbow a, arm b, elbow b) in degrees;
    leg and arm 'a' are the near ones, drawn last."""
    ta, ka, tb, kb, aa, ea, ab, eb = pose
    hip = (cx, 8.9 + bob)
    shoulder = (cx + lean * 4.0, 4.7 + bob)
    head = (cx + lean * 5.6, 2.0 + bob)

    def leg(t, k):
        knee = _limb(*hip, 3.6, t)
        foot = _limb(*knee, 3.5, t - k)
        g.shape(pix.polyline([hip, knee, foot], 1.5), trousers, threshold=0.4)
        g.shape(pix.segment(foot[0], foot[1] - 0.2, foot[0] + 1.2, foot[1] - 0.2, 1.1), trousers, threshold=0.4)

    def arm(s, e):
        elbow = _limb(*shoulder, 2.6, s)
        hand = _limb(*elbow, 2.4, s + e)
        g.shape(pix.polyline([shoulder, elbow, hand], 1.15), skin, threshold=0.4)

    leg(tb, kb)
    arm(ab, eb)
    g.shape(pix.polyline([(hip[0], hip[1] - 0.3), shoulder], 2.9), shirt, threshold=0.4)
    leg(ta, ka)
    arm(aa, ea)
    g.shape(pix.disc(head[0], head[1], 1.9), skin)


def _walk_pose(phase, stride=32, knee=40, arm=30, elbow=25):
    s = math.sin(phase)
    lift = lambda p: knee * max(0.0, math.sin(p - 0.9)) ** 1.2 + 4
    return (stride * s, lift(phase), -stride * s, lift(phase + math.pi),
            -arm * s, elbow, arm * s, elbow)


def walker(mono):
    frames = []
    for k in range(8):
        g = blank(12)
        ph = 2 * math.pi * k / 8
        _figure(g, 5.8, _walk_pose(ph), R, G, Y, bob=-0.5 * abs(math.cos(ph)) + 0.3)
        frames.append(g)
    return frames


def runner(mono):
    frames = []
    for k in range(8):
        g = blank(14)
        ph = 2 * math.pi * k / 8
        s = math.sin(ph)
        pose = (38 * s + 8, 70 * max(0.0, math.sin(ph - 1.2)) + 10, -38 * s + 8,
                70 * max(0.0, math.sin(ph + math.pi - 1.2)) + 10, -45 * s + 20, 80, 45 * s + 20, 80)
        _figure(g, 6.0, pose, G, R, Y, lean=0.35, bob=-0.8 * abs(math.cos(ph)) + 0.4)
        frames.append(g)
    return frames


@motif("walker", "a person walking")
def _walker():
    return [
        Variant("walker", "walker", "a walker in a red shirt and green trousers stepping right in 8 steps (12 columns)", walker),
        Variant("walker", "walker-left", "the walker mirrored, walking left, shirt and legs in swapped colours", walker,
                mirror=True, swap=SWAP_RG),
        Variant("walker", "runner", "a runner in green and red leaning forward, long strides, arms bent (14 columns)", runner),
    ]


# Car ------------------------------------------------------------------------------------------

def _wheel(g, cx, cy, r, rot, ink, spoke):
    g.shape(pix.disc(cx, cy, r), ink)
    for a in (rot, rot + 90):
        x0, y0 = polar(cx, cy, r - 0.3, a)
        x1, y1 = polar(cx, cy, r - 0.3, a + 180)
        g.shape(pix.segment(x0, y0, x1, y1, 0.7), spoke, threshold=0.5)
    g.shape(pix.disc(cx, cy, 0.7), ink)


def car(mono):
    frames = []
    for k in range(4):
        g = blank(30)
        body = pix.unite(pix.round_box(4, 7.2, 29.6, 13.2, 1.8),
                         pix.polygon([(9.5, 7.5), (13.0, 2.2), (22.0, 2.2), (26.0, 7.5)]))
        g.shape(body, R)
        g.shape(pix.polygon([(11.6, 7.0), (13.8, 3.5), (17.2, 3.5), (17.2, 7.0)]), 0)
        g.shape(pix.polygon([(18.4, 7.0), (18.4, 3.5), (21.4, 3.5), (24.2, 7.0)]), 0)
        g.rect(18, 9, 19, 9, YD)  # door handle
        g.rect(28, 8, 29, 9, Y)   # headlight
        g.rect(4, 8, 4, 9, RD if not mono else 0)
        _wheel(g, 9.5, 12.8, 2.9, k * 22.5, G, 0)
        _wheel(g, 24.0, 12.8, 2.9, k * 22.5, G, 0)
        # puffs of exhaust drifting back
        for i in range(3):
            t = (k + i * 4 / 3.0) % 4
            x = 2.5 - t * 0.8
            r = 0.6 + t * 0.3
            if t < 3.2:
                g.shape(pix.disc(x, 11.5 - t * 0.6, r), Y, only_dark=True)
        frames.append(g)
    return frames


def bus(mono):
    frames = []
    for k in range(4):
        g = blank(38)
        g.shape(pix.round_box(2, 1, 37.6, 13.0, 1.8), Y)
        for x in range(6, 28, 5):
            g.rect(x, 3, x + 3, 6, 0)
        g.rect(30, 3, 35, 6, 0)  # windscreen
        g.rect(30, 8, 31, 12, GD)  # the door
        g.rect(3, 9, 27, 9, RD)  # a stripe along the side
        g.rect(36, 10, 37, 11, RD)
        _wheel(g, 8.5, 13.2, 2.8, k * 22.5, G, 0)
        _wheel(g, 26.5, 13.2, 2.8, k * 22.5, G, 0)
        frames.append(g)
    return frames


@motif("car", "a car driving")
def _car():
    return [
        Variant("car", "car", "a red car driving right, wheels turning, exhaust puffs (30 columns)", car),
        Variant("car", "car-left", "the car mirrored, driving left, in green with amber wheels", car, mirror=True,
                swap={1: 2, 2: 3, 3: 1, 4: 5, 5: 6, 6: 4}),
        Variant("car", "bus", "an amber bus with a row of windows and a red stripe (38 columns)", bus),
    ]


# Bird -----------------------------------------------------------------------------------------

WINGS = [  # up, half up, down, half up
    [(5.5, 8.6), (10.5, 8.6), (7.0, 0.6), (3.6, 0.2)],
    [(5.5, 8.6), (10.5, 8.6), (5.0, 3.8), (1.8, 4.2)],
    [(5.5, 9.0), (10.5, 9.0), (5.6, 15.2), (3.0, 14.6)],
    [(5.5, 8.6), (10.5, 8.6), (5.0, 3.8), (1.8, 4.2)],
]


def _bird(g, ox, oy, k, body, wing, beak):
    def P(pts):
        return [(ox + x, oy + y) for x, y in pts]
    g.shape(pix.polygon(P([(4.0, 9.0), (0.2, 7.4), (0.2, 11.8), (4.0, 10.6)])), body)
    g.shape(pix.ellipse(ox + 8.2, oy + 9.8, 5.2, 2.6), body)
    g.shape(pix.disc(ox + 13.0, oy + 8.2, 2.2), body)
    g.shape(pix.polygon(P([(14.6, 7.6), (16.0, 8.6), (14.6, 9.4)])), beak)
    g.shape(pix.polygon(P(WINGS[k % 4])), wing, threshold=0.45)
    g.set(int(ox + 13.5), int(oy + 7.6), 0)  # the eye


def bird(mono):
    frames = []
    for k in range(4):
        g = blank(16)
        _bird(g, 0, (0.6, 0, -0.6, 0)[k], k, Y, R, R)
        frames.append(g)
    return frames


def _gull(g, x, y, k, ink):
    """A distant bird as a flapping 'M': the body at (x, y), the wings out to either side."""
    joint, tip = ((-2, -4), (-2, -1), (-1, 2), (-2, -1))[k % 4]
    for side in (-1, 1):
        g.line(x, y, x + side * 2, y + joint, ink)
        g.line(x + side * 2, y + joint, x + side * 5, y + tip, ink)


def flock(mono):
    frames = []
    for k in range(4):
        g = blank(40)
        for x, y, ph, ink in ((6, 6, 0, R), (17, 12, 1, G), (26, 5, 2, Y), (34, 12, 3, R)):
            _gull(g, x, y + (k + ph) % 2, k + ph, ink)
        frames.append(g)
    return frames


@motif("bird", "a bird flying")
def _bird_motif():
    return [
        Variant("bird", "bird", "an amber bird flapping red wings, flying right (16 columns)", bird),
        Variant("bird", "bird-left", "the bird mirrored, flying left, wings in green", bird, mirror=True,
                swap={1: 2, 2: 1, 3: 3, 4: 5, 5: 4, 6: 6}),
        Variant("bird", "birds-flock", "four distant birds in three colours flapping out of step (40 columns)", flock),
    ]


# Fish -----------------------------------------------------------------------------------------

def _fish(g, ox, oy, k, body, fin, stripe, scale=1.0, bubbles=True):
    s = scale
    wag = (0, 1.2, 0, -1.2)[k % 4] * s
    g.shape(pix.polygon([(ox + 6.0 * s, oy + 8.0 * s), (ox + 0.3 * s, oy + 3.2 * s + wag),
                         (ox + 1.8 * s, oy + 8.0 * s + wag * 0.5), (ox + 0.3 * s, oy + 12.8 * s + wag)]), fin)
    g.shape(pix.polygon([(ox + 9 * s, oy + 4.5 * s), (ox + 12 * s, oy + 1.2 * s), (ox + 15 * s, oy + 4.4 * s)]), fin)
    g.shape(pix.ellipse(ox + 12.5 * s, oy + 8.0 * s, 8.0 * s, 4.4 * s), body)
    for x in (9.5, 12.5):
        g.shape(pix.intersect(pix.box(ox + x * s, 0, ox + (x + 1.05) * s, 16),
                              pix.ellipse(ox + 12.5 * s, oy + 8.0 * s, 7.2 * s, 3.7 * s)), stripe)
    g.set(int(ox + 17.5 * s), int(oy + 6.6 * s), 0)
    g.shape(pix.polygon([(ox + 12 * s, oy + 9 * s), (ox + 14.5 * s, oy + 9.3 * s), (ox + 11.5 * s, oy + 11.2 * s)]),
            fin, threshold=0.45)


def fish(mono):
    frames = []
    for k in range(4):
        g = blank(26)
        _fish(g, 0, 0, k, R, G, YD)
        for i, (bx, base) in enumerate(((22.5, 0), (24.0, 2))):
            y = 7 - ((k + base) % 4) * 2
            if y >= 0:
                g.shape(pix.ring(bx, y + 0.5, 0.4, 1.3), G if not mono else R, threshold=0.45)
        frames.append(g)
    return frames


def fish_pair(mono):
    frames = []
    for k in range(6):
        g = blank(36)
        a = blank(36)
        _fish(a, 0, -0.2, k, R, Y, GD, scale=0.6)
        _fish(a, 18, 5.8, k + 2, G, Y, RD, scale=0.6)
        # sea weed swaying
        for x0, h in ((14, 12), (33, 9)):
            for y in range(16 - h, 16):
                sway = int(round(math.sin((y + k) * 0.9) * 0.8))
                g.set(x0 + sway, y, G if not mono else R)
        g.blit(a, 0, 0)
        frames.append(g)
    return frames


@motif("fish", "a fish swimming")
def _fish_motif():
    return [
        Variant("fish", "fish", "a striped red fish swimming right, tail beating, bubbles rising (26 columns)", fish),
        Variant("fish", "fish-left", "the fish mirrored, swimming left, green with red fins", fish, mirror=True, swap=SWAP_RG),
        Variant("fish", "fish-pair", "two small fish, red and green, swimming past swaying weed (36 columns)", fish_pair),
    ]


# Plane ----------------------------------------------------------------------------------------

def _plane(g, ox, oy, body, wing, window, scale=1.0, angle=0.0):
    s = scale

    def P(x, y):
        # rotate about the plane's middle (16, 8) and scale
        a = math.radians(angle)
        dx, dy = (x - 16) * s, (y - 8) * s
        return ox + 16 * s + dx * math.cos(a) - dy * math.sin(a), oy + 8 * s + dx * math.sin(a) + dy * math.cos(a)
    hull = pix.polygon([P(3, 6.2), P(25, 6.2), P(28.5, 7.0), P(30, 8.3), P(28.5, 9.6), P(25, 10.0), P(5, 10.0),
                        P(2, 8.0)])
    fin = pix.polygon([P(2.0, 6.8), P(1.0, 1.6), P(3.6, 1.6), P(8.0, 6.4)])
    g.shape(fin, wing)
    g.shape(hull, body)
    g.shape(pix.polygon([P(12, 9.4), P(19, 9.4), P(14, 14.0), P(11.5, 14.0)]), wing)
    if s >= 0.9:
        for x in range(8, 25, 2):
            px, py = P(x + 0.5, 7.8)
            g.set(int(px), int(py), window)
        px, py = P(27.4, 7.4)
        g.set(int(px), int(py), window)


def plane(mono):
    frames = []
    for k in range(8):
        g = blank(32)
        # clouds drifting past behind
        for cx0, cy, w in ((30, 2.5, 5), (14, 13.5, 7)):
            cx = (cx0 - k * 4) % 40 - 4
            g.shape(pix.unite(pix.ellipse(cx, cy, w / 2.0, 1.3), pix.disc(cx + 0.5, cy - 0.8, 1.3)), G if not mono else 0)
        if mono:
            for cx0, cy, w in ((30, 2.5, 5), (14, 13.5, 7)):
                cx = (cx0 - k * 4) % 40 - 4
                g.shape(pix.intersect(pix.ellipse(cx, cy, w / 2.0, 1.3), lambda x, y: int(x) % 2 == 0), R)
        p = blank(32)
        _plane(p, 0, (0, 0.4, 0.6, 0.4, 0, -0.4, -0.6, -0.4)[k], Y, R, RD)
        g.blit(p, 0, 0)
        frames.append(g)
    return frames


def plane_climb(mono):
    frames = []
    for k in range(10):
        g = blank(48)
        x = -16 + k * 5.2
        y = 6.0 - k * 1.0
        for t in range(1, 12):
            px, py = x + 3 - t * 2.2, y + 11.0 + t * 0.55
            if (t + k) % 2 == 0:
                g.set(int(px), int(py), G if not mono else R)
        _plane(g, x, y, R, Y, YD, scale=0.8, angle=-15)
        frames.append(g)
    return frames


@motif("plane", "an aeroplane")
def _plane_motif():
    return [
        Variant("plane", "plane", "an amber airliner with red wings flying right past green clouds (32 columns)", plane),
        Variant("plane", "plane-left", "the airliner mirrored, flying left, in green with amber wings", plane, mirror=True,
                swap={1: 3, 3: 2, 2: 1, 4: 6, 6: 5, 5: 4}),
        Variant("plane", "plane-climb", "a small red plane climbing across 48 columns, leaving a dotted trail", plane_climb),
    ]


# Butterfly ------------------------------------------------------------------------------------

def _butterfly(g, cx, cy, open_, upper, lower, body, scale=1.0, mono=False):
    s = scale
    for side in (-1, 1):
        g.shape(pix.ellipse(cx + side * 3.6 * open_ * s, cy - 2.6 * s, max(0.6, 3.6 * open_ * s), 3.3 * s), upper)
        low = pix.ellipse(cx + side * 2.6 * open_ * s, cy + 2.8 * s, max(0.6, 2.6 * open_ * s), 2.5 * s)
        if mono:
            # one plane: the hind wings in outline, so the four wings stay apart
            w = blank(g.w)
            w.shape(low, lower)
            g.shape(low, 0)
            g.blit(w.outline(lower), 0, 0)
        else:
            g.shape(low, lower)
        if open_ > 0.6:
            g.set(int(cx + side * 3.8 * open_ * s), int(cy - 2.8 * s), 0)
    g.shape(pix.box(cx - 0.5, cy - 4.5 * s, cx + 0.5, cy + 4.8 * s), body)
    g.line(cx - 0.5, cy - 4.5 * s, cx - 2.0 * s, cy - 7.0 * s, body)
    g.line(cx + 0.5, cy - 4.5 * s, cx + 2.0 * s, cy - 7.0 * s, body)


OPEN = [1.0, 0.7, 0.3, 0.7]


def butterfly(mono):
    frames = []
    for k in range(4):
        g = blank(17)
        _butterfly(g, 8.5, 8.5, OPEN[k], R, G, Y, mono=mono)
        frames.append(g)
    return frames


def butterfly_flight(mono):
    frames = []
    for k in range(12):
        g = blank(44)
        x = 5.5 + k * 3
        y = 8.5 + 1.5 * math.sin(k * math.pi / 3)
        _butterfly(g, x, y, OPEN[k % 4], Y, R, G, scale=0.85, mono=mono)
        frames.append(g)
    return frames


def butterflies(mono):
    frames = []
    for k in range(4):
        g = blank(30)
        _butterfly(g, 7.5, 8.0 + (k % 2) * 0.5, OPEN[k], R, Y, G, scale=0.85, mono=mono)
        _butterfly(g, 22.5, 8.5 - (k % 2) * 0.5, OPEN[(k + 2) % 4], G, Y, R, scale=0.85, mono=mono)
        frames.append(g)
    return frames


@motif("butterfly", "a butterfly")
def _butterfly_motif():
    return [
        Variant("butterfly", "butterfly", "a butterfly beating red and green wings (17 columns)", butterfly),
        Variant("butterfly", "butterfly-flight", "a smaller amber butterfly fluttering along a wavy path (44 columns)", butterfly_flight),
        Variant("butterfly", "butterflies", "two butterflies, red and green, beating their wings in turn (30 columns)", butterflies),
    ]
