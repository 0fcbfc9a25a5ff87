"""Contact sheets of the galleries: every item with its frames side by side, drawn as LEDs in the
colours the pickers use (plane A red, plane B green, both amber; one-plane pictures red)."""

from PIL import Image, ImageDraw, ImageFont

BG = (16, 16, 16)
TEXT = (215, 215, 215)
DIM = (44, 30, 26)
COLOURS = {1: (255, 0, 0), 2: (0, 235, 0), 3: (255, 205, 0)}
MONO = (255, 40, 20)


def _font(size=12):
    try:
        return ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size)
    except OSError:
        return ImageFont.load_default()


def _draw_frame(d, x, y, grid, z, planes):
    for r in range(grid.h):
        for c in range(grid.w):
            v = grid.cells[r][c]
            if v == 0:
                col = DIM
            else:
                col = MONO if planes == 1 else COLOURS[v]
            d.rectangle([x + c * z, y + r * z, x + c * z + z - 2, y + r * z + z - 2], fill=col)


def animation_pages(pictures, title, out_prefix, z=3, per_page=20, max_width=1900, numbers=None):
    """One PNG per `per_page` items; frames wrap onto more lines when they do not fit."""
    lf = _font(12)
    numbers = numbers or list(range(len(pictures)))
    pages = []
    for start in range(0, len(pictures), per_page):
        chunk = list(zip(numbers[start:start + per_page], pictures[start:start + per_page]))
        layout = []
        height = 40
        width = 400
        for n, p in chunk:
            fw = p.width * z + 8
            per_line = max(1, (max_width - 20) // fw)
            lines = (len(p.frames) + per_line - 1) // per_line
            layout.append((n, p, per_line, height))
            width = max(width, 20 + min(per_line, len(p.frames)) * fw)
            height += 18 + lines * (16 * z + 6) + 8
        img = Image.new("RGB", (width, height + 10), BG)
        d = ImageDraw.Draw(img)
        page_no = start // per_page + 1
        d.text((10, 10), f"{title}  (page {page_no})", fill=TEXT, font=_font(15))
        for n, p, per_line, y in layout:
            label = (f"{n + 1}. {p.name}   {p.width} cols x {len(p.frames)} frames, "
                     f"{p.planes} plane{'s' if p.planes == 2 else ''}, {p.words()} words"
                     + ("  (edited)" if p.edited else ""))
            d.text((10, y), label, fill=TEXT, font=lf)
            for k, fr in enumerate(p.frames):
                fx = 10 + (k % per_line) * (p.width * z + 8)
                fy = y + 18 + (k // per_line) * (16 * z + 6)
                _draw_frame(d, fx, fy, fr, z, p.planes)
        path = f"{out_prefix}-{page_no}.png"
        img.save(path, optimize=True)
        pages.append(path)
    return pages


def symbol_pages(pictures, title, out_prefix, z=4, per_row=6, per_page=54, numbers=None):
    """Inline symbols on pages of `per_page`, each labelled with its number and name."""
    lf = _font(11)
    cell_w = 57 * z + 14
    cell_h = 16 * z + 22
    numbers = numbers or list(range(len(pictures)))
    paths = []
    for start in range(0, len(pictures), per_page):
        chunk = list(zip(numbers[start:start + per_page], pictures[start:start + per_page]))
        rows = (len(chunk) + per_row - 1) // per_row
        img = Image.new("RGB", (per_row * cell_w + 20, 40 + rows * cell_h + 10), BG)
        d = ImageDraw.Draw(img)
        page = start // per_page + 1
        d.text((10, 10), f"{title}  (page {page})", fill=TEXT, font=_font(15))
        for i, (n, p) in enumerate(chunk):
            x = 10 + (i % per_row) * cell_w
            y = 40 + (i // per_row) * cell_h
            d.text((x, y), f"{n} {p.name} ({p.width})"[:44] + ("  (edited)" if p.edited else ""), fill=TEXT, font=lf)
            _draw_frame(d, x, y + 15, p.frames[0], z, 1)
        path = f"{out_prefix}-{page}.png"
        img.save(path, optimize=True)
        paths.append(path)
    return paths
