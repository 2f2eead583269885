"""What the module's tests share: the batch runner they hold the module to,
a temporary folder per test that is removed after it, and a small reader of
the PNG files the programs write."""

import os
import shutil
import struct
import subprocess
import tempfile
import zlib

import numpy as np
import pytest

BIN_DIR = os.environ.get("QUORBLET_BIN_DIR", os.path.join(os.path.dirname(__file__), "../../build/apps"))
SOURCE_DIR = os.environ.get("QUORBLET_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "../.."))
BATCH = os.path.join(BIN_DIR, "quorblet-batch")


def batch(*args):
    """Runs quorblet-batch with args: (stdout, stderr), failing on a bad status."""
    done = subprocess.run([BATCH, *map(str, args)], capture_output=True, text=True, check=False)
    assert done.returncode == 0, f"quorblet-batch {' '.join(map(str, args))}: {done.stderr}"
    return done.stdout, done.stderr


def end_line(stderr):
    """The words after "ended: " on the last line of the batch runner's standard error."""
    last = stderr.strip().splitlines()[-1]
    assert last.startswith("ended: "), last
    return last[len("ended: "):]


@pytest.fixture
def folder():
    """A temporary folder of the test's own, removed after it (pytest's
    tmp_path would keep the last few under /tmp)."""
    path = tempfile.mkdtemp(prefix="quorblet-python-test-")
    try:
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)


def read_png_rgb(path):
    """An 8-bit RGB PNG (not interlaced) as a (height, width, 3) uint8 array."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 2, 0), header
    raw = zlib.decompress(idat)
    stride = width * 3
    out = np.zeros((height, stride), dtype=np.uint8)
    prior = np.zeros(stride, dtype=np.int32)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = np.frombuffer(raw, dtype=np.uint8, count=stride, offset=y * (stride + 1) + 1).astype(np.int32)
        if kind == 0:
            line = row
        elif kind == 1:  # Sub: a running sum of each colour along the row
            line = np.cumsum(row.reshape(-1, 3), axis=0).reshape(-1) & 255
        elif kind == 2:  # Up
            line = (row + prior) & 255
        else:  # Average, Paeth: byte by byte
            line = np.zeros(stride, dtype=np.int32)
            for i in range(stride):
                a = line[i - 3] if i >= 3 else 0
                b = prior[i]
                c = prior[i - 3] if i >= 3 else 0
                if kind == 3:
                    pred = (a + b) // 2
                else:
                    p = a + b - c
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                    pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (row[i] + pred) & 255
        out[y] = line
        prior = line
    return out.reshape(height, width, 3)


def palette_indices(rgb, palette):
    """Each pixel's index in the palette (every pixel must be one of its colours)."""
    codes = (rgb[..., 0].astype(np.int32) << 16) | (rgb[..., 1].astype(np.int32) << 8) | rgb[..., 2]
    keys = (palette[:, 0].astype(np.int32) << 16) | (palette[:, 1].astype(np.int32) << 8) | palette[:, 2]
    order = np.argsort(keys)
    at = np.searchsorted(keys[order], codes)
    assert np.all(keys[order][np.minimum(at, 15)] == codes), "a colour outside the palette"
    return order[at].astype(np.uint8)
