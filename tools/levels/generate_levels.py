#!/usr/bin/env python3
"""Writes the 26 level maps (content/maps/map1.tmx .. map26.tmx) and their tileset.

Every level is a grid of rooms joined by doors, with pillars in the larger rooms, boxes,
aliens and, by mission, alien holes or mission items and a pay point. The layout comes from a
seeded generator of our own, so running the script again writes the very same bytes.

Object rectangles are 32 x 32. The game places each actor at a fixed offset from its
rectangle's bottom-left corner, so rectangles are drawn where that offset puts the actor in the
middle of its floor tile:
  marine, hole, pay point: on the actor's tile;
  box, alien:              one tile below the actor's tile;
  mission item:            half a tile below the actor's tile.

Usage: generate_levels.py [OUTPUT_DIR]   (default: content/maps next to this repository's tools/)
"""
import os
import sys

TILE = 32
FLOOR_GIDS = list(range(1, 9))      # tileset row 0
WALL_GIDS = list(range(9, 17))      # tileset row 1
DECOR_GIDS = list(range(17, 25))    # tileset row 2
WALL2_GIDS = list(range(25, 33))    # tileset row 3, the walls of the later levels

KILLING, HOLE, ITEM = "Killing", "Hole", "Item"


def hole(heath, loop, num, lo, hi, radius):
    return {"heath": heath, "loop": loop, "num": num, "min": lo, "max": hi, "radius": radius}


# (width, height, rooms across, rooms down, mission, map aliens, holes, mission items, boxes)
LEVELS = [
    (26, 16, 1, 1, KILLING, [0, 0, 0], [], 0, 2),
    (30, 18, 2, 1, KILLING, [0, 0, 0, 0, 1], [], 0, 3),
    (32, 20, 2, 2, ITEM, [0, 0, 1], [], 2, 3),
    (34, 22, 2, 2, HOLE, [0, 1], [hole(30, 2, 2, 0, 1, 60)], 0, 4),
    (38, 24, 3, 2, KILLING, [0, 0, 1, 1, 2, 2], [], 0, 4),
    (40, 26, 3, 2, ITEM, [1, 1, 2, 2], [], 3, 5),
    (42, 26, 3, 2, HOLE, [1, 2, 2], [hole(40, 2, 2, 0, 2, 70), hole(40, 2, 2, 1, 2, 70)], 0, 5),
    (44, 28, 3, 3, KILLING, [1, 2, 2, 3, 3, 3], [], 0, 6),
    (46, 30, 3, 3, ITEM, [2, 2, 3, 3, 4], [], 3, 6),
    (48, 30, 3, 3, HOLE, [2, 3, 4], [hole(50, 3, 2, 1, 3, 80), hole(50, 3, 2, 2, 3, 80)], 0, 6),
    (52, 32, 4, 3, KILLING, [2, 3, 3, 4, 4, 4, 5, 5], [], 0, 7),
    (54, 34, 4, 3, ITEM, [3, 3, 4, 4, 5, 5], [], 4, 7),
    (56, 34, 4, 3, HOLE, [3, 4, 5],
     [hole(60, 3, 3, 2, 4, 80), hole(60, 3, 3, 2, 4, 80), hole(70, 3, 2, 3, 5, 90)], 0, 7),
    (58, 36, 4, 3, KILLING, [2, 2, 3, 4, 4, 5, 5, 6, 6, 6], [], 0, 8),
    (60, 38, 4, 4, ITEM, [4, 4, 5, 5, 6, 6, 7], [], 4, 8),
    (62, 40, 4, 4, HOLE, [4, 5, 6, 6],
     [hole(70, 3, 3, 3, 5, 90), hole(70, 3, 3, 3, 6, 90), hole(80, 4, 2, 4, 6, 90)], 0, 8),
    (66, 40, 5, 4, KILLING, [3, 3, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8], [], 0, 9),
    (68, 42, 5, 4, ITEM, [5, 6, 6, 7, 7, 8, 8], [], 5, 9),
    (70, 44, 5, 4, HOLE, [5, 6, 7, 8],
     [hole(80, 4, 3, 4, 6, 90), hole(80, 4, 3, 5, 7, 90), hole(90, 4, 3, 5, 7, 100),
      hole(90, 4, 3, 6, 8, 100)], 0, 9),
    (72, 46, 5, 4, KILLING, [4, 4, 5, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9], [], 0, 10),
    (74, 48, 5, 5, ITEM, [6, 6, 7, 7, 8, 8, 9, 9], [], 5, 10),
    (76, 50, 5, 5, HOLE, [6, 7, 8, 9],
     [hole(90, 4, 4, 5, 7, 100), hole(90, 4, 4, 6, 8, 100), hole(100, 5, 3, 6, 8, 100),
      hole(100, 5, 3, 7, 9, 110)], 0, 10),
    (80, 52, 6, 5, KILLING, [3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9], [], 0, 11),
    (82, 54, 6, 5, ITEM, [6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9], [], 6, 11),
    (86, 56, 6, 5, HOLE, [6, 7, 8, 9, 9],
     [hole(100, 5, 4, 6, 8, 100), hole(100, 5, 4, 6, 9, 100), hole(110, 5, 4, 7, 9, 110),
      hole(110, 6, 3, 7, 9, 110), hole(120, 6, 4, 8, 9, 120)], 0, 12),
    (92, 60, 6, 6, KILLING,
     [3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9], [], 0, 12),
]


class Rng:
    """xorshift32: small, and the same sequence on every Python."""

    def __init__(self, seed):
        self.state = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n

    def between(self, lo, hi):
        return lo + self.below(hi - lo + 1)

    def chance(self, percent):
        return self.below(100) < percent

    def pick(self, seq):
        return seq[self.below(len(seq))]

    def shuffle(self, seq):
        for i in range(len(seq) - 1, 0, -1):
            j = self.below(i + 1)
            seq[i], seq[j] = seq[j], seq[i]


def split(total, parts, rng):
    """Sizes of `parts` rooms filling `total` tiles with one wall tile between neighbours."""
    inner = total - (parts - 1)
    sizes = [inner // parts] * parts
    for i in range(inner - sum(sizes)):
        sizes[i] += 1
    for _ in range(parts * 2):
        a, b = rng.below(parts), rng.below(parts)
        if a != b and sizes[a] > 8:
            sizes[a] -= 1
            sizes[b] += 1
    return sizes


class Room:
    def __init__(self, index, left, top, width, height):
        self.index, self.left, self.top, self.width, self.height = index, left, top, width, height

    def cells(self):
        for r in range(self.top, self.top + self.height):
            for c in range(self.left, self.left + self.width):
                yield c, r


class Level:
    def __init__(self, number, design):
        (self.w, self.h, self.rx, self.ry, self.mission, self.aliens, self.holes,
         self.items, self.boxes) = design
        self.number = number
        self.rng = Rng(number * 7919 + 17)
        self.wall = [[False] * self.w for _ in range(self.h)]
        self.reserved = [[False] * self.w for _ in range(self.h)]
        self.rooms = []
        self.room_of = {}
        self.objects = []   # (kind, cell, extra properties)

    # ---- layout ----------------------------------------------------------------------------
    def build_walls(self):
        w, h, rng = self.w, self.h, self.rng
        for c in range(w):
            self.wall[0][c] = self.wall[h - 1][c] = True
        for r in range(h):
            self.wall[r][0] = self.wall[r][w - 1] = True
        widths = split(w - 2, self.rx, rng)
        heights = split(h - 2, self.ry, rng)
        lefts = [1]
        for s in widths[:-1]:
            lefts.append(lefts[-1] + s + 1)
        tops = [1]
        for s in heights[:-1]:
            tops.append(tops[-1] + s + 1)
        for i in range(1, self.rx):
            for r in range(h):
                self.wall[r][lefts[i] - 1] = True
        for j in range(1, self.ry):
            for c in range(w):
                self.wall[tops[j] - 1][c] = True
        for j in range(self.ry):
            for i in range(self.rx):
                room = Room(len(self.rooms), lefts[i], tops[j], widths[i], heights[j])
                self.rooms.append(room)
                for cell in room.cells():
                    self.room_of[cell] = room.index
        self.connect_rooms()

    def room_at(self, i, j):
        return self.rooms[j * self.rx + i]

    def connect_rooms(self):
        rng = self.rng
        edges = []
        for j in range(self.ry):
            for i in range(self.rx):
                if i + 1 < self.rx:
                    edges.append((self.room_at(i, j), self.room_at(i + 1, j), "v"))
                if j + 1 < self.ry:
                    edges.append((self.room_at(i, j), self.room_at(i, j + 1), "h"))
        rng.shuffle(edges)
        parent = list(range(len(self.rooms)))

        def find(a):
            while parent[a] != a:
                parent[a] = parent[parent[a]]
                a = parent[a]
            return a

        self.links = {room.index: set() for room in self.rooms}
        for a, b, side in edges:
            ra, rb = find(a.index), find(b.index)
            joined = ra != rb
            if joined:
                parent[ra] = rb
            elif not rng.chance(30):
                continue
            self.open_door(a, b, side, wide=rng.chance(15))
            self.links[a.index].add(b.index)
            self.links[b.index].add(a.index)

    def open_door(self, a, b, side, wide):
        rng = self.rng
        if side == "v":
            span = a.height
            size = span if wide else min(span, rng.between(3, 4))
            start = a.top + (0 if wide else rng.between(1, span - size - 1))
            col = a.left + a.width
            for r in range(start, start + size):
                self.wall[r][col] = False
                self.room_of[(col, r)] = a.index
        else:
            span = a.width
            size = span if wide else min(span, rng.between(3, 4))
            start = a.left + (0 if wide else rng.between(1, span - size - 1))
            row = a.top + a.height
            for c in range(start, start + size):
                self.wall[row][c] = False
                self.room_of[(c, row)] = a.index

    def clear_around(self, c, r, margin):
        for rr in range(r - margin, r + margin + 1):
            for cc in range(c - margin, c + margin + 1):
                if not (0 <= cc < self.w and 0 <= rr < self.h) or self.wall[rr][cc]:
                    return False
        return True

    def add_pillars(self):
        if self.number < 5:
            return
        rng = self.rng
        shapes = [(2, 2), (1, 3), (3, 1), (1, 4), (4, 1)]
        for room in self.rooms:
            if room is self.start_room or room.width < 10 or room.height < 8:
                continue
            for _ in range(rng.between(1, 2 + room.width * room.height // 90)):
                pw, ph = rng.pick(shapes)
                if room.width < pw + 6 or room.height < ph + 6:
                    continue
                c = rng.between(room.left + 3, room.left + room.width - 3 - pw)
                r = rng.between(room.top + 3, room.top + room.height - 3 - ph)
                # A two-tile ring of floor around every pillar keeps each gap marine-wide.
                if all(self.clear_around(cc, rr, 2)
                       for rr in range(r, r + ph) for cc in range(c, c + pw)):
                    for rr in range(r, r + ph):
                        for cc in range(c, c + pw):
                            self.wall[rr][cc] = True

    # ---- actors ----------------------------------------------------------------------------
    def room_distances(self, start):
        dist = {start: 0}
        queue = [start]
        while queue:
            room = queue.pop(0)
            for other in sorted(self.links[room]):
                if other not in dist:
                    dist[other] = dist[room] + 1
                    queue.append(other)
        return dist

    def free_spot(self, room, margin, away_from=None, min_gap=0):
        cells = [cell for cell in room.cells()
                 if self.clear_around(cell[0], cell[1], margin)
                 and not self.is_reserved(cell[0], cell[1], 1)]
        if away_from is not None:
            ac, ar = away_from
            cells = [cell for cell in cells
                     if max(abs(cell[0] - ac), abs(cell[1] - ar)) >= min_gap]
        return self.rng.pick(cells) if cells else None

    def is_reserved(self, c, r, margin):
        for rr in range(r - margin, r + margin + 1):
            for cc in range(c - margin, c + margin + 1):
                if 0 <= cc < self.w and 0 <= rr < self.h and self.reserved[rr][cc]:
                    return True
        return False

    def reserve(self, cell, margin):
        c, r = cell
        for rr in range(r - margin, r + margin + 1):
            for cc in range(c - margin, c + margin + 1):
                if 0 <= cc < self.w and 0 <= rr < self.h:
                    self.reserved[rr][cc] = True

    def place(self, kind, rooms, margin=2, props=None, away_from=None, min_gap=0):
        for room in rooms:
            cell = self.free_spot(room, margin, away_from, min_gap)
            if cell is not None:
                self.reserve(cell, 1)
                self.objects.append((kind, cell, props or {}))
                return cell
        raise RuntimeError("level %d: no room left for %s" % (self.number, kind))

    def hole_radius(self, cell, wanted):
        """Largest spawn radius up to `wanted` whose disc keeps clear of every wall tile."""
        cx = cell[0] * TILE + 16 + 20
        cy = cell[1] * TILE + 16 - 12     # rows grow downward here, the game's y grows up
        best = None
        for r in range(max(0, cell[1] - 6), min(self.h, cell[1] + 7)):
            for c in range(max(0, cell[0] - 6), min(self.w, cell[0] + 7)):
                if self.wall[r][c]:
                    dx = max(c * TILE - cx, 0, cx - (c + 1) * TILE)
                    dy = max(r * TILE - cy, 0, cy - (r + 1) * TILE)
                    d = int((dx * dx + dy * dy) ** 0.5)
                    best = d if best is None else min(best, d)
        limit = wanted if best is None else min(wanted, best - 8)
        return limit // 10 * 10

    def populate(self):
        rng = self.rng
        start_room = self.start_room
        start = self.place("marine", [start_room], margin=2)
        self.start = start
        dist = self.room_distances(start_room.index)
        far_first = sorted(self.rooms, key=lambda room: (-dist[room.index], room.index))
        others = [room for room in far_first if room is not start_room] or [start_room]
        # A single room keeps its aliens across the room from the marine.
        gap = 10 if len(self.rooms) == 1 else 0

        for n, design in enumerate(self.holes):
            for attempt in range(200):
                room = others[(n + attempt) % len(others)]
                cell = self.free_spot(room, 3, start, gap)
                if cell is None:
                    continue
                radius = self.hole_radius(cell, design["radius"])
                if radius >= 40:
                    break
            else:
                raise RuntimeError("level %d: no place for hole %d" % (self.number, n))
            props = dict(design, radius=radius)
            self.reserve(cell, 2)
            self.objects.append(("hole", cell, props))

        item_rooms = others[:max(self.items, 1)]
        for n in range(self.items):
            self.place("item", item_rooms[n % len(item_rooms):] + others, margin=2,
                       away_from=start, min_gap=gap)
        if self.mission == ITEM:
            pay_rooms = others[len(others) // 3:] + others
            self.place("pay", pay_rooms, margin=2, away_from=start, min_gap=6)

        alien_rooms = list(others)
        for n, kind in enumerate(sorted(self.aliens)):
            spread = alien_rooms[n % len(alien_rooms):] + alien_rooms
            self.place("alien", spread, margin=2, props={"monster": kind},
                       away_from=start, min_gap=max(gap, 8))

        box_rooms = list(self.rooms)
        rng.shuffle(box_rooms)
        for n in range(self.boxes):
            props = {"vip": "true"} if n % 3 == 0 else {}
            self.place("box", box_rooms[n % len(box_rooms):] + box_rooms, margin=2, props=props)

    # ---- tiles -----------------------------------------------------------------------------
    def tile_layers(self):
        rng = Rng(self.number * 104729 + 3)
        walls = WALL2_GIDS if self.number >= 14 else WALL_GIDS
        floor, decor, wall = [], [], []
        for r in range(self.h):
            floor.append([])
            decor.append([])
            wall.append([])
            for c in range(self.w):
                room = self.room_of.get((c, r), 0)
                base = FLOOR_GIDS[((self.number + room) % 4) * 2]
                floor[r].append(base + 1 if rng.chance(12) else base)
                if self.wall[r][c]:
                    wall[r].append(rng.pick(walls[1:]) if rng.chance(10) else walls[0])
                    decor[r].append(0)
                else:
                    wall[r].append(0)
                    decor[r].append(rng.pick(DECOR_GIDS) if rng.chance(4) else 0)
        return floor, decor, wall

    def wall_rects(self):
        """Wall tiles merged into rectangles: widest run first, then grown downward."""
        used = [[False] * self.w for _ in range(self.h)]
        rects = []
        for r in range(self.h):
            for c in range(self.w):
                if not self.wall[r][c] or used[r][c]:
                    continue
                width = 1
                while c + width < self.w and self.wall[r][c + width] and not used[r][c + width]:
                    width += 1
                height = 1
                while r + height < self.h and all(
                        self.wall[r + height][cc] and not used[r + height][cc]
                        for cc in range(c, c + width)):
                    height += 1
                for rr in range(r, r + height):
                    for cc in range(c, c + width):
                        used[rr][cc] = True
                rects.append((c * TILE, r * TILE, width * TILE, height * TILE))
        return rects

    # ---- output ----------------------------------------------------------------------------
    def tmx(self):
        floor, decor, wall = self.tile_layers()
        out = ['<?xml version="1.0" encoding="UTF-8"?>']
        next_id = [1]

        def object_line(name, x, y, props):
            oid = next_id[0]
            next_id[0] += 1
            head = '  <object id="%d" name="%s" x="%d" y="%d" width="32" height="32"' % (
                oid, name, x, y)
            if not props:
                return [head + '/>']
            lines = [head + '>', '   <properties>']
            for key in sorted(props):
                value = props[key]
                kind = ' type="int"' if isinstance(value, int) else ''
                lines.append('    <property name="%s"%s value="%s"/>' % (key, kind, value))
            lines += ['   </properties>', '  </object>']
            return lines

        rects = self.wall_rects()
        body = []
        body.append(' <objectgroup id="4" name="rects">')
        for x, y, w, h in rects:
            oid = next_id[0]
            next_id[0] += 1
            body.append('  <object id="%d" name="wall" x="%d" y="%d" width="%d" height="%d"/>'
                        % (oid, x, y, w, h))
        body.append(' </objectgroup>')
        body.append(' <objectgroup id="5" name="gift">')
        for kind, (c, r), props in self.objects:
            if kind == "box":
                body += object_line("vip box" if props else "box", c * TILE, (r + 1) * TILE,
                                    props)
        body.append(' </objectgroup>')
        body.append(' <objectgroup id="6" name="mission">')
        body.append('  <properties>')
        body.append('   <property name="type" value="%s"/>' % self.mission)
        body.append('  </properties>')
        order = {"marine": 0, "hole": 1, "item": 2, "pay": 3, "alien": 4}
        actors = sorted((o for o in self.objects if o[0] != "box"), key=lambda o: order[o[0]])
        for kind, (c, r), props in actors:
            x = c * TILE
            if kind == "marine":
                body += object_line("marine", x, r * TILE, {"marine": "1"})
            elif kind == "hole":
                body += object_line("hole", x, r * TILE, dict(props, hole="1"))
            elif kind == "item":
                body += object_line("item", x, r * TILE + 16, {"item": "1"})
            elif kind == "pay":
                body += object_line("pay", x, r * TILE, {"pay": "1"})
            else:
                body += object_line("alien %d" % props["monster"], x, (r + 1) * TILE, props)
        body.append(' </objectgroup>')

        out.append('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" '
                   'renderorder="right-down" width="%d" height="%d" tilewidth="32" '
                   'tileheight="32" infinite="0" nextlayerid="7" nextobjectid="%d">'
                   % (self.w, self.h, next_id[0]))
        out.append(' <tileset firstgid="1" source="tileset.tsx"/>')
        for lid, name, grid in ((1, "floor", floor), (2, "decor", decor), (3, "walls", wall)):
            out.append(' <layer id="%d" name="%s" width="%d" height="%d">'
                       % (lid, name, self.w, self.h))
            out.append('  <data encoding="csv">')
            rows = [",".join(str(g) for g in row) for row in grid]
            out.append(",\n".join(rows))
            out.append('</data>')
            out.append(' </layer>')
        out += body
        out.append('</map>')
        return "\n".join(out) + "\n"

    def ascii(self):
        marks = {cell: kind[0].upper() for kind, cell, _ in self.objects}
        return "\n".join("".join(marks.get((c, r), "#" if self.wall[r][c] else ".")
                                 for c in range(self.w)) for r in range(self.h))

    def build(self):
        self.build_walls()
        corners = [self.rooms[0], self.rooms[self.rx - 1], self.rooms[-self.rx], self.rooms[-1]]
        self.start_room = self.rng.pick(corners)
        self.add_pillars()
        self.populate()
        return self


TSX = """<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tileset" tilewidth="32" tileheight="32" tilecount="32" columns="8">
 <image source="tileset.png" width="256" height="128"/>
</tileset>
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "maps")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "tileset.tsx"), "w", newline="\n") as f:
        f.write(TSX)
    for number, design in enumerate(LEVELS, start=1):
        level = Level(number, design).build()
        if os.environ.get("SHOW_LEVELS"):
            print("level %d\n%s\n" % (number, level.ascii()))
        with open(os.path.join(out_dir, "map%d.tmx" % number), "w", newline="\n") as f:
            f.write(level.tmx())


if __name__ == "__main__":
    main()
