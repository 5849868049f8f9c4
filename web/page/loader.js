// The page around the game: checks the browser can run it, downloads the game and its content with
// a progress bar, keeps the profile in the browser's storage, and turns the page's own events (the
// first touch, the back button, the page going hidden) into what a phone's app would get.
'use strict';

(function () {
  const body = document.body;
  const canvas = document.getElementById('canvas');
  const query = new URLSearchParams(location.search);
  // The folder SDL keeps the player's profile in; it lives in IndexedDB.
  const PROFILE_DIR = '/libsdl';
  const CONTENT_FILE = '/content.zip';

  function fail(text) {
    body.classList.remove('loading', 'running');
    body.classList.add('failed');
    document.getElementById('failure-text').textContent = text;
  }

  function webglAvailable() {
    try {
      const probe = document.createElement('canvas');
      return !!(probe.getContext('webgl') || probe.getContext('experimental-webgl'));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run Skarnox: it has no WebAssembly. A current Chrome, Firefox or Safari can.');
    return;
  }
  if (!webglAvailable()) {
    fail('This browser cannot run Skarnox: WebGL is switched off or missing. Turn on hardware acceleration, or try another browser.');
    return;
  }
  body.classList.add('loading');

  // Downloads with one progress bar for both files. The sizes come from the build's manifest
  // because a server that compresses on the way gives no usable Content-Length.
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const received = {};
  let expected = 0;
  function showProgress() {
    const got = Object.values(received).reduce((a, b) => a + b, 0);
    const part = expected > 0 ? Math.min(1, got / expected) : 0;
    progress.style.width = (part * 100).toFixed(1) + '%';
    status.textContent = 'Loading ' + Math.round(part * 100) + ' %';
  }
  async function download(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    received[name] = 0;
    if (!response.body || !response.body.getReader) {
      const whole = new Uint8Array(await response.arrayBuffer());
      received[name] = whole.length;
      showProgress();
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received[name] += value.length;
      showProgress();
    }
    const whole = new Uint8Array(received[name]);
    let at = 0;
    for (const chunk of chunks) {
      whole.set(chunk, at);
      at += chunk.length;
    }
    return whole;
  }

  // Written through: after every commit of the profile the game asks for a save; saves never overlap,
  // and one asked for while another runs follows it, so the last commit always reaches IndexedDB.
  let saving = false;
  let saveAgain = false;
  const saveWaiters = [];
  function persist() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, (error) => {
      saving = false;
      if (error) Module.printErr('skarnox: the profile could not be saved in the browser storage (' + error + ')');
      if (saveAgain) {
        saveAgain = false;
        persist();
      } else {
        saveWaiters.splice(0).forEach((done) => done(!error));
      }
    });
  }

  const log = [];
  const Module = {
    canvas: canvas,
    log: log,
    // Engine log lines, in order; the page tests compare them with the native runner's.
    logLine: (line) => log.push(line),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    arguments: [],
    persist: persist,
    // For the tests: resolves once every save asked for so far is in IndexedDB.
    saved: () => new Promise((resolve) => {
      if (!saving) resolve(true);
      else saveWaiters.push(resolve);
    }),
    onAbort: (what) => fail('Skarnox stopped: ' + what + '. Reload the page to start again.'),
    preRun: [],
  };
  for (const [name, value] of query) {
    // The runner's options that a page may be given: the random seed, a level to start in, and the
    // tests' frame stepping.
    if (['seed', 'level', 'step'].includes(name)) Module.arguments.push('--' + name, value);
  }
  window.Module = Module;

  const downloads = fetch('manifest.json')
    .then((r) => (r.ok ? r.json() : {}))
    .catch(() => ({}))
    .then((manifest) => {
      expected = (manifest['skarnox.wasm'] || 0) + (manifest['content.zip'] || 0);
      return Promise.all([download('skarnox.wasm'), download('content.zip')]);
    });

  Module.instantiateWasm = (imports, done) => {
    downloads
      .then(([wasm]) => WebAssembly.instantiate(wasm, imports))
      .then((made) => done(made.instance, made.module))
      .catch((e) => fail('Skarnox could not start: ' + e.message));
    return {};
  };

  Module.preRun.push(() => {
    addRunDependency('skarnox-content');
    downloads
      .then(([, content]) => {
        FS.writeFile(CONTENT_FILE, content);
        removeRunDependency('skarnox-content');
      })
      .catch((e) => fail('Skarnox could not load its content: ' + e.message));
    addRunDependency('skarnox-profile');
    FS.mkdir(PROFILE_DIR);
    FS.mount(IDBFS, {}, PROFILE_DIR);
    FS.syncfs(true, (error) => {
      // Without the browser's storage (private mode, storage switched off) the game still runs,
      // its progress lasting as long as the page.
      if (error) Module.printErr('skarnox: no browser storage for the profile (' + error + '); progress lasts until the page closes');
      removeRunDependency('skarnox-profile');
    });
  });

  Module.onRuntimeInitialized = () => {
    body.classList.remove('loading');
    body.classList.add('running');
  };

  // The first touch asks for the whole screen and for landscape, as a phone's game would be;
  // a browser that refuses either (a desktop, an iPhone) plays in the page as it is.
  let askedForScreen = false;
  window.addEventListener('touchend', () => {
    if (askedForScreen) return;
    askedForScreen = true;
    const root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
      .catch(() => {});
  }, { passive: true });

  // The browser's back button is the phone's back key: the page keeps one history entry of its own
  // to come back to, and each back is given to the game instead of leaving the page.
  history.pushState({ skarnox: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ skarnox: true }, '');
    if (Module._skarnox_web_back) Module._skarnox_web_back();
  });

  // A hidden page is an app in the background: silent, and no game time passes.
  document.addEventListener('visibilitychange', () => {
    if (Module._skarnox_web_visible) Module._skarnox_web_visible(document.hidden ? 0 : 1);
  });

  const script = document.createElement('script');
  script.src = 'skarnox.js';
  script.onerror = () => fail('Skarnox could not be loaded (skarnox.js). Check the connection and reload.');
  document.body.appendChild(script);
})();
