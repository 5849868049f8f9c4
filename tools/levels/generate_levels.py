#!/usr/bin/env python3
"""Writes the 26 level maps (content/maps/map1.tmx .. map26.tmx) and their tileset.

The levels make one campaign. Each map is drawn in one of four layout families, taken in turn
(but for level 26, rooms where a cave would be):

  rooms:     rooms of different sizes joined by doors and by corridors of a few tiles, some
             opened into halls, some L-shaped, pillars in the larger ones;
  caves:     natural caverns, open halls joined by narrow passes at least three tiles wide;
  arenas:    one great hall broken up by cover blocks;
  corridors: long halls across the map, bulkheads with doors in them, side rooms in the walls
             between the halls, passages and shafts joining them.

Each family has its palette of floors and walls, and each level a landmark or two (a reactor, a
hangar of cargo containers, a flooded room, a collapsed wall, a control room) and the marks of
the fighting where its aliens wait. The aliens come in groups with a job (a nest round a hole,
the shooting kinds on ledges of cover beside the free-standing blocks, the lunging kinds in packs
by the doors and passes or in ambush in a side room's far end), each alien a few pixels off its
tile's centre; the boxes stand by the groups, a VIP box (health) for every
HEALTH_PER_ALIENS aliens.

The maps grow slowly (about three times in area from level 1 to 26) while the aliens grow from 3 to
over 80 and get tougher, so the density of aliens rises all the way: the later levels are meant to
be won with the guns bought in the shop, and the close-quarters ones among levels 19 to 26 (rooms
and corridors) are too much for the starter's gun. The layout comes from a seeded generator of our
own, so running the script again writes the very same bytes.

Every map is at least 1,088 pixels wide, wider than the widest screen shows (20:9 is about 1,067
design units), and nothing that matters starts where the HUD covers the map when the view rests in
a corner of the map or on the marine's start: under the two sticks, the pause button, the top
bar, the gun arrows or the compass button, on every screen 640 to 1,067 units wide (the level checker holds the maps to the same rule).

Object rectangles are 32 x 32. The game places each actor at a fixed offset from its
rectangle's bottom-left corner, so rectangles are drawn where that offset puts the actor in the
middle of its floor tile:
  marine, hole, pay point: on the actor's tile;
  box, alien:              one tile below the actor's tile;
  mission item:            half a tile below the actor's tile.

Usage: generate_levels.py [OUTPUT_DIR]   (default: content/maps next to this repository's tools/)
       SHOW_LEVELS=1 generate_levels.py  also prints each map as text
"""
import os
import sys

TILE = 32
FLOOR_GIDS = list(range(1, 9))      # tileset row 0
WALL_GIDS = list(range(9, 17))      # tileset row 1
DECOR_GIDS = list(range(17, 25))    # tileset row 2
WALL2_GIDS = list(range(25, 33))    # tileset row 3, the walls of the later levels
ROCK_GIDS = list(range(33, 41))     # tileset row 4, cave floors; 39 and 40 under water
MARK_GIDS = list(range(41, 49))     # tileset row 5, overlays: scorch, blood, pipes, cables, lanes
LANDMARK_GIDS = list(range(49, 57))  # tileset row 6, standing pieces of the landmarks
ROCK_WALL_GIDS = list(range(57, 65))  # tileset row 7, cave walls
SCORCH, BLOOD, PIPE_ACROSS, PIPE_DOWN, CABLES, LANE, DRAG, ACID = MARK_GIDS
REACTOR = LANDMARK_GIDS[0:4]        # top left, top right, bottom left, bottom right
CONSOLE, CONTAINER_LEFT, CONTAINER_RIGHT, COLLAPSED = LANDMARK_GIDS[4:8]
WATER = ROCK_GIDS[6:8]
RUBBLE, CRACK, OIL = DECOR_GIDS[7], DECOR_GIDS[0], DECOR_GIDS[1]

# The floor region of the corridors between rooms: a floor of their own.
PASSAGE_REGION = 99

KILLING, HOLE, ITEM = "Killing", "Hole", "Item"
ROOMS, CAVES, ARENAS, CORRIDORS = "rooms", "caves", "arenas", "corridors"
FAMILIES = [ROOMS, CAVES, ARENAS, CORRIDORS]
# The last cave gives way to rooms: the campaign closes at close quarters.
FAMILY_OF = {26: ROOMS}
# Killing, items and holes in turn; the hole missions crowd the end of the campaign.
MISSIONS = ([KILLING, KILLING, ITEM, HOLE] + [KILLING, ITEM, HOLE] * 5
            + [KILLING, HOLE, HOLE, KILLING, HOLE, HOLE, KILLING])

# What the HUD covers, in design units on a screen 480 high, origin bottom left (the same figures
# as the level checker's): the sticks' centres stand 115 in from the lower corners and their knobs
# reach out to 82; the top bar takes the top 34, the pause button a square of 48 centred 29 below
# the top in the middle; the gun arrows are squares of 44 centred 30 above the bottom, 40 and 190
# in from the right edge, with the gun frame (77 x 30) centred 115 in and 20 up between them; the
# compass button is a square of 56 centred 35 in from the right edge and 190 up. Every visible
# width from 640 (4:3) to 1067 (20:9) counts.
VIEW_HEIGHT = 480
VIEW_WIDTHS = range(640, 1068)
STICK_IN, STICK_REACH = 115, 82
TOP_BAR = 34
PAUSE_HALF, PAUSE_BELOW_TOP = 24, 29
# Boxes of the right-hand buttons: (centre's distance in from the right edge, centre's height,
# width, height).
RIGHT_BOXES = ((40, 30, 44, 44), (190, 30, 44, 44), (115, 20, 77, 30), (35, 190, 56, 56))
# An actor counts as under the HUD when its position comes this close to it.
ACTOR_MARGIN = 6
# No alien starts nearer the marine than this, in tiles, even through a wall: the first fight is
# one the player walks up to.
ALIEN_CLEAR_OF_START = 14
# One VIP box (the only health a map holds) for every this many aliens: those the map places and
# one wave of each hole.
HEALTH_PER_ALIENS = 15
# How far an alien may stand off its tile's centre, in pixels each way.
NUDGE = 9
# Which alien kinds shoot (the game's alien table): the others lunge at the marine.
SHOOTS = [False, False, False, True, True, True, True, True, True, True]
# A wall piece standing free of the map's edges and smaller than this, in tiles, is cover.
BLOCK_MOST = 40
# The map's own coins (boxes with a "gold" property) start on this level; a level's boxes of coins
# hold COIN_RATE times the square of its number less COINS_FROM plus 4, in gold.
COINS_FROM = 7
COIN_RATE = 18


# A level drawn again with another seed: the first draw left the bot (--autoplay) or the
# human-like bot (--autoplay-human) unable to find its way through on some seed, and the suite and
# the campaign play every level with the bots from several seeds (the arenas' halls of cover,
# levels 15, 19 and 23, and the closing rooms, levels 25 and 26, took the most redraws). Levels 21
# and 25 are the redraws that play as close to their earlier draws as the redraws came. Level 1
# is redrawn for its first view: the first draw opened on rows of wall, pipe and plate edges that
# the GL and software renderers sample a pixel apart, past what the renderers' test of one frame
# of play allows.
VARIANTS = {1: 1, 5: 1, 11: 1, 15: 8, 19: 1, 20: 2, 21: 1, 22: 1, 23: 7, 25: 4, 26: 5}


def hole(heath, loop, num, lo, hi, radius):
    return {"heath": heath, "loop": loop, "num": num, "min": lo, "max": hi, "radius": radius}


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


# ---- the campaign: what each level holds -----------------------------------------------------

def design(number):
    """Size, family, mission and cast of level `number` (1 to 26)."""
    t = (number - 1) / 25.0
    family = FAMILY_OF.get(number, FAMILIES[(number - 1) % 4])
    mission = MISSIONS[number - 1]
    w = 35 + round(t * 27)
    h = 26 + round(t * 18)
    # Aliens on the map: 3 on level 1, over 40 on level 26 (more at close quarters), the kinds
    # climbing with them.
    count = 2 + round(number * 1.3 + t * t * 34)
    if family == CORRIDORS:
        # The halls are narrow and the fights short: a few more aliens make up for it.
        count = count * 11 // 10
    # The closing levels (19 on) in rooms and corridors are fought at close quarters, where an
    # alien wakes before the marine can pick it off from afar: there they come in bigger packs of
    # shooters, so a gun that kills twice as fast keeps the marine alive and the starter's does not.
    close = number >= 19 and family in (ROOMS, CORRIDORS)
    if close and family == ROOMS:
        count = count * 5 // 4
    elif close:
        count = count * 13 // 10
    if mission == HOLE:
        count = count * 2 // 3
    elif mission == ITEM:
        count = count * 5 // 6
    top = min(9, (number * 2) // 5 + (1 if number >= 15 else 0))
    low = max(0, top - (4 if number < 15 else 3))
    aliens = [low + (i * 7919 + number) % (top - low + 1) for i in range(count)] if top else [0] * count
    # From level 17 on, half the aliens are lungers (kind 2, the hardest-hitting on contact) that
    # come in swarms: the gun must stop them before they reach the marine. The close-quarters
    # levels keep to the shooters.
    if number >= 17 and not close:
        aliens = [2 if i % 2 == 0 else kind for i, kind in enumerate(aliens)]
    pack = 2 + number // 5 if number < 17 else 12 if close else 10
    holes = []
    if mission == HOLE:
        n_holes = 1 + number // 6
        for i in range(n_holes):
            heath = 30 + number * 5 + (number * number // 2 if number >= 17 else 0) + i * 10
            # Late holes send waves for as long as they stand; at close quarters they take longer
            # to bring down.
            loop = 2 + number // 7 if number < 19 else number // 3
            if close:
                heath = heath * (4 if family == ROOMS else 5) // 4
            holes.append(hole(heath, loop, 2 + number // 6, max(0, top - 3) if number < 17 else 2, top,
                              60 + min(number * 2, 60)))
    items = 2 + number // 5 if mission == ITEM else 0
    boxes = 4 + number // 2
    return {"w": w, "h": h, "family": family, "mission": mission, "aliens": sorted(aliens),
            "holes": holes, "items": items, "boxes": boxes, "pack": pack, "coins": coins(number)}


def coins(number):
    """The map's own coins: how many boxes of gold the level holds and what each is worth. The first
    levels pay with their rating alone; from level 7 on the gold by the fights grows faster than
    the fights' length, so a late level pays more a minute than an early one and the shop's marines
    come within reach in one play-through (marine 2 before level 16, marine 3 before level 23)."""
    if number < COINS_FROM:
        return 0, 0
    total = COIN_RATE * (number - COINS_FROM + 4) ** 2
    count = 2 + number // 4
    return count, max(10, total // count // 10 * 10)


# ---- layout families ---------------------------------------------------------------------------

class Layout:
    """A wall grid and, for each floor cell, a region number (for the floor tiles)."""

    def __init__(self, w, h, rng):
        self.w, self.h, self.rng = w, h, rng
        self.wall = [[True] * w for _ in range(h)]
        self.region = {}
        # Cells of the doorways between rooms and of the corridors joining them: the ways a pack
        # waits by.
        self.doors, self.passages = set(), set()

    def inside(self, c, r):
        return 0 < c < self.w - 1 and 0 < r < self.h - 1

    def carve(self, c, r, region=0):
        if self.inside(c, r):
            self.wall[r][c] = False
            self.region.setdefault((c, r), region)

    def carve_rect(self, left, top, width, height, region=0):
        for r in range(top, top + height):
            for c in range(left, left + width):
                self.carve(c, r, region)

    def floor_cells(self):
        return [(c, r) for r in range(self.h) for c in range(self.w) if not self.wall[r][c]]

    def clear_around(self, c, r, margin):
        for rr in range(r - margin, r + margin + 1):
            for cc in range(c - margin, c + margin + 1):
                if not (0 <= cc < self.w and 0 <= rr < self.h) or self.wall[rr][cc]:
                    return False
        return True

    def add_block(self, left, top, width, height):
        """A wall block, kept only where two tiles of floor stay all round it."""
        if all(self.clear_around(c, r, 2) for r in range(top, top + height)
               for c in range(left, left + width)):
            for r in range(top, top + height):
                for c in range(left, left + width):
                    self.wall[r][c] = True
            return True
        return False

    def keep_wide_and_connected(self):
        """Floor only where a 3 x 3 square of floor fits (no passage a marine cannot take), and
        only the largest connected part of it."""
        wide = set()
        for r in range(1, self.h - 2):
            for c in range(1, self.w - 2):
                if all(not self.wall[rr][cc] for rr in range(r, r + 3) for cc in range(c, c + 3)):
                    for rr in range(r, r + 3):
                        for cc in range(c, c + 3):
                            wide.add((cc, rr))
        best = set()
        seen = set()
        for cell in sorted(wide):
            if cell in seen:
                continue
            part, queue = {cell}, [cell]
            seen.add(cell)
            while queue:
                c, r = queue.pop()
                for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
                    if n in wide and n not in seen:
                        seen.add(n)
                        part.add(n)
                        queue.append(n)
            if len(part) > len(best):
                best = part
        for r in range(self.h):
            for c in range(self.w):
                self.wall[r][c] = (c, r) not in best
        self.region = {cell: self.region.get(cell, 0) for cell in best}


def split(total, parts, rng):
    """Sizes of `parts` spans filling `total` tiles with one wall tile between neighbours."""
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


def joined_pairs(cells_across, cells_down, rng, extra_percent):
    """A spanning tree over a grid of cells (and a few more links, for loops)."""
    edges = []
    for j in range(cells_down):
        for i in range(cells_across):
            if i + 1 < cells_across:
                edges.append(((i, j), (i + 1, j)))
            if j + 1 < cells_down:
                edges.append(((i, j), (i, j + 1)))
    rng.shuffle(edges)
    parent = {(i, j): (i, j) for j in range(cells_down) for i in range(cells_across)}

    def find(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    links = []
    for a, b in edges:
        ra, rb = find(a), find(b)
        if ra != rb:
            parent[ra] = rb
            links.append((a, b))
        elif rng.chance(extra_percent):
            links.append((a, b))
    return links


def carve_passage(lay, a, b, across_axis, rng, region):
    """A corridor four tiles wide from room `a` to room `b` (rectangles left, top, right,
    bottom, inclusive) through the walls between them: straight where the rooms face each other
    widely enough, else with a dog-leg in the middle of the gap. `across_axis` is True when `b`
    lies right of `a`, False when below it. The passage's cells are noted in lay.passages."""
    def cut(left, top, right, bottom):
        for r in range(top, bottom + 1):
            for c in range(left, right + 1):
                if lay.wall[r][c]:
                    lay.passages.add((c, r))
                lay.carve(c, r, region)
    if across_axis:
        lo, hi = max(a[1], b[1]), min(a[3], b[3])
        if hi - lo >= 5:
            r = rng.between(lo + 1, hi - 4)
            cut(a[2] + 1, r, b[0] - 1, r + 3)
            return
        ra, rb = rng.between(a[1], a[3] - 3), rng.between(b[1], b[3] - 3)
        m = rng.between(a[2] + 1, max(a[2] + 1, b[0] - 4))
        cut(a[2] + 1, ra, m + 3, ra + 3)
        cut(m, min(ra, rb), m + 3, max(ra, rb) + 3)
        cut(m, rb, b[0] - 1, rb + 3)
    else:
        lo, hi = max(a[0], b[0]), min(a[2], b[2])
        if hi - lo >= 5:
            c = rng.between(lo + 1, hi - 4)
            cut(c, a[3] + 1, c + 3, b[1] - 1)
            return
        ca, cb = rng.between(a[0], a[2] - 3), rng.between(b[0], b[2] - 3)
        m = rng.between(a[3] + 1, max(a[3] + 1, b[1] - 4))
        cut(ca, a[3] + 1, ca + 3, m + 3)
        cut(min(ca, cb), m, max(ca, cb) + 3, m + 3)
        cut(cb, m, cb + 3, b[1] - 1)


def rooms_layout(w, h, rng, number):
    """Rooms on a loose grid, one to a cell of it, linked along a spanning tree (and a few more
    links, for loops). A link is a door in the wall two rooms share, now and then opened wide into
    one hall, or, from level 2 on, a corridor of a few tiles through the thicker walls of rooms
    that stand apart: a room keeps off the edges of its cell where it does not open by a door,
    so the rooms come in different sizes and stand at different places. Some rooms are L-shaped,
    the larger ones have pillars. The first level keeps plain rooms opening into each other, with
    room for its first box straight ahead of the marine."""
    lay = Layout(w, h, rng)
    across = max(2, w // 13)
    down = max(1, h // 12)
    widths, heights = split(w - 2, across, rng), split(h - 2, down, rng)
    lefts, tops = [1], [1]
    for s in widths[:-1]:
        lefts.append(lefts[-1] + s + 1)
    for s in heights[:-1]:
        tops.append(tops[-1] + s + 1)
    links = joined_pairs(across, down, rng, 30)
    # About two links in five are corridors (four tiles wide, as the widest doors); the rest doors.
    passage = {link: number > 1 and rng.chance(40) for link in links}
    # How far each room keeps off each edge of its cell (left, top, right, bottom): none where a
    # door opens or the map ends, one or two tiles where a corridor leaves (a corridor three to
    # five tiles long), up to one elsewhere.
    sides = {}
    for (i, j), (i2, j2) in links:
        a, b = (0, 2) if i2 != i else (1, 3)
        sides[((i, j), b)] = sides[((i2, j2), a)] = "passage" if passage[((i, j), (i2, j2))] else "door"
    insets, least = {}, {}
    for j in range(down):
        for i in range(across):
            inset, floor = [], []
            for side in range(4):
                kind = sides.get(((i, j), side))
                if number == 1 or kind == "door":
                    inset.append(0)
                elif kind == "passage":
                    inset.append(rng.between(1, 2))
                elif (i == 0, j == 0, i == across - 1, j == down - 1)[side]:
                    inset.append(0)     # the map's edge: no room to spare there
                else:
                    inset.append(rng.between(0, 1))
                floor.append(1 if kind == "passage" else 0)
            # A room keeps six tiles each way, a corridor's end a tile of wall at least.
            for lo, hi, span in ((0, 2, widths[i]), (1, 3, heights[j])):
                while span - inset[lo] - inset[hi] < 6 and (inset[lo] > floor[lo] or inset[hi] > floor[hi]):
                    side = lo if inset[lo] - floor[lo] >= inset[hi] - floor[hi] else hi
                    inset[side] -= 1
            insets[(i, j)], least[(i, j)] = inset, floor

    def rect(i, j):
        e = insets[(i, j)]
        return (lefts[i] + e[0], tops[j] + e[1], lefts[i] + widths[i] - 1 - e[2],
                tops[j] + heights[j] - 1 - e[3])

    # Two rooms joined by a door face each other over five tiles at least: where they would not,
    # both keep as close to their cells' edges across the door as their corridors allow.
    for (i, j), (i2, j2) in links:
        if passage[((i, j), (i2, j2))]:
            continue
        lo, hi = (1, 3) if i2 != i else (0, 2)
        a, b = rect(i, j), rect(i2, j2)
        if min(a[hi], b[hi]) - max(a[lo], b[lo]) < 4:
            for cell in ((i, j), (i2, j2)):
                insets[cell][lo], insets[cell][hi] = least[cell][lo], least[cell][hi]
    rooms = {(i, j): rect(i, j) for j in range(down) for i in range(across)}
    for (i, j), (left, top, right, bottom) in rooms.items():
        lay.carve_rect(left, top, right - left + 1, bottom - top + 1, region=j * across + i)
    mouths = set()
    for (i, j), (i2, j2) in links:
        a, b = rooms[(i, j)], rooms[(i2, j2)]
        if passage[((i, j), (i2, j2))]:
            before = set(lay.passages)
            carve_passage(lay, a, b, i2 != i, rng, PASSAGE_REGION)
            mouths |= lay.passages - before
            continue
        # A wide opening makes two rooms one hall; a quarter of the doors do.
        wide = rng.chance(25)
        if i2 != i:      # a door in the wall column between two rooms side by side
            lo, hi = max(a[1], b[1]), min(a[3], b[3])
            span = hi - lo + 1
            size = span if wide else min(span, rng.between(3, 4))
            start = lo + (0 if wide or span - size < 2 else rng.between(1, span - size - 1))
            col = a[2] + 1
            for r in range(start, start + size):
                lay.carve(col, r, j * across + i)
                mouths.add((col, r))
        else:            # a door in the wall row between two rooms one above the other
            lo, hi = max(a[0], b[0]), min(a[2], b[2])
            span = hi - lo + 1
            size = span if wide else min(span, rng.between(3, 4))
            start = lo + (0 if wide or span - size < 2 else rng.between(1, span - size - 1))
            row = a[3] + 1
            for c in range(start, start + size):
                lay.carve(c, row, j * across + i)
                mouths.add((c, row))
    lay.doors = mouths - lay.passages
    # Some rooms lose a corner to the walls (machinery, a stairwell, a store behind the wall):
    # L-shaped rooms beside the square ones. A corner is walled up only where no door or corridor
    # opens into it and the room keeps a span of at least five tiles each way. The first level
    # keeps plain rooms, its first box straight ahead of the marine.
    for (i, j), (left0, top0, right0, bottom0) in rooms.items():
        rw, rh = right0 - left0 + 1, bottom0 - top0 + 1
        if number == 1 or rw < 11 or rh < 9 or not rng.chance(55):
            continue
        cw, ch = rng.between(rw // 3, rw - 6), rng.between(rh // 3, rh - 6)
        left = left0 if rng.chance(50) else left0 + rw - cw
        top = top0 if rng.chance(50) else top0 + rh - ch
        if any(left - 2 <= c < left + cw + 2 and top - 2 <= r < top + ch + 2 for c, r in mouths):
            continue
        for r in range(top, top + ch):
            for c in range(left, left + cw):
                lay.wall[r][c] = True
                lay.region.pop((c, r), None)
    shapes = [(2, 2), (1, 3), (3, 1), (1, 4), (4, 1)]
    for (i, j), (left0, top0, right0, bottom0) in rooms.items():
        rw, rh = right0 - left0 + 1, bottom0 - top0 + 1
        if rw < 10 or rh < 8:
            continue
        # More cover the later the level, where the shooters come.
        for _ in range(rng.between(1, 2 + rw * rh // 90 + number // 8)):
            pw, ph = rng.pick(shapes)
            if rw < pw + 6 or rh < ph + 6:
                continue
            lay.add_block(rng.between(left0 + 3, left0 + rw - 3 - pw),
                          rng.between(top0 + 3, top0 + rh - 3 - ph), pw, ph)
    return lay


def caves_layout(w, h, rng, number):
    lay = Layout(w, h, rng)
    cells = [[rng.chance(44) for _ in range(w)] for _ in range(h)]
    for _ in range(5):
        nxt = [[True] * w for _ in range(h)]
        for r in range(1, h - 1):
            for c in range(1, w - 1):
                walls = sum(cells[rr][cc] for rr in range(r - 1, r + 2) for cc in range(c - 1, c + 2))
                nxt[r][c] = walls >= 5
        cells = nxt
    for r in range(1, h - 1):
        for c in range(1, w - 1):
            if not cells[r][c]:
                lay.carve(c, r, (c // 12 + r // 9) % 4)
    # A winding trunk from one end to the other keeps the caverns one cave system.
    r = h // 2
    for c in range(2, w - 2):
        r = max(2, min(h - 3, r + rng.between(-1, 1)))
        lay.carve_rect(c - 1, r - 1, 3, 3, (c // 12) % 4)
    lay.keep_wide_and_connected()
    return lay


def arenas_layout(w, h, rng, number):
    lay = Layout(w, h, rng)
    lay.carve_rect(1, 1, w - 2, h - 2)
    for cell in lay.floor_cells():
        lay.region[cell] = ((cell[0] * 3) // w + (cell[1] * 2) // h) % 4
    # Cover: blocks and short walls strewn over the hall, thicker towards its middle.
    shapes = [(2, 2), (3, 2), (2, 3), (1, 4), (4, 1), (5, 1), (1, 5), (3, 3)]
    wanted = (w * h) // 55
    placed = tries = 0
    while placed < wanted and tries < wanted * 30:
        tries += 1
        pw, ph = rng.pick(shapes)
        if lay.add_block(rng.between(3, w - 4 - pw), rng.between(3, h - 4 - ph), pw, ph):
            placed += 1
    return lay


def corridors_layout(w, h, rng, number):
    """Long halls across the map, one above the other, the thick walls between them hollowed out
    into side rooms (stores, cabins, pump rooms) that open off a hall by a door, now and then off
    both halls, a way through; short passages and a few shafts running down through the halls
    join them too, and bulkheads with doors break the halls up."""
    lay = Layout(w, h, rng)
    # Halls five or six tiles high, walls six to nine thick between them (five on the smallest
    # maps), filling the map's height: as many halls as fit, the rows left over shared out at
    # random.
    inner = h - 2
    count = max(2, (inner + 5) // 10)
    least_wall = 6 if count * 5 + (count - 1) * 6 <= inner else 5
    heights, walls = [5] * count, [least_wall] * (count - 1)
    spare = inner - sum(heights) - sum(walls)
    while spare > 0:
        grow = [("hall", k) for k in range(count) if heights[k] < 6] + \
               [("wall", k) for k in range(count - 1) if walls[k] < 9] or \
            [("hall", k) for k in range(count)]
        what, k = rng.pick(grow)
        if what == "hall":
            heights[k] += 1
        else:
            walls[k] += 1
        spare -= 1
    halls = []
    top = 1
    for k in range(count):
        halls.append((top, heights[k]))
        top += heights[k] + (walls[k] if k < count - 1 else 0)
    for n, (top, height) in enumerate(halls):
        lay.carve_rect(1, top, w - 2, height, n % 4)
    for n in range(len(halls) - 1):
        upper, lower = halls[n], halls[n + 1]
        gap_top, gap_bottom = upper[0] + upper[1], lower[0]
        # Side rooms in the wall between the two halls, a wall tile from each.
        room_top, room_height = gap_top + 1, gap_bottom - gap_top - 2
        c = rng.between(2, 5)
        while room_height >= 3 and c + 5 <= w - 2:
            width = min(rng.between(5, 9), w - 2 - c)
            if rng.chance(70):
                lay.carve_rect(c, room_top, width, room_height, 5 + n % 3)
                door = rng.between(c, c + width - 4)
                way = rng.below(4)      # 0, 1: into the hall above; 2: below; 3: both
                if way != 2:
                    lay.carve_rect(door, gap_top, 4, 1, 5 + n % 3)
                    lay.doors |= {(door + k, gap_top) for k in range(4)}
                if way >= 2:
                    door = rng.between(c, c + width - 4)
                    lay.carve_rect(door, gap_bottom - 1, 4, 1, 5 + n % 3)
                    lay.doors |= {(door + k, gap_bottom - 1) for k in range(4)}
            c += width + rng.between(2, 4)
        for _ in range(rng.between(1, 2)):
            c = rng.between(2, w - 7)
            lay.carve_rect(c, gap_top, rng.between(4, 5), gap_bottom - gap_top, n % 4)
    for _ in range(max(1, w // 30)):
        c = rng.between(3, w - 9)
        lay.carve_rect(c, 1, 5, h - 2, 4)
    # Bulkheads across the halls, each with a door, so a hall is not one long shooting gallery.
    for n, (top, height) in enumerate(halls):
        for _ in range(w // 16):
            c = rng.between(8, w - 9)
            door = rng.between(top, top + height - 4)
            for r in range(top, top + height):
                if not (door <= r < door + 4) and lay.clear_around(c, r, 0):
                    lay.wall[r][c] = True
    lay.keep_wide_and_connected()
    return lay


LAYOUTS = {ROOMS: rooms_layout, CAVES: caves_layout, ARENAS: arenas_layout,
           CORRIDORS: corridors_layout}


# ---- one level --------------------------------------------------------------------------------

class Level:
    def __init__(self, number):
        d = design(number)
        self.number = number
        self.w, self.h = d["w"], d["h"]
        self.family, self.mission = d["family"], d["mission"]
        self.aliens, self.holes, self.items, self.boxes = d["aliens"], d["holes"], d["items"], d["boxes"]
        self.pack = d["pack"]
        self.coin_boxes, self.coin_worth = d["coins"]
        self.rng = Rng(number * 7919 + 17 + 104729 * VARIANTS.get(number, 0))
        self.layout = LAYOUTS[self.family](self.w, self.h, self.rng, number)
        self.wall = self.layout.wall
        self.add_landmarks()
        self.reserved = [[False] * self.w for _ in range(self.h)]
        self.objects = []   # (kind, cell, extra properties)
        self.nudges = {}    # object index: (right, down) in pixels off the tile
        # A draw of its own, so that nudging leaves where everything stands as it was.
        self.nudge_rng = Rng(number * 6007 + 29)
        self.covered = self.hud_cover()

    # ---- what the HUD covers --------------------------------------------------------------------
    def actor_point(self, kind, cell):
        """Where the game shows an actor placed on `cell`: map pixels, origin bottom left."""
        c, r = cell
        x = c * TILE + 16
        y = (self.h - 1 - r) * TILE + 16
        if kind == "alien":
            x, y = x + 4, y - 4        # the alien's own offset from its rectangle
        return x, y

    def views(self):
        """Bottom-left corners of the view at rest: in each corner of the map, for each screen."""
        mw, mh = self.w * TILE, self.h * TILE
        for vw in VIEW_WIDTHS:
            for x in (0, mw - vw):
                for y in (0, mh - VIEW_HEIGHT):
                    yield vw, x, y

    @staticmethod
    def under_hud(vw, sx, sy, margin):
        """Whether a point of the screen (design units, origin bottom left) is under the HUD."""
        for cx in (STICK_IN, vw - STICK_IN):
            if (sx - cx) ** 2 + (sy - STICK_IN) ** 2 <= (STICK_REACH + margin) ** 2:
                return True
        if abs(sx - vw / 2) <= PAUSE_HALF + margin and sy >= VIEW_HEIGHT - PAUSE_BELOW_TOP - PAUSE_HALF - margin:
            return True
        if sy >= VIEW_HEIGHT - TOP_BAR - margin:
            return True
        return any(abs(sx - (vw - inset)) <= w / 2 + margin and abs(sy - up) <= h / 2 + margin
                   for inset, up, w, h in RIGHT_BOXES)

    @staticmethod
    def hud_boxes(vw, margin):
        """Screen rectangles (x0, y0, x1, y1) that hold everything under_hud can answer yes to."""
        stick = STICK_REACH + margin
        yield STICK_IN - stick, STICK_IN - stick, STICK_IN + stick, STICK_IN + stick
        yield vw - STICK_IN - stick, STICK_IN - stick, vw - STICK_IN + stick, STICK_IN + stick
        yield 0, VIEW_HEIGHT - PAUSE_BELOW_TOP - PAUSE_HALF - margin, vw, VIEW_HEIGHT
        for inset, up, w, h in RIGHT_BOXES:
            yield vw - inset - w / 2 - margin, up - h / 2 - margin, vw - inset + w / 2 + margin, up + h / 2 + margin

    def cover_of(self, views):
        """Cells whose alien or marine point some view of `views` shows under the HUD. Only the
        cells near the HUD of each view are tried: every screen width is a view of its own."""
        covered = set()
        for vw, vx, vy in views:
            for x0, y0, x1, y1 in self.hud_boxes(vw, ACTOR_MARGIN):
                # Map rows grow downward; an actor point lies within 16 (alien: 20) of its cell's centre.
                c0 = max(0, int((vx + x0 - 20) // TILE)); c1 = min(self.w - 1, int((vx + x1 + 20) // TILE))
                y_lo, y_hi = vy + y0 - 20, vy + y1 + 20
                r0 = max(0, int(self.h - 1 - y_hi // TILE)); r1 = min(self.h - 1, int(self.h - 1 - y_lo // TILE) + 1)
                for r in range(r0, r1 + 1):
                    for c in range(c0, c1 + 1):
                        if (c, r) in covered:
                            continue
                        for kind in ("alien", "marine"):
                            x, y = self.actor_point(kind, (c, r))
                            sx, sy = x - vx, y - vy
                            if 0 <= sx <= vw and 0 <= sy <= VIEW_HEIGHT and self.under_hud(vw, sx, sy, ACTOR_MARGIN):
                                covered.add((c, r))
                                break
        return covered

    def hud_cover(self):
        return self.cover_of(list(self.views()))

    def start_views(self, cell):
        """The view centred on the marine's start, held inside the map, for each screen."""
        mw, mh = self.w * TILE, self.h * TILE
        x, y = self.actor_point("marine", cell)
        for vw in VIEW_WIDTHS:
            yield (vw, min(max(x - vw / 2, 0), mw - vw), min(max(y - VIEW_HEIGHT / 2, 0), mh - VIEW_HEIGHT))

    # ---- landmarks --------------------------------------------------------------------------------
    def roominess(self, cell, most=5):
        """How many tiles of floor stand all round a floor cell, up to `most`."""
        m = 0
        while m < most and self.layout.clear_around(cell[0], cell[1], m + 1):
            m += 1
        return m

    def roomiest(self, avoid=(), gap=10):
        """A floor cell in the middle of the largest open space, away from the cells in `avoid`."""
        best, best_key = None, None
        for cell in self.layout.floor_cells():
            if any(abs(cell[0] - a[0]) + abs(cell[1] - a[1]) < gap for a in avoid):
                continue
            key = (self.roominess(cell), -abs(cell[0] - self.w // 2) - abs(cell[1] - self.h // 2), cell)
            if best_key is None or key > best_key:
                best, best_key = cell, key
        return best

    def wall_faces(self, near, reach):
        """Wall cells with floor beside them within `reach` tiles of `near`, nearest first."""
        faces = []
        for r in range(1, self.h - 1):
            for c in range(1, self.w - 1):
                if self.wall[r][c] and (c, r) not in self.wall_tiles and \
                        abs(c - near[0]) + abs(r - near[1]) <= reach and \
                        any(not self.wall[rr][cc] for cc, rr in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1))):
                    faces.append((abs(c - near[0]) + abs(r - near[1]), (c, r)))
        return [cell for _, cell in sorted(faces)]

    def ring(self, left, top, width, height, gid):
        for r in range(top - 1, top + height + 1):
            for c in range(left - 1, left + width + 1):
                if 0 <= c < self.w and 0 <= r < self.h and not self.wall[r][c]:
                    self.marks[(c, r)] = gid

    def reactor(self, avoid=()):
        at = self.roomiest(avoid)
        if at is None or not self.layout.add_block(at[0], at[1], 2, 2):
            return None
        for n, (dc, dr) in enumerate(((0, 0), (1, 0), (0, 1), (1, 1))):
            self.wall_tiles[(at[0] + dc, at[1] + dr)] = REACTOR[n]
        self.ring(at[0], at[1], 2, 2, LANE)
        self.landmarks.append("reactor")
        return at

    def consoles(self, near, count):
        faces = self.wall_faces(near, 12)
        for cell in faces[:count]:
            self.wall_tiles[cell] = CONSOLE

    def flooded(self, at, radius):
        if at is None:
            return
        for cell in self.layout.floor_cells():
            d2 = (cell[0] - at[0]) ** 2 + (cell[1] - at[1]) ** 2
            if d2 <= radius * radius:
                self.floor_tiles[cell] = WATER[(cell[0] + cell[1]) % 2]
        self.landmarks.append("flooded room")

    def collapsed_wall(self, avoid=()):
        """A stretch of wall between two spaces brought down: slabs where it stood, rubble either
        side of it. It still bars the way (the map's passages stay as drawn)."""
        thin = [(c, r) for r in range(2, self.h - 2) for c in range(2, self.w - 2)
                if self.wall[r][c] and (c, r) not in self.wall_tiles
                and ((not self.wall[r][c - 1] and not self.wall[r][c + 1])
                     or (not self.wall[r - 1][c] and not self.wall[r + 1][c]))
                and all(abs(c - a[0]) + abs(r - a[1]) >= 8 for a in avoid)]
        if not thin:
            return None
        at = self.rng.pick(thin)
        for cell in thin:
            if abs(cell[0] - at[0]) + abs(cell[1] - at[1]) <= 2:
                self.wall_tiles[cell] = COLLAPSED
        for cell in self.layout.floor_cells():
            d = abs(cell[0] - at[0]) + abs(cell[1] - at[1])
            if d <= 3 and self.rng.chance(70 - d * 12):
                self.marks[cell] = RUBBLE
        self.landmarks.append("collapsed wall")
        return at

    def hangar(self):
        """Cargo containers parked over the hall, hazard lanes before them and drag marks between."""
        placed = tries = 0
        wanted = 2 + (self.w * self.h) // 500
        while placed < wanted and tries < 200:
            tries += 1
            c, r = self.rng.between(4, self.w - 6), self.rng.between(4, self.h - 5)
            if self.layout.add_block(c, r, 2, 1):
                self.wall_tiles[(c, r)] = CONTAINER_LEFT
                self.wall_tiles[(c + 1, r)] = CONTAINER_RIGHT
                for cc in range(c - 1, c + 3):
                    if not self.wall[r + 1][cc]:
                        self.marks[(cc, r + 1)] = LANE
                if not self.wall[r - 1][c]:
                    self.marks[(c, r - 1)] = DRAG
                placed += 1
        if placed:
            self.landmarks.append("hangar")

    def pipes(self, runs):
        """Pipe runs along the foot of walls: the station's plumbing, on floor the marine walks."""
        cells = [(c, r) for c, r in self.layout.floor_cells() if self.wall[r - 1][c] or self.wall[r][c - 1]]
        for _ in range(runs if cells else 0):
            c, r = self.rng.pick(cells)
            if self.wall[r - 1][c]:
                while c < self.w - 1 and not self.wall[r][c] and self.wall[r - 1][c]:
                    self.marks.setdefault((c, r), PIPE_ACROSS)
                    c += 1
            elif self.wall[r][c - 1]:
                while r < self.h - 1 and not self.wall[r][c] and self.wall[r][c - 1]:
                    self.marks.setdefault((c, r), PIPE_DOWN)
                    r += 1

    def add_landmarks(self):
        """One or two landmarks a level, by family, so that each level is a place one can tell
        from the others: a reactor hall, a flooded cavern, a hangar, a wall brought down."""
        self.wall_tiles, self.floor_tiles, self.marks, self.landmarks = {}, {}, {}, []
        n = self.number
        if self.family == ROOMS:
            at = self.reactor()
            if at:
                self.consoles(at, 3 + n // 6)
            if n % 2 == 0:
                self.flooded(self.roomiest(avoid=[at] if at else [], gap=14), 3)
            self.collapsed_wall(avoid=[at] if at else [])
            self.pipes(4 + n // 4)
        elif self.family == CAVES:
            hall = self.roomiest()
            self.flooded(hall, 3 + n // 10)
            self.collapsed_wall(avoid=[hall])
        elif self.family == ARENAS:
            self.hangar()
            if n % 2 == 1:
                self.reactor()
        else:
            self.pipes(6 + n // 3)
            hall = self.roomiest()
            self.consoles(hall, 4 + n // 5)
            self.flooded(self.roomiest(avoid=[hall], gap=16), 2)
            self.landmarks.append("control room")

    # ---- where the aliens wait ------------------------------------------------------------------
    def chokes(self):
        """Floor cells in a narrow way (a door, a pass, a gap in a bulkhead): walls on both sides
        within two tiles, across or up and down."""
        out = []
        for cell in self.dist:
            c, r = cell
            across = any(self.wall[r][c - k] for k in (1, 2)) and any(self.wall[r][c + k] for k in (1, 2)) \
                if 2 <= c < self.w - 2 else False
            down = any(self.wall[r - k][c] for k in (1, 2)) and any(self.wall[r + k][c] for k in (1, 2)) \
                if 2 <= r < self.h - 2 else False
            if across != down:
                out.append(cell)
        return out

    def passes(self):
        """The caves' narrow passes: floor cells whose run of floor one way is at most six tiles
        while the other way runs on for seven or more (the neck between two halls), wider than
        chokes() finds in rock."""
        def run(cell, dc, dr):
            n = 1
            for sign in (1, -1):
                c, r = cell[0] + dc * sign, cell[1] + dr * sign
                while not self.wall[r][c]:
                    n += 1
                    c, r = c + dc * sign, r + dr * sign
            return n
        out = []
        for cell in self.dist:
            across, down = run(cell, 1, 0), run(cell, 0, 1)
            if (across <= 6 and down >= 7) or (down <= 6 and across >= 7):
                out.append(cell)
        return out

    def blocks(self):
        """Wall cells of free-standing blocks: wall pieces touching no edge of the map and
        smaller than BLOCK_MOST tiles (cover, pillars, containers, the reactor)."""
        seen, out = set(), set()
        for r in range(self.h):
            for c in range(self.w):
                if not self.wall[r][c] or (c, r) in seen:
                    continue
                part, queue, edge = [], [(c, r)], False
                seen.add((c, r))
                while queue:
                    cc, rr = queue.pop()
                    part.append((cc, rr))
                    edge = edge or cc in (0, self.w - 1) or rr in (0, self.h - 1)
                    for n in ((cc + 1, rr), (cc - 1, rr), (cc, rr + 1), (cc, rr - 1)):
                        if 0 <= n[0] < self.w and 0 <= n[1] < self.h and self.wall[n[1]][n[0]] and n not in seen:
                            seen.add(n)
                            queue.append(n)
                if not edge and len(part) < BLOCK_MOST:
                    out.update(part)
        return out

    def cover_spots(self):
        """Floor cells right beside a free-standing block, with the way off it (right, down): the
        ledges of cover shooters wait on. A cell behind its block, seen from the marine's way in
        (the floor across the block is nearer the start), comes first."""
        blocks = self.blocks()
        behind, beside = {}, {}
        for cell in self.dist:
            c, r = cell
            # One wall beside it, the block's, and room all round the next cell off it: a ledge,
            # not a corner the marine cannot come near.
            if sum(self.wall[r + dr][c + dc] for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))) != 1:
                continue
            for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if (c - dc, r - dr) not in blocks or not self.layout.clear_around(c + dc, r + dr, 1):
                    continue
                # Across the block: the first floor past it, going the other way.
                k = 1
                while (c - dc * k, r - dr * k) in blocks:
                    k += 1
                front = (c - dc * k, r - dr * k)
                away = (dc, dr)
                if not self.field_of_fire(cell):
                    break
                if front in self.dist and self.dist[front] < self.dist[cell]:
                    behind[cell] = away
                else:
                    beside.setdefault(cell, away)
                break
        return behind, beside

    def dead_ends(self):
        """Cells farther from the start than every cell around them: the ends of side rooms and
        blind passages, where an ambush waits."""
        out = []
        for cell, d in self.dist.items():
            c, r = cell
            if d >= 12 and all(self.dist.get((cc, rr), -1) <= d for rr in range(r - 2, r + 3)
                               for cc in range(c - 2, c + 3)):
                out.append(cell)
        return out

    def line_clear(self, a, b, half=0.3):
        """Whether a shot flies between the centres of cells a and b, `half` a tile either side
        of the line clear of walls too."""
        (ax, ay), (bx, by) = a, b
        length = max(abs(bx - ax), abs(by - ay))
        steps = int(length * 4) + 1
        nx, ny = -(by - ay), bx - ax
        norm = (nx * nx + ny * ny) ** 0.5 or 1
        nx, ny = nx / norm * half, ny / norm * half
        for k in range(steps + 1):
            t = k / steps
            x, y = ax + (bx - ax) * t + 0.5, ay + (by - ay) * t + 0.5
            for ox, oy in ((0, 0), (nx, ny), (-nx, -ny)):
                if self.wall[int(y + oy)][int(x + ox)]:
                    return False
        return True

    def field_of_fire(self, cell, least=3):
        """Whether a shooter on `cell` sees out over open floor seven to nine tiles off (and can
        be seen from there): at least `least` roomy cells at that range with a clear line. Cover
        with no field of fire is no post for a shooter, nor one a marine can fight."""
        c, r = cell
        seen = 0
        for rr in range(r - 9, r + 10):
            for cc in range(c - 9, c + 10):
                d2 = (cc - c) ** 2 + (rr - r) ** 2
                if 49 <= d2 <= 81 and (cc, rr) in self.dist and self.layout.clear_around(cc, rr, 1) \
                        and self.line_clear(cell, (cc, rr)):
                    seen += 1
                    if seen >= least:
                        return True
        return False

    def group_spots(self, anchor, reach, margin=2):
        return [cell for cell in self.spots(margin, 9, ALIEN_CLEAR_OF_START)
                if abs(cell[0] - anchor[0]) + abs(cell[1] - anchor[1]) <= reach]

    def ledge_spots(self, anchor, reach):
        """Free cover spots near `anchor` for a shooter, those behind their block first: each
        with the way off its block."""
        sc, sr = self.start
        for spots in self.ledges:
            cells = [cell for cell in spots if abs(cell[0] - anchor[0]) + abs(cell[1] - anchor[1]) <= reach
                     and self.dist[cell] >= 9 and (cell[0] - sc) ** 2 + (cell[1] - sr) ** 2 >= ALIEN_CLEAR_OF_START ** 2
                     and cell not in self.covered and cell not in self.start_cover
                     and not self.is_reserved(cell[0], cell[1], 1)]
            if cells:
                return {cell: spots[cell] for cell in cells}
        return {}

    def place_group(self, anchor, kinds, reach, on_ledge=False, behind_door=False):
        """A group about one spot, each alien on a free cell picked at random, the nearer the
        anchor the likelier: a huddle, not rows. Shooters (`on_ledge`) take the cover spots about
        the anchor while there are any; a pack by a door (`behind_door`) keeps to the side of it
        away from the marine's way in."""
        placed = []
        for kind in kinds:
            cells, away = [], {}
            if on_ledge:
                # A ledge near the anchor, else one a little farther on: shooters line the cover
                # of a room rather than crowd the one block.
                for widen in (3, 6, 9):
                    away = self.ledge_spots(anchor, reach + widen)
                    if away:
                        break
                cells = sorted(away)
            for widen in (0, 2, 4, 7):
                if cells:
                    break
                # A pack by a door closes up to a tile off the walls rather than spread out over
                # the map when the roomier cells by the door are taken.
                cells = self.group_spots(anchor, reach + widen) or \
                    (self.group_spots(anchor, reach + widen, margin=1) if behind_door else [])
            if not cells:
                # A crowded map whose room the HUD's rule has narrowed: anywhere, nearer the start
                # at the last, still out of its sight.
                cells = self.spots(2, 9, ALIEN_CLEAR_OF_START) or self.spots(1, 9, ALIEN_CLEAR_OF_START) \
                    or self.spots(1, 9, ALIEN_CLEAR_OF_START - 4)
            if not cells:
                raise RuntimeError("level %d: no room for an alien" % self.number)
            here = self.dist.get(anchor, 0)
            # Each tile nearer the anchor doubles the odds: a tight huddle even where the free
            # cells far off outnumber the near ones.
            weights = [(1 << max(0, 10 - abs(c[0] - anchor[0]) - abs(c[1] - anchor[1])))
                       * (3 if behind_door and self.dist[c] > here else 1) for c in cells]
            pick = self.rng.below(sum(weights))
            for cell, weight in zip(cells, weights):
                pick -= weight
                if pick < 0:
                    break
            self.put("alien", cell, {"monster": kind}, nudge=self.nudge(cell, away.get(cell)))
            placed.append(cell)
        return placed

    def nudge(self, cell, away=None):
        """An alien stands anywhere on its tile, not on the tile's centre: a few pixels off it
        either way, so that aliens never stand in ranks; on a ledge of cover only off its block
        (`away`: the way off it), never into it. Kept to the centre where the nudge would take it
        under the HUD."""
        dx, dy = self.nudge_rng.between(-NUDGE, NUDGE), self.nudge_rng.between(-NUDGE, NUDGE)
        if away:
            dx = abs(dx) * away[0] if away[0] else dx
            dy = abs(dy) * away[1] if away[1] else dy
        x, y = self.actor_point("alien", cell)
        if self.point_covered(self.nudge_views, x + dx, y - dy):
            return 0, 0
        return dx, dy

    def point_covered(self, views, x, y):
        """Whether some view of `views` shows the map point (x, y) under the HUD."""
        for vw, vx, vy in views:
            sx, sy = x - vx, y - vy
            if 0 <= sx <= vw and 0 <= sy <= VIEW_HEIGHT and self.under_hud(vw, sx, sy, ACTOR_MARGIN):
                return True
        return False

    def place_groups(self, kinds):
        """The aliens in groups with a job: a nest around each hole; the shooters on ledges of
        cover, beside and behind the free-standing blocks; the lungers (the kinds that do not
        shoot) in packs by the doors and passes, a few waiting in ambush at the end of a side room.
        Each group's anchor is the free spot of its job farthest from the groups placed so far (and
        the start), with a little chance in it, so the groups spread over the map while their
        members huddle."""
        pack = self.pack
        kinds = list(kinds)
        self.rng.shuffle(kinds)
        groups = []
        holes = [cell for kind, cell, _ in self.objects if kind == "hole"]
        for cell in holes:
            take, kinds = kinds[:max(2, pack // 2)], kinds[max(2, pack // 2):]
            if take:
                groups.append(("nest", cell, self.place_group(cell, take, 4)))
        # The caves' rocks are no cover to hold: outcrops of every shape whose pockets hide a
        # shooter from every side. There the shooters hold the passes.
        behind, beside = self.cover_spots() if self.family != CAVES else ({}, {})
        self.ledges = (behind, beside)
        doors = sorted(cell for cell in self.layout.doors | self.layout.passages if cell in self.dist) \
            or (self.passes() if self.family == CAVES else self.chokes())
        ledges = sorted(set(behind) | set(beside))
        jobs = {"cover": ledges, "guard": doors, "ambush": self.dead_ends()}

        def chunks(of):
            out = []
            while of:
                size = max(2, pack - 1 + self.rng.between(0, 2))
                out.append(of[:size])
                of = of[size:]
            return out
        shooters = chunks([kind for kind in kinds if SHOOTS[kind]])
        lungers = chunks([kind for kind in kinds if not SHOOTS[kind]])
        # Shooters and lungers by turns, so both spread over the map; every third pack of lungers
        # lies in ambush.
        plan = []
        for n in range(max(len(shooters), len(lungers))):
            if n < len(shooters):
                plan.append(("cover", shooters[n]))
            if n < len(lungers):
                plan.append(("ambush" if n % 3 == 2 else "guard", lungers[n]))
        for job, take in plan:
            # A door stands in a wall, and an alien keeps two tiles off walls: a pack by a door
            # waits a few tiles inside the room.
            cells = [cell for cell in jobs[job] if (job == "cover" and self.ledge_spots(cell, 0))
                     or self.group_spots(cell, 5 if job == "guard" else 3)]
            if not cells and job == "cover":
                # No ledge left: the shooters hold a door instead.
                cells = [cell for cell in doors if self.group_spots(cell, 5)]
            cells = cells or self.spots(2, 10, ALIEN_CLEAR_OF_START) or self.spots(1, 9, ALIEN_CLEAR_OF_START)
            if not cells:
                raise RuntimeError("level %d: no room for a group of aliens" % self.number)
            anchors = [g[1] for g in groups] + [self.start]
            anchor = max(cells, key=lambda cell: (min(abs(cell[0] - a[0]) + abs(cell[1] - a[1]) for a in anchors)
                                                  + self.rng.below(4), cell))
            groups.append((job, anchor, self.place_group(anchor, take, 4 if job == "guard" else 3,
                                                         on_ledge=job == "cover",
                                                         behind_door=job == "guard")))
        self.groups = groups

    def place_health(self):
        """Boxes where the fights are: by each group, on the side the marine comes from. VIP boxes
        (the health) scale with the threat: one for every HEALTH_PER_ALIENS aliens the map holds and
        each of its holes sends in a wave (the level checker's rule); the plain ones (the gold) grow
        with the level."""
        threat = len(self.aliens) + sum(h["num"] for h in self.holes)
        vip = max(1, -(-threat // HEALTH_PER_ALIENS))
        # The plain boxes' gifts are drawn at random (mostly coins of 10); the boxes of the map's
        # own coins (place_coins) are what pays a late level for its longer fights.
        plain = self.boxes
        order = sorted(self.groups, key=lambda g: -len(g[2]))
        chokes = set(self.chokes())
        share = []
        for k in range(vip + plain):
            share.append((order[k % len(order)], k < vip))
        for (job, anchor, members), is_vip in share:
            here = self.dist[anchor] if anchor in self.dist else 0
            cells = [cell for cell in self.spots(2, 3) if 4 <= abs(cell[0] - anchor[0]) + abs(cell[1] - anchor[1]) <= 9
                     and self.dist[cell] <= here]
            if not cells:
                # Crowded late maps: a box may stand with one tile of floor round it, but never in
                # a narrow way, where it would bar the passage.
                cells = self.spots(2, 3) or [cell for cell in self.spots(1, 3) if cell not in chokes] \
                    or (self.spots(0, 3) if is_vip else [])
            if not cells and is_vip:
                raise RuntimeError("level %d: no room for a VIP box" % self.number)
            if not cells:
                continue     # a plain box only where it bars no passage
            cell = self.rng.pick(sorted(cells))
            self.put("box", cell, {"vip": "true"} if is_vip else {}, margin=1)
        self.place_coins(order, chokes)

    def place_coins(self, order, chokes):
        """The map's own coins: boxes of gold on the way to what the marine must reach (the holes,
        the items, the biggest groups), a little before the fight, beside the shortest way there,
        so a player who walks up to the fight finds them and the gold is won, not left behind
        when the level ends with the last hole or alien."""
        goals = [cell for kind, cell, _ in self.objects if kind in ("hole", "item", "pay")]
        goals += [anchor for job, anchor, members in order]
        for k in range(self.coin_boxes):
            goal = goals[k % len(goals)]
            way = self.way_to(goal)
            here = len(way) - 1
            lo, hi = (here - 13, here - 7) if here >= 16 else (3, max(3, here - 3))
            near = {cell for cell in way[lo:hi + 1]}
            cells = [cell for cell in self.spots(1, 3) if cell not in chokes
                     and any((cell[0] + dc, cell[1] + dr) in near for dc in (-1, 0, 1) for dr in (-1, 0, 1))]
            if not cells:
                cells = [cell for cell in self.spots(1, 3) if cell not in chokes
                         and 3 <= abs(cell[0] - goal[0]) + abs(cell[1] - goal[1]) <= 7
                         and self.dist[cell] <= self.dist.get(goal, 0)]
            if not cells:
                cells = [cell for cell in self.spots(1, 3) if cell not in chokes] or \
                    [cell for cell in self.spots(0, 3) if cell not in chokes]
            if not cells:
                raise RuntimeError("level %d: no room for a box of coins" % self.number)
            self.put("box", self.rng.pick(sorted(cells)), {"gold": self.coin_worth}, margin=1)

    def way_to(self, goal):
        """The shortest way from the marine's start to `goal`, start first (down the distances)."""
        if goal not in self.dist:
            return [self.start]
        way = [goal]
        while self.dist[way[-1]] > 0:
            c, r = way[-1]
            way.append(min((n for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)) if n in self.dist),
                           key=lambda n: (self.dist[n], n)))
        return way[::-1]

    def fight_marks(self):
        """Scorch, blood and acid where the groups wait: the marks of fights gone before."""
        for job, anchor, members in self.groups:
            for cell in self.layout.floor_cells():
                d = abs(cell[0] - anchor[0]) + abs(cell[1] - anchor[1])
                if d <= 5 and cell not in self.marks and self.rng.chance(14 - 2 * d):
                    self.marks[cell] = self.rng.pick([SCORCH, BLOOD, ACID, SCORCH, CRACK, OIL])

    # ---- placing actors ---------------------------------------------------------------------------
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

    def free(self, cell, margin):
        c, r = cell
        return (cell not in self.covered and cell not in self.start_cover
                and self.layout.clear_around(c, r, margin) and not self.is_reserved(c, r, 1))

    def distances(self, start):
        dist = {start: 0}
        queue = [start]
        at = 0
        while at < len(queue):
            c, r = queue[at]
            at += 1
            for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
                if not self.wall[n[1]][n[0]] and n not in dist:
                    dist[n] = dist[(c, r)] + 1
                    queue.append(n)
        return dist

    def choose_start(self):
        corners = [(1, 1), (self.w - 2, 1), (1, self.h - 2), (self.w - 2, self.h - 2)]
        corner = self.rng.pick(corners)
        cells = [cell for cell in self.layout.floor_cells()
                 if cell not in self.covered and self.layout.clear_around(cell[0], cell[1], 2)]
        cells.sort(key=lambda cell: (abs(cell[0] - corner[0]) + abs(cell[1] - corner[1]), cell))
        if self.number == 1:
            # The first level's start has room for the box three tiles straight up (populate).
            return next(cell for cell in cells if self.room_ahead(cell))
        return cells[0]

    def room_ahead(self, cell):
        """Whether the marine (wider than a tile) walks three tiles straight up from `cell` between
        floor on both sides, the third tile clear of the HUD."""
        ahead = (cell[0], cell[1] - 3)
        if ahead[1] < 0 or any(self.wall[r][c] for r in range(ahead[1], cell[1])
                               for c in range(cell[0] - 1, cell[0] + 2)):
            return False
        return ahead not in self.covered and ahead not in self.cover_of(list(self.start_views(cell)))

    def put(self, kind, cell, props=None, margin=1, nudge=(0, 0)):
        self.reserve(cell, margin)
        self.objects.append((kind, cell, props or {}))
        self.nudges[len(self.objects) - 1] = nudge

    def spots(self, margin, min_dist, clear_of_start=0):
        """Free cells at least `min_dist` steps from the start, and `clear_of_start` tiles from it
        as the crow flies (what an alien notices goes through walls)."""
        sc, sr = self.start
        return [cell for cell, d in self.dist.items() if d >= min_dist and self.free(cell, margin)
                and (cell[0] - sc) ** 2 + (cell[1] - sr) ** 2 >= clear_of_start ** 2]

    def place_spread(self, kind, count, margin, min_dist, props_of=lambda n: {}, far=True, least_margin=1):
        """`count` actors spread over the map: each goes to the free spot farthest from those
        placed so far (and from the start), so they cover the map evenly."""
        placed = []
        for n in range(count):
            # Narrow layouts (corridors) may have no spot that roomy: take the roomiest there is.
            cells = next((c for m in range(margin, least_margin - 1, -1)
                          for c in [self.spots(m, min_dist, ALIEN_CLEAR_OF_START if kind == "alien" else 0)] if c), [])
            if not cells:
                raise RuntimeError("level %d: no room left for %s %d" % (self.number, kind, n))
            anchors = placed + ([self.start] if far else [])

            def score(cell):
                gap = min((abs(cell[0] - a[0]) + abs(cell[1] - a[1]) for a in anchors), default=0)
                return (gap + self.rng.below(3), cell)
            cell = max(cells, key=score)
            self.put(kind, cell, props_of(n), margin=2 if kind == "hole" else 1)
            placed.append(cell)
        return placed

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
        self.start_cover = set()
        self.start = self.choose_start()
        self.put("marine", self.start, margin=2)
        self.dist = self.distances(self.start)
        self.start_cover = self.cover_of(list(self.start_views(self.start))) & set(self.dist)
        self.nudge_views = list(self.views()) + list(self.start_views(self.start))

        for n, h in enumerate(self.holes):
            cells = [cell for margin in (3, 2) for cell in self.spots(margin, 14)
                     if self.hole_radius(cell, h["radius"]) >= 40]
            if not cells:
                raise RuntimeError("level %d: no place for hole %d" % (self.number, n))
            anchors = [cell for kind, cell, _ in self.objects]
            cell = max(cells, key=lambda cell: (min(abs(cell[0] - a[0]) + abs(cell[1] - a[1])
                                                    for a in anchors), cell))
            self.put("hole", cell, dict(h, radius=self.hole_radius(cell, h["radius"])), margin=2)
        self.place_spread("item", self.items, 2, 12)
        if self.mission == ITEM:
            self.place_spread("pay", 1, 2, 8)
        self.place_groups(self.aliens)
        if self.number == 1:
            # The first level puts a VIP box in the marine's way, three tiles straight up: walking
            # up and firing up shows what a box is for.
            ahead = (self.start[0], self.start[1] - 3)
            if ahead in self.covered or ahead in self.start_cover or self.wall[ahead[1]][ahead[0]] \
                    or any(self.wall[r][ahead[0]] for r in range(ahead[1], self.start[1])):
                raise RuntimeError("level 1: no room for the box ahead of the marine")
            self.put("box", ahead, {"vip": "true"})
            self.boxes -= 1
        self.place_health()
        self.fight_marks()

    # ---- tiles ------------------------------------------------------------------------------------
    def floor_gid(self, c, r, rng):
        """The family's floor: steel plate in rooms (one pattern a room), tread plate and grates in
        the arenas, seamed panels with lamp strips down the corridors, rock in the caves."""
        region = self.layout.region.get((c, r), 0)
        if self.family == CAVES:
            return ROCK_GIDS[rng.below(6)] if rng.chance(30) else ROCK_GIDS[region % 3]
        if self.family == ARENAS:
            return FLOOR_GIDS[3 + rng.below(2)] if rng.chance(10) else FLOOR_GIDS[2]
        if self.family == CORRIDORS:
            lamp = c % 7 == 3 and 0 < r < self.h - 1 and (self.wall[r - 1][c] or self.wall[r + 1][c])
            return FLOOR_GIDS[7] if lamp and rng.chance(60) else FLOOR_GIDS[5 + (region % 2)]
        # A room's own plate (riveted, tread, seamed or inset), worn here and there; a grate now
        # and then over the ducts.
        if region == PASSAGE_REGION:
            # The corridors between rooms: service grates, the way through and not a room.
            return FLOOR_GIDS[3] if rng.chance(20) else FLOOR_GIDS[4]
        base = FLOOR_GIDS[(0, 2, 5, 6)[(self.number + region) % 4]]
        if rng.chance(3):
            return FLOOR_GIDS[3]
        return FLOOR_GIDS[1] if base == FLOOR_GIDS[0] and rng.chance(15) else base

    def tile_layers(self):
        rng = Rng(self.number * 104729 + 3)
        if self.family == CAVES:
            walls = ROCK_WALL_GIDS
        else:
            walls = WALL2_GIDS if self.number >= 14 else WALL_GIDS
        floor, decor, wall = [], [], []
        for r in range(self.h):
            floor.append([])
            decor.append([])
            wall.append([])
            for c in range(self.w):
                floor[r].append(self.floor_tiles.get((c, r)) or self.floor_gid(c, r, rng))
                if self.wall[r][c]:
                    wall[r].append(self.wall_tiles.get((c, r))
                                   or (rng.pick(walls[1:]) if rng.chance(10) else walls[0]))
                    decor[r].append(0)
                else:
                    wall[r].append(0)
                    mark = self.marks.get((c, r))
                    if mark is None and (c, r) not in self.floor_tiles and rng.chance(3):
                        mark = rng.pick(DECOR_GIDS[:4] + DECOR_GIDS[7:])
                    decor[r].append(mark or 0)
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

    # ---- output -----------------------------------------------------------------------------------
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
                name = "vip box" if "vip" in props else "coin box" if "gold" in props else "box"
                body += object_line(name, c * TILE, (r + 1) * TILE, props)
        body.append(' </objectgroup>')
        body.append(' <objectgroup id="6" name="mission">')
        body.append('  <properties>')
        body.append('   <property name="type" value="%s"/>' % self.mission)
        body.append('  </properties>')
        order = {"marine": 0, "hole": 1, "item": 2, "pay": 3, "alien": 4}
        actors = sorted(((o, self.nudges[n]) for n, o in enumerate(self.objects) if o[0] != "box"),
                        key=lambda a: order[a[0][0]])
        for (kind, (c, r), props), (dx, dy) in actors:
            x = c * TILE + dx
            if kind == "marine":
                body += object_line("marine", x, r * TILE, {"marine": "1"})
            elif kind == "hole":
                body += object_line("hole", x, r * TILE, dict(props, hole="1"))
            elif kind == "item":
                body += object_line("item", x, r * TILE + 16, {"item": "1"})
            elif kind == "pay":
                body += object_line("pay", x, r * TILE, {"pay": "1"})
            else:
                body += object_line("alien %d" % props["monster"], x, (r + 1) * TILE + dy, props)
        body.append(' </objectgroup>')

        out.append('<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" '
                   'renderorder="right-down" width="%d" height="%d" tilewidth="32" '
                   'tileheight="32" infinite="0" nextlayerid="7" nextobjectid="%d">'
                   % (self.w, self.h, next_id[0]))
        out.append(' <properties>')
        out.append('  <property name="landmarks" value="%s"/>' % ", ".join(self.landmarks))
        out.append('  <property name="layout" value="%s"/>' % self.family)
        out.append(' </properties>')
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
        return "\n".join("".join(marks.get((c, r), "#" if self.wall[r][c] else
                                           ("," if (c, r) in self.covered else "."))
                                 for c in range(self.w)) for r in range(self.h))

    def build(self):
        self.populate()
        return self


TSX = """<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tileset" tilewidth="32" tileheight="32" tilecount="64" columns="8">
 <image source="tileset.png" width="256" height="256"/>
</tileset>
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content", "maps")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "tileset.tsx"), "w", newline="\n") as f:
        f.write(TSX)
    for number in range(1, 27):
        level = Level(number).build()
        if os.environ.get("SHOW_LEVELS"):
            floor = len(level.layout.floor_cells())
            print("level %d: %s, %s, %d x %d, %d aliens, %.2f per 100 floor tiles\n%s\n" % (
                number, level.family, level.mission, level.w, level.h, len(level.aliens),
                100.0 * len(level.aliens) / floor, level.ascii()))
        with open(os.path.join(out_dir, "map%d.tmx" % number), "w", newline="\n") as f:
            f.write(level.tmx())


if __name__ == "__main__":
    main()
