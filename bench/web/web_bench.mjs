// The browser build's figures for the performance report, measured in Debian's headless Chromium:
//   node bench/web/web_bench.mjs --modules DIR --site DIR --out FILE.json [--runs N]
// What a player downloads (raw and gzipped, as a host that compresses sends it); the time from the
// page's start to the game's first frame and to the main menu answering, over a link throttled to
// 10 Mbit/s (the DevTools protocol's network emulation, 20 ms latency, nothing cached); and the
// main loop in the page: animation frames a second and each main-loop call's median and 99th
// percentile, on the menu and in level 1, unthrottled. Wall-clock figures of a shared machine, in
// SwiftShader's software GL: the spread of the runs is reported with them.
import { createRequire } from 'node:module';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const options = { runs: '3' };
for (let i = 2; i + 1 < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const name of ['modules', 'site', 'out']) {
  if (!options[name]) {
    console.error('usage: node bench/web/web_bench.mjs --modules DIR --site DIR --out FILE.json [--runs N]');
    process.exit(2);
  }
}
const puppeteer = createRequire(join(resolve(options.modules), 'package.json'))('puppeteer-core');
const runs = Math.max(1, Number(options.runs));
const WIDTH = 800;
const HEIGHT = 480;
const LINK_BYTES_PER_SECOND = (10 * 1000 * 1000) / 8;
const LOOP_SECONDS = 10;

const sizes = {};
for (const file of ['skarnox.wasm', 'skarnox.js', 'content.zip', 'index.html', 'loader.js', 'style.css']) {
  const data = readFileSync(join(options.site, file));
  sizes[file] = { raw: statSync(join(options.site, file)).size, gzip: gzipSync(data, { level: 9 }).length };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
};

const server = await serve(options.site);
const base = `http://127.0.0.1:${server.address().port}/`;
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
  `--window-size=${WIDTH},${HEIGHT}`, '--no-first-run', '--no-default-browser-check'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const profileDir = mkdtempSync(join(tmpdir(), 'skarnox-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.SKARNOX_CHROMIUM || '/usr/bin/chromium',
  headless: true, args, userDataDir: profileDir, protocolTimeout: 180000, defaultViewport: null,
});

async function open(throttled) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false, screenWidth: WIDTH, screenHeight: HEIGHT,
  });
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (throttled) {
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 20, downloadThroughput: LINK_BYTES_PER_SECOND, uploadThroughput: LINK_BYTES_PER_SECOND,
    });
  }
  return { context, page };
}

// Marks the first moment the page's probe says the menu runs, checked on every animation frame.
const WATCH_MENU = `
  (function watch() {
    // The probe answers once the game's main has run: the page says so by its class.
    if (document.body && document.body.classList.contains('running')) {
      const state = JSON.parse(UTF8ToString(Module._skarnox_web_probe()));
      if (state.menu) { performance.mark('skarnox-menu'); return; }
    }
    requestAnimationFrame(watch);
  })();`;

const startUps = [];
try {
  for (let i = 0; i < runs; ++i) {
    const { context, page } = await open(true);
    await page.evaluateOnNewDocument(WATCH_MENU);
    await page.goto(base, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => performance.getEntriesByName('skarnox-menu').length > 0, { timeout: 120000, polling: 100 });
    startUps.push(await page.evaluate(() => ({
      firstFrameMs: performance.getEntriesByName('skarnox-first-frame')[0].startTime,
      menuMs: performance.getEntriesByName('skarnox-menu')[0].startTime,
    })));
    await context.close();
  }

  const loops = {};
  for (const [name, query] of [['menu', ''], ['level 1', '?level=1&seed=7']]) {
    const samples = [];
    for (let i = 0; i < runs; ++i) {
      const { context, page } = await open(false);
      await page.goto(base + query, { waitUntil: 'load' });
      await page.waitForFunction(() => document.body.classList.contains('running') &&
        Module._skarnox_web_frame() > 240, { timeout: 60000, polling: 100 });
      // Only the calls of the measured stretch: the start's own are counted above.
      await page.evaluate(() => Module._skarnox_web_timing_reset());
      await new Promise((done) => setTimeout(done, LOOP_SECONDS * 1000));
      samples.push(await page.evaluate(() => JSON.parse(UTF8ToString(Module._skarnox_web_timing()))));
      await context.close();
    }
    loops[name] = {
      fps: median(samples.map((s) => s.fps)), medianMs: median(samples.map((s) => s.medianMs)),
      p99Ms: median(samples.map((s) => s.p99Ms)), calls: median(samples.map((s) => s.calls)),
      spread: {
        fps: [Math.min(...samples.map((s) => s.fps)), Math.max(...samples.map((s) => s.fps))],
        medianMs: [Math.min(...samples.map((s) => s.medianMs)), Math.max(...samples.map((s) => s.medianMs))],
      },
    };
  }

  const result = {
    date: new Date().toISOString(), runs, loopSeconds: LOOP_SECONDS, linkMbit: 10, latencyMs: 20,
    browser: await browser.version(), sizes,
    startUp: {
      firstFrameMs: median(startUps.map((s) => s.firstFrameMs)), menuMs: median(startUps.map((s) => s.menuMs)),
      spread: {
        firstFrameMs: [Math.min(...startUps.map((s) => s.firstFrameMs)), Math.max(...startUps.map((s) => s.firstFrameMs))],
        menuMs: [Math.min(...startUps.map((s) => s.menuMs)), Math.max(...startUps.map((s) => s.menuMs))],
      },
    },
    loops,
  };
  writeFileSync(options.out, JSON.stringify(result, null, 2) + '\n');
  console.log('web bench: wrote ' + options.out);
} finally {
  await browser.close();
  server.close();
  rmSync(profileDir, { recursive: true, force: true });
}
