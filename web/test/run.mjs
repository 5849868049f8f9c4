// The browser build played in Debian's headless Chromium by touch, through the DevTools protocol's
// touch events (which reach SDL as finger events, as a phone's would):
//   node web/test/run.mjs --modules DIR --site DIR --runner NATIVE_SKARNOX --content CONTENT_ZIP --out DIR
// (--modules: the folder scripts/install-web-test-deps.sh installed puppeteer-core into)
// Part one plays the page as a player does, in real time: the splash and menu, PLAY and level 1,
// the move stick, both sticks at once, pause and resume by the back key, the page hidden and shown.
// Part two steps the page frame by frame through a recorded touch replay that goes from the splash
// to level 1 won, compares its log and screenshots with the native runner's replay of the same
// file, then reloads the page and finds the won level in the profile. Any page error, console error
// or failed request fails the run.
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const options = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const name of ['modules', 'site', 'runner', 'content', 'out']) {
  if (!options[name]) {
    console.error('usage: node web/test/run.mjs --modules DIR --site DIR --runner SKARNOX --content CONTENT_ZIP --out DIR');
    process.exit(2);
  }
}
const puppeteer = createRequire(join(resolve(options.modules), 'package.json'))('puppeteer-core');
const out = resolve(options.out);
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

const WIDTH = 800;
const HEIGHT = 480;
const MENU_REPLAY = join(here, 'replays', 'menu_to_level1.replay');
const REPLAY = join(out, 'menu_level1_won.replay');
// The level's first frame after the menu's taps, give or take: the bot's play is tried from these.
const LEVEL_OFFSETS = [275, 274, 276, 273, 277, 272, 278, 280, 285];
// Pixels are the same when no channel differs by more than this (two GL rasterisers: Mesa's
// natively, SwiftShader under the browser's ANGLE)...
const CHANNEL_TOLERANCE = 24;
// ... and a picture matches when at most this share of its pixels differ.
const PIXEL_SHARE = 0.01;

const results = [];
let errors = [];

async function check(name, body) {
  const started = Date.now();
  errors = [];
  try {
    await body();
    if (errors.length) throw new Error('the page reported: ' + errors.join(' | '));
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function waitFor(page, what, test, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await page.evaluate(test);
    if (value) return value;
    if (Date.now() > until) throw new Error('timed out waiting for ' + what);
    await sleep(50);
  }
}

const probe = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._skarnox_web_probe())));

function watch(page) {
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push('console error: ' + m.text());
  });
  page.on('requestfailed', (r) => errors.push('request failed: ' + r.url() + ' ' + (r.failure() || {}).errorText));
}

// A landscape phone-sized page: the screen is the viewport, so full screen changes no size.
async function openPage(context, pixelRatio = 1) {
  const page = await context.newPage();
  watch(page);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: WIDTH, height: HEIGHT, deviceScaleFactor: pixelRatio, mobile: false, screenWidth: WIDTH, screenHeight: HEIGHT,
  });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return { page, cdp };
}

// Fingers on the page, by the protocol: each event names the one point that changed, by its id
// (Chromium tracks the points still down itself).
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
  }
  async send(type, id, x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [{ x, y, id, radiusX: 1, radiusY: 1, force: 1 }] });
  }
  async press(id, x, y) {
    this.at = { ...(this.at || {}), [id]: { x, y } };
    await this.send('touchStart', id, x, y);
  }
  async move(id, x, y) {
    this.at[id] = { x, y };
    await this.send('touchMove', id, x, y);
  }
  async lift(id, cancel = false) {
    const { x, y } = this.at[id];
    delete this.at[id];
    await this.send(cancel ? 'touchCancel' : 'touchEnd', id, x, y);
  }
  async tap(id, x, y) {
    await this.press(id, x, y);
    await sleep(50);
    await this.lift(id);
  }
}

// The touch replay from the splash to level 1 won: the menu's taps, then the bot's play of level 1
// (the native runner's --autoplay, recorded), moved to the level's first frame and rounded to whole
// pixels as a browser's touches are. Made at test time, so that it wins on the game as it is now;
// checked to win natively first. Its last frame.
function makeWinningReplay() {
  const bot = join(out, 'bot-level1.replay');
  const run = (args) => spawnSync(options.runner, ['--headless', '--content', options.content, ...args], { encoding: 'utf8' });
  const recorded = run(['--autoplay', '--level', '1', '--seed', '7', '--profile', join(out, 'bot.db'), '--record', bot]);
  expect(recorded.status === 0, `the bot did not win level 1 (exit ${recorded.status}): ${recorded.stdout} ${recorded.stderr}`);
  const menu = readFileSync(MENU_REPLAY, 'utf8');
  const play = readReplay(bot);
  for (const offset of LEVEL_OFFSETS) {
    const lines = play.map((e) => `${e.frame + offset} ${e.kind} ${e.id} ${Math.round(e.x)} ${Math.round(e.y)}`);
    writeFileSync(REPLAY, menu + `# level 1 as the bot played it, from frame ${offset}\n` + lines.join('\n') + '\n');
    const profile = join(out, `try-${offset}.db`);
    const log = join(out, `try-${offset}.log`);
    if (run(['--profile', profile, '--replay', REPLAY, '--log', log]).status !== 0) continue;
    if (readFileSync(log, 'utf8').includes('SHOW DIALOG COMPLETED, Next level: 2')) {
      return Math.max(...readReplay(REPLAY).map((e) => e.frame));
    }
  }
  throw new Error('the bot\'s play of level 1 wins from none of the frames tried after the menu');
}

function readReplay(file) {
  const events = [];
  for (const raw of readFileSync(file, 'utf8').split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    const m = line.match(/^(\d+) (down|move|up|cancel) (\d+) (-?[\d.]+) (-?[\d.]+)$/);
    if (m) events.push({ frame: Number(m[1]), kind: m[2], id: Number(m[3]), x: Number(m[4]), y: Number(m[5]) });
  }
  return events;
}

// Compares two PNG files in the page: the share of pixels that differ past the tolerance.
async function pixelDifference(page, fileA, fileB) {
  const a = 'data:image/png;base64,' + readFileSync(fileA).toString('base64');
  const b = 'data:image/png;base64,' + readFileSync(fileB).toString('base64');
  return page.evaluate(async (srcA, srcB, tolerance) => {
    const load = (src) => new Promise((done, failed) => {
      const image = new Image();
      image.onload = () => done(image);
      image.onerror = () => failed(new Error('unreadable PNG'));
      image.src = src;
    });
    const [ia, ib] = await Promise.all([load(srcA), load(srcB)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return { sizes: [ia.width, ia.height, ib.width, ib.height] };
    const pixels = (image) => {
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const pa = pixels(ia);
    const pb = pixels(ib);
    let differ = 0;
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) > tolerance || Math.abs(pa[i + 1] - pb[i + 1]) > tolerance ||
          Math.abs(pa[i + 2] - pb[i + 2]) > tolerance) differ++;
    }
    return { share: differ / (pa.length / 4) };
  }, a, b, CHANNEL_TOLERANCE);
}

const server = await serve(options.site);
const base = `http://127.0.0.1:${server.address().port}/`;
const profileDir = mkdtempSync(join(tmpdir(), 'skarnox-chromium-'));
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
  `--window-size=${WIDTH},${HEIGHT}`, '--no-first-run', '--no-default-browser-check'];
// Chromium's sandbox cannot start as root (CI runs as root); as anyone else it stays on.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({
  executablePath: process.env.SKARNOX_CHROMIUM || '/usr/bin/chromium',
  headless: true, args, userDataDir: profileDir, protocolTimeout: 120000,
  defaultViewport: null,
});

try {
  // ---- Part one: in real time, as a player.
  const { page, cdp } = await openPage(browser.defaultBrowserContext());
  const fingers = new Fingers(cdp);

  await check('the page loads with its progress bar and shows the splash, then the menu', async () => {
    await page.goto(base, { waitUntil: 'load' });
    await waitFor(page, 'the game to start', () => document.body.classList.contains('running') && !!Module._skarnox_web_probe);
    const bar = await page.evaluate(() => document.getElementById('progress').style.width);
    expect(parseFloat(bar) === 100, 'the progress bar ended at ' + bar);
    await waitFor(page, 'the splash', () => Module.log.includes('HAS SpriteSheet'));
    // The splash lasts 2 s, then fades to the menu.
    await waitFor(page, 'the menu', () => Module._skarnox_web_frame() > 200);
    await page.screenshot({ path: join(out, 'live-menu.png') });
  });

  await check('a tap on PLAY opens the level selection, a tap on level 1 starts it', async () => {
    await fingers.tap(0, 400, 273);
    await waitFor(page, 'the level selection', () => Module.log.includes('LEVEL DONE INIT'));
    await sleep(800);
    await fingers.tap(0, 175, 365);
    await waitFor(page, 'level 1', () => Module.log.includes('RELOAD LEVEL: 1'));
    await waitFor(page, 'the intro text to pass', () => Module.log.includes('DONE SHOWING TEXT'));
    const state = await probe(page);
    expect(state.play && state.level === 1, 'not in level 1: ' + JSON.stringify(state));
  });

  // Headless Chromium starts audio contexts without a gesture whatever its autoplay policy says, so
  // this shows the sound running after the first touch, not that it waited for it.
  await check('after the first touch the sound runs (the audio context)', async () => {
    const state = await page.evaluate(() => {
      const sdl = Module.SDL2 || {};
      return sdl.audioContext ? sdl.audioContext.state : 'none';
    });
    expect(state === 'running', 'audio context is ' + state);
  });

  await check('the move stick held moves the marine', async () => {
    const before = await probe(page);
    await fingers.press(10, 115, 365);
    await fingers.move(10, 160, 365);
    await sleep(1000);
    const after = await probe(page);
    expect(after.marine[0] > before.marine[0] + 20, `marine x ${before.marine[0]} -> ${after.marine[0]}`);
    await page.screenshot({ path: join(out, 'live-move.png') });
  });

  await check('two fingers: the fire stick held with the move stick fires while the marine moves', async () => {
    const before = await probe(page);
    // The move stick turns back left while the second finger holds the fire stick.
    await fingers.move(10, 70, 365);
    await fingers.press(11, 685, 365);
    await fingers.move(11, 640, 365);
    await sleep(1000);
    const held = await probe(page);
    expect(held.firing, 'the fire stick is not held');
    expect(held.shots > before.shots, `shots ${before.shots} -> ${held.shots}`);
    expect(held.marine[0] < before.marine[0] - 20, `marine x ${before.marine[0]} -> ${held.marine[0]}`);
    await fingers.lift(11);
    await fingers.lift(10);
    await sleep(200);
    const after = await probe(page);
    expect(!after.firing, 'still firing after both fingers lifted');
  });

  await check('the browser back button pauses the level, Escape resumes it', async () => {
    await page.evaluate(() => history.back());
    await waitFor(page, 'the pause', () => JSON.parse(UTF8ToString(Module._skarnox_web_probe())).paused);
    expect(await page.evaluate(() => location.href) === base, 'the page left its address');
    await page.keyboard.press('Escape');
    await waitFor(page, 'the resume', () => !JSON.parse(UTF8ToString(Module._skarnox_web_probe())).paused);
  });

  await check('the page hidden is the background (no game time, sound held); shown again it goes on', async () => {
    // Another tab brought to the front hides the page for real (visibilitychange, no animation
    // frames), as a phone's home button does.
    let cover = null;
    const hide = async (hidden) => {
      if (hidden) {
        cover = await page.browserContext().newPage();
        await cover.goto('about:blank');
        await cover.bringToFront();
        await waitFor(page, 'the page to be hidden', () => document.hidden);
      } else {
        await page.bringToFront();
        await cover.close();
        await waitFor(page, 'the page to be shown', () => !document.hidden);
      }
    };
    await hide(true);
    const hidden = await probe(page);
    expect(hidden.background, 'not in the background');
    expect(hidden.soundPaused && !hidden.music, 'the sound goes on in the background: ' + JSON.stringify(hidden));
    await sleep(500);
    const still = await probe(page);
    expect(still.frame === hidden.frame, `game frames ran in the background: ${hidden.frame} -> ${still.frame}`);
    await hide(false);
    await sleep(500);
    const back = await probe(page);
    expect(!back.background, 'still in the background');
    expect(!back.soundPaused && back.music, 'the music did not come back: ' + JSON.stringify(back));
    expect(back.frame > still.frame, 'no frames after coming back');
  });
  await page.close();

  await check('at a device pixel ratio of 2 the canvas has every pixel, the fine pack shows and taps land', async () => {
    const sharp = await browser.createBrowserContext();
    const { page: p, cdp: c } = await openPage(sharp, 2);
    await p.goto(base, { waitUntil: 'load' });
    await waitFor(p, 'the menu', () => document.body.classList.contains('running') &&
      JSON.parse(UTF8ToString(Module._skarnox_web_probe())).menu);
    const size = await p.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    expect(size[0] === 2 * WIDTH && size[1] === 2 * HEIGHT, 'the canvas draws at ' + size.join('x'));
    expect((await probe(p)).finePack, 'the 1x pack on a 960 pixel high canvas');
    await new Fingers(c).tap(0, 400, 273);
    await waitFor(p, 'the level selection', () => Module.log.includes('LEVEL DONE INIT'));
    await sharp.close();
  });

  await check('held upright the page asks to turn the phone; without WebGL it says so instead of starting', async () => {
    const other = await browser.createBrowserContext();
    const upright = await other.newPage();
    watch(upright);
    await upright.setViewport({ width: HEIGHT, height: WIDTH, hasTouch: true });
    await upright.goto(base, { waitUntil: 'load' });
    await waitFor(upright, 'the game to start', () => document.body.classList.contains('running'));
    const note = await upright.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    expect(note === 'flex', 'the note to turn the phone is ' + note);
    const plain = await other.newPage();
    watch(plain);
    await plain.evaluateOnNewDocument(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
      };
    });
    await plain.goto(base, { waitUntil: 'load' });
    const text = await plain.evaluate(() => document.body.classList.contains('failed') &&
      document.getElementById('failure-text').textContent);
    expect(text && text.includes('WebGL'), 'no clear message without WebGL: ' + text);
    await other.close();
  });

  // ---- Part two: frame by frame through a recorded replay, beside the native runner.
  const context = await browser.createBrowserContext();
  const stepped = await openPage(context);
  let events = [];
  let lastFrame = 0;
  // Frames of the replay compared with the native runner's: the splash, the menu, the level
  // selection, the level's intro, three moments of play, the result.
  let SHOT_FRAMES = [];
  const webShots = {};

  await check('a recorded touch replay plays from the splash to level 1 won', async () => {
    const { page: p, cdp: c } = stepped;
    const replayFingers = new Fingers(c);
    lastFrame = makeWinningReplay();
    events = readReplay(REPLAY);
    const play = (part) => Math.round(330 + (lastFrame - 330) * part);
    SHOT_FRAMES = [100, 230, 285, 330, play(0.3), play(0.6), lastFrame];
    await p.goto(base + '?step=1&seed=7', { waitUntil: 'load' });
    await waitFor(p, 'the game to start', () => document.body.classList.contains('running') && !!Module._skarnox_web_step);
    const stepTo = (frame) => p.evaluate((f) => Module._skarnox_web_step(f - Module._skarnox_web_frame()), frame);
    const shots = [...SHOT_FRAMES];
    const takeShotsUpTo = async (frame) => {
      while (shots.length && shots[0] <= frame) {
        const f = shots.shift();
        await stepTo(f);
        const png = await p.evaluate((file) => {
          FS.mkdirTree('/shots');
          if (!Module.ccall('skarnox_web_screenshot', 'number', ['string'], [file])) return null;
          return Array.from(FS.readFile(file));
        }, `/shots/${f}.png`);
        expect(png, 'no screenshot at frame ' + f);
        webShots[f] = join(out, `web-${f}.png`);
        writeFileSync(webShots[f], Buffer.from(png));
      }
    };
    for (const event of events) {
      // The events of frame F reach the game in frame F: sent after frame F - 1 has run.
      await takeShotsUpTo(event.frame - 1);
      await stepTo(event.frame - 1);
      if (event.kind === 'down') await replayFingers.press(event.id, event.x, event.y);
      else if (event.kind === 'move') await replayFingers.move(event.id, event.x, event.y);
      else await replayFingers.lift(event.id, event.kind === 'cancel');
    }
    await takeShotsUpTo(lastFrame);
    await stepTo(lastFrame);
    const log = await p.evaluate(() => Module.log);
    writeFileSync(join(out, 'web.log'), log.join('\n') + '\n');
    expect(log.includes('BROKEN BOX'), 'no box broke');
    expect(log.includes('SHOW DIALOG COMPLETED, Next level: 2'), 'level 1 was not won');
    // The tab closed at once, with no waiting for the save: the level's end asked for it, and it
    // must be in IndexedDB all the same (checked below).
    await p.close();
  });

  await check('the native runner replaying the same file gives the same log and the same pictures', async () => {
    const nativeProfile = join(out, 'native-profile.db');
    const runnerArgs = ['--headless', '--content', options.content, '--profile', nativeProfile, '--replay', REPLAY,
      '--frames', String(lastFrame), '--log', join(out, 'native.log')];
    for (const f of SHOT_FRAMES) runnerArgs.push('--screenshot', `${f}:${join(out, `native-${f}.png`)}`);
    const run = spawnSync(options.runner, runnerArgs, { encoding: 'utf8' });
    expect(run.status === 0, `native runner exited ${run.status}: ${run.stderr}`);
    // Screenshot lines name their own files.
    const clean = (text) => text.split('\n').filter((l) => l !== '').map((l) => l.replace(/^(SCREENSHOT \d+) .*/, '$1'));
    const web = clean(readFileSync(join(out, 'web.log'), 'utf8'));
    const native = clean(readFileSync(join(out, 'native.log'), 'utf8'));
    const at = web.findIndex((line, i) => line !== native[i]);
    expect(at === -1 && web.length === native.length,
      `logs differ at line ${at + 1}: web '${web[at]}' native '${native[at]}' (${web.length} and ${native.length} lines)`);
    const shares = [];
    const viewer = await browser.newPage();
    for (const f of SHOT_FRAMES) {
      const d = await pixelDifference(viewer, webShots[f], join(out, `native-${f}.png`));
      expect(!d.sizes, `frame ${f}: sizes differ ${d.sizes}`);
      expect(d.share <= PIXEL_SHARE, `frame ${f}: ${(d.share * 100).toFixed(2)} % of the pixels differ`);
      shares.push(`${f}: ${(d.share * 100).toFixed(3)} %`);
    }
    console.log('     pixels differing past the tolerance, by frame: ' + shares.join(', '));
    await viewer.close();
  });

  await check('the tab closed right after the level was won, the next one finds it in the profile', async () => {
    const { page: p } = await openPage(context);
    await p.goto(base + '?step=1', { waitUntil: 'load' });
    await waitFor(p, 'the game to start', () => document.body.classList.contains('running') && !!Module._skarnox_web_step);
    await p.evaluate(() => Module._skarnox_web_step(2));
    const state = await probe(p);
    expect(state.unlocked === 2, 'unlocked level in the next tab: ' + state.unlocked);
    expect(state.starsLevel1 === 3, 'level 1 stars in the next tab: ' + state.starsLevel1);
  });
  await context.close();
} finally {
  await browser.close();
  server.close();
  rmSync(profileDir, { recursive: true, force: true });
}

const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
