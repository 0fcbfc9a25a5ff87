"""Contact sheets: every glyph of a font file, and sample lines laid out as the sign lays them out
(from the right edge leftwards, no gap after a joined letter form, one blank column after every
other glyph, four blank columns for a space)."""

from PIL import Image, ImageDraw, ImageFont

import codes
import shaper

LIT = (255, 96, 0)
DARK = (48, 14, 8)
BG = (18, 18, 18)
TEXT = (210, 210, 210)
MARK = (70, 110, 200)

PERSIAN_SAMPLES = [
    "سلام خوش آمدید",
    "فروش ویژه تخفیف بزرگ",
    "بانک ملی ایران شعبه مرکزی",
    "تهران اصفهان شیراز مشهد تبریز",
    "داروخانه شبانه روزی باز است",
    "لطفا سیگار نکشید",
    "ورود ممنوع خروج اضطراری",
    "عید نوروز مبارک باد",
    "پنجشنبه جمعه شنبه چهارشنبه",
    "قیمت ۱۲۵۰۰ تومان",
    "۱۴۰۳/۰۱/۱۵ ساعت ۱۲:۳۰",
    "ژاله پژوهش گچ چای کوچه",
    "ضمانت طلا ظهر غذا عینک",
    "ثبت نام صبح بخیر حافظ سعدی",
    "لا الله کلاس بلال",
    "آب آرام مسئول هیئت رئیس",
    "؟ ! . ، ( ) : - + = % × / _ ' ـــ",
    "ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی",
]

ENGLISH_SAMPLES = [
    "OPEN 24 HOURS",
    "Welcome to GlowEdit",
    "The quick brown fox jumps over the lazy dog.",
    "SALE 50% OFF! Price: $12.99",
    "Time 12:34:56  Date 2024/03/20",
    "email@example.com (a+b)=c; x<y>z & 'q'?",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz 1234567890",
]


def _label_font(size=11):
    try:
        return ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size)
    except OSError:
        return ImageFont.load_default()


def _led_block(draw, x, y, pixels, z, rows):
    for r in range(rows):
        for c in range(len(pixels[r]) if pixels else 0):
            col = LIT if pixels[r][c] else DARK
            draw.rectangle([x + c * z, y + r * z, x + c * z + z - 2, y + r * z + z - 2], fill=col)


def page_columns(font, glyph_codes):
    """Page columns in page order (column 1 = rightmost), each a list of row values."""
    cols = []
    blank = [0] * font.rows
    for code in glyph_codes:
        if code == 0:
            cols += [blank] * 4
            continue
        g = font.glyphs.get(code)
        if g is None:
            cols += [[1 if r % 2 == 0 else 0 for r in range(font.rows)]]
            continue
        # Visual column w-1 (rightmost) comes first on the page.
        for c in range(g.width - 1, -1, -1):
            cols.append([g.pixels[r][c] for r in range(font.rows)])
        if codes.glyph_class(code) == 8:
            cols.append(blank)
    return cols


def sample_codes(font, text):
    if font.script == "persian":
        # Numbers read left to right inside Persian text; the sheets show them that way (the
        # editors' memo does the same), so runs of digits and their separators are turned.
        out = shaper.shape(text, english_digits=False)
        numeric = set(range(72, 82)) | {84, 95, 96}
        i = 0
        while i < len(out):
            if out[i] in range(72, 82):
                j = i
                while j < len(out) and out[j] in numeric:
                    j += 1
                out[i:j] = reversed(out[i:j])
                i = j
            else:
                i += 1
        return out
    # An English run reaches the sign reversed (display order); the glyphs of other scripts
    # would come from the other font, so only English text is sampled here.
    return list(reversed(shaper.shape(text, english_digits=True)))


def make_sheet(font, title, out_path, z=6, per_row=12, samples=None):
    lf = _label_font()
    codes_list = sorted(font.glyphs)
    maxw = max(g.width for g in font.glyphs.values())
    cell_w = max(maxw, 6) * z + 16
    cell_h = font.rows * z + 20
    grid_rows = (len(codes_list) + per_row - 1) // per_row
    samples = samples if samples is not None else (
        PERSIAN_SAMPLES if font.script == "persian" else ENGLISH_SAMPLES)
    zs = max(3, z - 2)
    sample_cols = [page_columns(font, sample_codes(font, s)) for s in samples]
    sw = max(len(c) for c in sample_cols) * zs + 20
    width = max(per_row * cell_w + 20, sw)
    height = 40 + grid_rows * cell_h + 20 + len(samples) * (font.rows * zs + 8) + 10
    img = Image.new("RGB", (width, height), BG)
    d = ImageDraw.Draw(img)
    d.text((10, 10), title, fill=TEXT, font=_label_font(14))
    base_row = font.baseline - font.top
    for i, code in enumerate(codes_list):
        g = font.glyphs[code]
        gx = 10 + (i % per_row) * cell_w
        gy = 40 + (i // per_row) * cell_h
        label = f"{code}" + ("*" if g.edited else "") + f" w{g.width}"
        d.text((gx, gy), label, fill=TEXT, font=lf)
        by = gy + 14
        _led_block(d, gx, by, g.pixels, z, font.rows)
        # Baseline marker below the baseline row.
        yb = by + (base_row + 1) * z - 1
        d.line([gx - 3, yb, gx - 1, yb], fill=MARK)
    y = 40 + grid_rows * cell_h + 20
    for cols in sample_cols:
        x_right = width - 10
        for i, col in enumerate(cols):
            x = x_right - (i + 1) * zs
            for r in range(font.rows):
                d.rectangle([x, y + r * zs, x + zs - 2, y + r * zs + zs - 2],
                            fill=LIT if col[r] else DARK)
        y += font.rows * zs + 8
    img.save(out_path, optimize=True)
