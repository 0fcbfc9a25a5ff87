"""Reads the copyright and licence strings from a font file's 'name' table."""

import struct


def name_strings(path):
    with open(path, "rb") as f:
        data = f.read()
    num_tables = struct.unpack(">H", data[4:6])[0]
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        if tag == b"name":
            break
    else:
        return {}
    _, count, storage = struct.unpack(">HHH", data[offset:offset + 6])
    out = {}
    for k in range(count):
        pid, eid, lid, nid, length, off = struct.unpack(
            ">HHHHHH", data[offset + 6 + 12 * k:offset + 18 + 12 * k])
        raw = data[offset + storage + off:offset + storage + off + length]
        if pid == 3 and lid == 0x409:
            text = raw.decode("utf-16-be", errors="replace")
        elif pid == 1 and lid == 0:
            text = raw.decode("mac_roman", errors="replace")
        else:
            continue
        out.setdefault(nid, text)
    return out


def copyright_of(path):
    text = " ".join(name_strings(path).get(0, "").split())
    if text and not text.endswith("."):
        text += "."
    return text
