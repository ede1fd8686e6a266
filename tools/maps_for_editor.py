#!/usr/bin/env python3
"""Lets the map editor show a level map as the game draws it, without changing the level.

    tools/maps_for_editor.py [--rooms assets/rooms] [--pieces FILE] MAP.tmj...

`--rooms` is the folder of the level maps, which holds the shared tileset pieces.tsj and the
build's editor/ folder (assets/rooms unless given); `--pieces` is the build's pieces.json
(editor/pieces.json there unless given). The maps may lie anywhere.

The build writes assets/rooms/editor/ (each sprite's first frame and pieces.json, every kind's
sprite with its size and origin). For each map this:

- keeps pieces.tsj, the tileset beside the maps, up to date: one tile per kind a level is
  built from, its picture the kind's sprite at its true size, its type the kind, so a designer
  drops pieces with their art (a tile keeps its number for good: the maps and the templates in
  templates/ name them), and points the map at it;
- turns each point or rectangle object of such a kind into a tile object of that tile, placed
  so that the game puts the instance exactly where it did (the editor hangs a tile object from
  its bottom-left corner; the game puts the sprite's origin where the point was);
- points the painted pieces' tiles at the built pictures, and paints a ground cell under
  another ground cell with the ground's inner tile, so grass grows only on top, as in the game
  (both tiles are ground to the game, which merges them alike);
- adds, below everything, an image layer of the map's background colour (drawing its picture in
  editor/colours/ when the map's size is new to the build) and one per background
  sprite the map names (bg0 to bg7): the editor's picture of the backdrop. The game draws its backdrop from the map properties
  and passes image layers by.

Objects the game does not draw (the camera, the turn markers, ...) stay points and rectangles.
The file is written in the editor's own layout; running it again changes nothing.
"""

import json
import os
import re
import struct
import sys
import zlib

TILESET_NAME = "pieces"
TILESET_FILE = "pieces.tsj"  # in the folder of the level maps
GID_MASK = 0x0FFFFFFF
EDITOR = "editor"  # the build's folder beside the tileset
GROUND = "obj_ground_collision"
GROUND_TOP, GROUND_INNER = "sp_ground", "sp_ground_inner"
BACKDROP_LAYER = "backdrop (editor only)"

# Kinds that set their own scale when they are made: the stone is drawn and touched at half its
# sprite's size. Their tile objects are that size, so the editor shows what the box meets.
SCALE_OF = {"obj_collectable": 0.5}
# Drawn on the screen over the room, not in it: these stay points.
ON_SCREEN = {"obj_virtual_buttons", "obj_collectables_HUD", "obj_DRAW_pause_sign"}


def level_piece(kind, piece):
    """A piece a level's designer places and the game draws in the room: the shared tileset
    offers it. The game's kinds say which they are (pieces.json's "placeable"); bullets,
    flashes and the like are made by other pieces while the level runs."""
    return piece["drawn"] and piece.get("placeable", False) and kind not in ON_SCREEN


def offered(kind, piece):
    """A tile in the shared tileset: a level piece, or a placeable piece the game does not draw
    that has a picture of its own for the editor (a turn marker's arrow). Only drawn pieces
    already placed become tile objects; markers dropped from the tileset show their arrow."""
    return level_piece(kind, piece) or (piece.get("placeable", False) and "image" in piece and kind not in ON_SCREEN)


# --- The editor's layout: one-space indents, a member a line, a tile layer's cells a row a line.

def dump(value, indent=0, key=None, width=None, data_close=""):
    """data_close: what stands between a tile layer's last cell and its closing bracket."""
    pad = " " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        inner = []
        for k, v in value.items():
            inner.append(pad + " " + json.dumps(k, ensure_ascii=False) + ": " +
                         dump(v, indent + 1, k, value.get("width"), data_close))
        return "{\n" + ",\n".join(inner) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if key == "data" and isinstance(width, int) and width > 0 and all(isinstance(c, int) for c in value):
            rows = [", ".join(str(c) for c in value[i:i + width]) for i in range(0, len(value), width)]
            return "[\n" + ",\n".join(pad + r for r in rows) + data_close + "]"
        return "[\n" + ",\n".join(pad + " " + dump(v, indent + 1, data_close=data_close) for v in value) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def number(v):
    """A whole number as an int, so that the file keeps 40 rather than 40.0."""
    return int(v) if float(v).is_integer() else v


def picture(piece):
    """A piece's picture in the editor folder: its sprite's first frame, unless the game draws
    it otherwise (water)."""
    return piece.get("image") or "sprites/" + piece["sprite"] + ".png"


def walk_layers(layers):
    for layer in layers:
        yield layer
        if layer.get("type") == "group":
            yield from walk_layers(layer.get("layers", []))


def kind_of(obj):
    return obj.get("type") or obj.get("class") or ""


def next_firstgid(tilesets):
    end = 1
    for ts in tilesets:
        count = ts.get("tilecount", 0)
        ids = [t["id"] for t in ts.get("tiles", [])]
        end = max(end, ts["firstgid"] + max([count] + [i + 1 for i in ids]))
    return end


def kinds_used(m):
    used = set()
    for layer in walk_layers(m.get("layers", [])):
        for o in layer.get("objects", []):
            used.add(kind_of(o))
    return used


def update_tileset(tileset, pieces, used):
    """The shared tileset of pieces, made or brought up to date. A tile keeps its id for good, so
    the maps and templates that name it stay right."""
    tileset.setdefault("type", "tileset")
    tileset.setdefault("version", "1.8")
    tileset.setdefault("tiledversion", "1.8.2")
    tileset.setdefault("name", TILESET_NAME)
    for k, v in (("columns", 0), ("margin", 0), ("spacing", 0)):
        tileset.setdefault(k, v)
    tileset.setdefault("grid", {"height": 1, "orientation": "orthogonal", "width": 1})
    tiles = tileset.setdefault("tiles", [])
    by_kind = {t.get("type"): t for t in tiles}
    wanted = [k for k, p in pieces.items()
              if offered(k, p) or (k in used and p["drawn"] and k not in ON_SCREEN)]
    for kind in sorted(wanted):
        p = pieces[kind]
        tile = by_kind.get(kind)
        if tile is None:
            tile = {"id": max([t["id"] for t in tiles] + [-1]) + 1, "type": kind}
            tiles.append(tile)
        tile["image"] = EDITOR + "/" + picture(p)
        tile["imageheight"] = p.get("image_height", p["height"])
        tile["imagewidth"] = p.get("image_width", p["width"])
    tileset["tilecount"] = len(tiles)
    tileset["tileheight"] = max(t["imageheight"] for t in tiles)
    tileset["tilewidth"] = max(t["imagewidth"] for t in tiles)
    return {t["type"]: t["id"] for t in tiles}


def objects_tileset(m, ids, tileset_ref):
    """The map's reference to the shared tileset; a copy of it embedded before is taken out
    and its tile objects moved over to the shared one. Returns kind -> global tile number."""
    tilesets = m.setdefault("tilesets", [])
    embedded = next((t for t in tilesets if t.get("name") == TILESET_NAME and "source" not in t), None)
    if embedded is not None:
        tilesets.remove(embedded)
        kinds = {embedded["firstgid"] + t["id"]: t.get("type") for t in embedded.get("tiles", [])}
        for layer in walk_layers(m.get("layers", [])):
            for o in layer.get("objects", []):
                if o.get("gid", 0) & GID_MASK in kinds:
                    o["_kind"] = kinds[o["gid"] & GID_MASK]
    # A map copied from another folder names the tileset from there: point it here.
    ref = next((t for t in tilesets if os.path.basename(t.get("source", "")) == TILESET_FILE), None)
    if ref is not None:
        ref["source"] = tileset_ref
    else:
        ref = {"firstgid": next_firstgid([t for t in tilesets if "source" not in t]), "source": tileset_ref}
        tilesets.append(ref)
    gids = {kind: ref["firstgid"] + i for kind, i in ids.items()}
    for layer in walk_layers(m.get("layers", [])):
        for o in layer.get("objects", []):
            if "_kind" in o:
                kind = o.pop("_kind")
                o["gid"] = gids[kind] | (o["gid"] & ~GID_MASK)
    return gids


def to_tile_objects(m, pieces, gids):
    for layer in walk_layers(m.get("layers", [])):
        for o in layer.get("objects", []):
            kind = kind_of(o)
            p = pieces.get(kind)
            if kind not in gids or not p["drawn"] or "gid" in o or "template" in o or o.get("rotation", 0) != 0:
                continue
            if o.get("point") or (o.get("width", 0) == 0 and o.get("height", 0) == 0):
                # The sprite's origin stays on the point: the picture's box is the sprite's.
                k = SCALE_OF.get(kind, 1)
                w, h = p["width"] * k, p["height"] * k
                x, y = o["x"] - p["xorigin"] * k, o["y"] - p["yorigin"] * k + h
            else:
                # A rectangle keeps its box; the editor measures it from the bottom-left.
                x, y, w, h = o["x"], o["y"] + o["height"], o["width"], o["height"]
            o.pop("point", None)
            new = {}
            for k, v in o.items():
                new[k] = v
                if k == "id":
                    new["gid"] = gids[kind]
            new.update({"x": number(x), "y": number(y), "width": number(w), "height": number(h)})
            o.clear()
            o.update(new)


def painted_pieces(m, pieces, editor):
    """Pictures for the painted tiles; an inner tile for ground under ground."""
    inner_gid = top_gids = None
    for ts in m.get("tilesets", []):
        if ts.get("name") == TILESET_NAME or "source" in ts:
            continue
        tiles = ts.get("tiles", [])
        for t in tiles:
            kind = t.get("type") or next((p["value"] for p in t.get("properties", []) if p["name"] == "kind"), None)
            if kind in pieces and "image" in t:
                image = picture(pieces[kind])
                if kind == GROUND and t["image"].endswith("/" + GROUND_INNER + ".png"):
                    image = "sprites/" + GROUND_INNER + ".png"
                t["image"] = editor + "/" + image
        ground = [t for t in tiles if _tile_kind(t) == GROUND]
        if not ground:
            continue
        inner = next((t for t in ground if t["image"].endswith("/" + GROUND_INNER + ".png")), None)
        if inner is None:
            inner = {"id": max(t["id"] for t in tiles) + 1, "image": editor + "/sprites/" + GROUND_INNER + ".png",
                     "imageheight": ground[0].get("imageheight", 16), "imagewidth": ground[0].get("imagewidth", 16),
                     "properties": [{"name": "kind", "type": "string", "value": GROUND}]}
            tiles.append(inner)
            ts["tilecount"] = len(tiles)
            for other in m["tilesets"]:
                if other["firstgid"] > ts["firstgid"] and other["firstgid"] <= ts["firstgid"] + inner["id"]:
                    raise ValueError("no room for the inner ground tile before tileset %s" % other.get("name"))
        inner_gid = ts["firstgid"] + inner["id"]
        top_gids = {ts["firstgid"] + t["id"] for t in ground if t is not inner}
        top_gid = min(top_gids)
        ground_gids = top_gids | {inner_gid}
        for layer in walk_layers(m.get("layers", [])):
            if layer.get("type") != "tilelayer" or not isinstance(layer.get("data"), list):
                continue
            data, w = layer["data"], layer["width"]
            new = list(data)
            for i, cell in enumerate(data):
                if cell not in ground_gids:
                    continue
                above = data[i - w] if i >= w else 0
                new[i] = inner_gid if above in ground_gids else (cell if cell in top_gids else top_gid)
            layer["data"] = new


def _tile_kind(t):
    return t.get("type") or next((p["value"] for p in t.get("properties", []) if p["name"] == "kind"), None)


def backdrop_layers(m, editor):
    """One image layer per background sprite, below everything, as the game lays them."""
    props = {p["name"]: p["value"] for p in m.get("properties", [])}
    layers = [l for l in m["layers"] if not (l.get("type") == "group" and l.get("name") == BACKDROP_LAYER)]
    images = []
    for n in range(8):
        sprite = props.get("bg%d" % n)
        if not sprite:
            continue
        image = editor + "/sprites/" + sprite + ".png"
        layer = {"id": 0, "image": image, "name": "bg%d %s" % (n, sprite), "offsetx": number(props.get("bg%d_x" % n, 0)),
                 "offsety": number(props.get("bg%d_y" % n, 0)), "opacity": 1, "type": "imagelayer", "visible": True,
                 "x": 0, "y": 0}
        if props.get("bg%d_htile" % n):
            layer["repeatx"] = True
        if props.get("bg%d_vtile" % n):
            layer["repeaty"] = True
        images.append(layer)
    colour = colour_picture(m)
    if colour:
        images.insert(0, {"id": 0, "image": editor + "/colours/" + colour[0],
                          "name": "background colour", "offsetx": 0, "offsety": 0, "opacity": 1, "type": "imagelayer",
                          "visible": True, "x": 0, "y": 0})
    if not images:
        m["layers"] = layers
        return
    old = next((l for l in m["layers"] if l.get("type") == "group" and l.get("name") == BACKDROP_LAYER), None)
    group = {"id": old["id"] if old else m["nextlayerid"], "layers": images, "locked": True, "name": BACKDROP_LAYER,
             "opacity": 1, "type": "group", "visible": True, "x": 0, "y": 0}
    if not old:
        m["nextlayerid"] += 1
    next_id = m["nextlayerid"]
    old_ids = {l["name"]: l["id"] for l in (old or {}).get("layers", [])}
    for layer in images:
        if layer["name"] in old_ids:
            layer["id"] = old_ids[layer["name"]]
        else:
            layer["id"] = next_id
            next_id += 1
    m["nextlayerid"] = next_id
    m["layers"] = [group] + layers


def colour_picture(m):
    """The picture of the map's background colour the map's size (editor/colours/RRGGBB_WxH.png),
    as (name, rgb, width, height); None when the map has no background colour."""
    colour = m.get("backgroundcolor", "")
    if len(colour) not in (7, 9):
        return None
    w, h = m["width"] * m["tilewidth"], m["height"] * m["tileheight"]
    return "%s_%dx%d.png" % (colour[-6:].lower(), w, h), int(colour[-6:], 16), w, h


def write_colour_png(path, rgb, w, h):
    """A picture of one opaque colour, as the build draws them, for a map of a size the build
    has not seen yet."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    row = b"\0" + bytes(((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255)) * w
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(row * h, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def layout_of(text):
    """How this file closes its tile layers and ends, so that a rewrite keeps it."""
    close = re.search(r'"data": \[[0-9, \n]*?[0-9](\n *)?\]', text)
    return (close.group(1) or "") if close else "", "\n" if text.endswith("\n") else ""


def convert(text, pieces, ids, map_dir, rooms_dir):
    """`rooms_dir` holds the shared tileset and the build's editor folder."""
    editor = os.path.relpath(os.path.join(rooms_dir, EDITOR), map_dir).replace(os.sep, "/")
    tileset_ref = os.path.relpath(os.path.join(rooms_dir, TILESET_FILE), map_dir).replace(os.sep, "/")
    m = json.loads(text)
    painted_pieces(m, pieces, editor)
    gids = objects_tileset(m, ids, tileset_ref)
    to_tile_objects(m, pieces, gids)
    backdrop_layers(m, editor)
    data_close, end = layout_of(text)
    return dump(m, data_close=data_close) + end


def read_text(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def write_if_changed(path, old, new):
    if new != old:
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(new)
        return True
    return False


def main(argv):
    rooms_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "rooms")
    pieces_file = None
    files = []
    args = iter(argv)
    for a in args:
        if a == "--pieces":
            pieces_file = next(args)
        elif a == "--rooms":
            rooms_dir = next(args)
        else:
            files.append(a)
    if not files:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    rooms_dir = os.path.abspath(rooms_dir)
    pieces_file = pieces_file or os.path.join(rooms_dir, EDITOR, "pieces.json")
    try:
        with open(pieces_file, encoding="utf-8") as f:
            pieces = json.load(f)
    except OSError as e:
        print("%s: %s (build the game first: it writes the editor's pieces)" % (pieces_file, e.strerror), file=sys.stderr)
        return 1
    texts = {p: read_text(p) for p in files}
    used = set()
    for t in texts.values():
        used |= kinds_used(json.loads(t))
    ts_path = os.path.join(rooms_dir, TILESET_FILE)
    ts_old = read_text(ts_path) if os.path.exists(ts_path) else ""
    tileset = json.loads(ts_old) if ts_old else {}
    ids = update_tileset(tileset, pieces, used)
    if write_if_changed(ts_path, ts_old, dump(tileset) + "\n"):
        print("brought up to date: " + ts_path)
    for path in files:
        colour = colour_picture(json.loads(texts[path]))
        if colour and 0 < colour[2] <= 8192 and 0 < colour[3] <= 8192:
            picture_path = os.path.join(rooms_dir, EDITOR, "colours", colour[0])
            if not os.path.exists(picture_path):
                write_colour_png(picture_path, *colour[1:])
        new = convert(texts[path], pieces, ids, os.path.dirname(os.path.abspath(path)), rooms_dir)
        if write_if_changed(path, texts[path], new):
            print("made ready for the editor: " + path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
