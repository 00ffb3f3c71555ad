// Plays the browser build (build/web, `make web`) in Debian's headless Chromium through
// playwright-core, with touches sent as the DevTools protocol's touch events, so they reach the
// game through the page's real touch handlers. Prints the download size, the first frame's time
// and the frames' main-thread time; saves screenshots at 1080 x 1920 and 360 x 640 CSS pixels.
//
//   TRAILMAZE_WEB_DIR    the build to serve (default: build/web of this checkout)
//   TRAILMAZE_WEB_SHOTS  where the screenshots go (default: build/web-shots)
//   CHROMIUM             the browser (default: /usr/bin/chromium)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync, inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const checkout = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = resolve(process.env.TRAILMAZE_WEB_DIR || join(checkout, 'build/web'));
const shots = resolve(process.env.TRAILMAZE_WEB_SHOTS || join(checkout, 'build/web-shots'));
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const browserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Starts web/serve.mjs on a free port of 127.0.0.1; resolves to { url, stop }.
function serve() {
  const child = spawn(process.execPath, [join(checkout, 'web/serve.mjs'), '--dir', webDir, '--port', '0'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((ok, fail) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /serving .* at (http:\S+)/.exec(out);
      if (m) ok({ url: m[1], stop: () => new Promise((done) => { child.once('exit', done); child.kill(); }) });
    });
    child.once('exit', (code) => fail(new Error(`the server ended with ${code}: ${out}`)));
  });
}

// A page whose console errors and uncaught exceptions are kept, and its warnings too.
async function openPage(browser, options = phone) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  const warnings = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
    if (m.type() === 'warning') warnings.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);
  return { context, page, errors, warnings, cdp };
}

async function started(page) {
  await page.waitForFunction(() => window.trailmaze && (window.trailmaze.firstFrameMs !== null ||
                                                        window.trailmaze.failed), null, { timeout: 30000 });
  const failed = await page.evaluate(() => window.trailmaze.failed);
  assert.equal(failed, null, `the page gave up: ${failed}`);
}

const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
async function frames(page, n) {
  for (let i = 0; i < n; ++i) await nextFrame(page);
}

// Waits until `probe(pieces())` is truthy and returns it; the game keeps running meanwhile.
async function until(page, what, probe, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const plan = await page.evaluate(() => window.trailmaze.pieces());
    const state = await page.evaluate(() => window.trailmaze.state());
    const hit = probe(plan, state);
    if (hit) return hit;
    if (process.env.TRAILMAZE_WEB_TRACE) console.log(`waiting for ${what}: ${JSON.stringify(state).slice(0, 160)}`);
    if (Date.now() > end) throw new Error(`no ${what} after ${seconds} s: ${JSON.stringify(plan)}`);
    await frames(page, 5);
  }
}

// A button's point once it can be pressed and has stopped moving (panels slide and grow in).
async function steadyButton(page, name, seconds = 30) {
  let last = null;
  return until(page, `${name} at rest`, (p) => {
    const at = p.buttons[name];
    const still = at && last && Math.hypot(at[0] - last[0], at[1] - last[1]) < 0.5;
    last = at || null;
    return still ? at : null;
  }, seconds);
}

const toPage = (page, point) => page.evaluate((p) => window.trailmaze.toPage(p), point);
const touch = (cdp, type, point) =>
  cdp.send('Input.dispatchTouchEvent',
           { type, touchPoints: type === 'touchEnd' ? [] : [{ x: point[0], y: point[1], id: 1 }] });

async function tap(page, cdp, surfacePoint) {
  const p = await toPage(page, surfacePoint);
  await touch(cdp, 'touchStart', p);
  await frames(page, 2);
  await touch(cdp, 'touchEnd', p);
  await frames(page, 3);
}

// A calm drag as a finger makes it: down, a move every frame for 24 frames, a short rest, up.
async function drag(page, cdp, fromSurface, toSurface) {
  const from = await toPage(page, fromSurface);
  const to = await toPage(page, toSurface);
  await touch(cdp, 'touchStart', from);
  await frames(page, 2);
  for (let i = 1; i <= 24; ++i) {
    const t = i / 24;
    await touch(cdp, 'touchMove', [from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]);
    await nextFrame(page);
  }
  await frames(page, 2);
  await touch(cdp, 'touchEnd', to);
  await frames(page, 2);
}

// Play on the home panel, every piece to its place, and the level popup up.
async function solveLevel(page, cdp) {
  const play = await until(page, 'Play button', (p) => p.play);
  await tap(page, cdp, play);
  await until(page, 'playable board', (p) => p.playable);
  const level = (await page.evaluate(() => window.trailmaze.state())).levelID;
  // Each piece once, to its place; a piece that comes back gets one more try.
  const count = (await page.evaluate(() => window.trailmaze.pieces())).pieces.length;
  for (let tries = 0; ; ++tries) {
    const plan = await page.evaluate(() => window.trailmaze.pieces());
    const piece = plan.pieces.find((q) => !q.onBoard && q.from && q.to);
    const state = await page.evaluate(() => window.trailmaze.state());
    if (!piece || state.isGameBusy) break;
    assert.ok(tries < 2 * count, `level ${level}: the drags do not land the pieces: ${JSON.stringify(plan)}`);
    await drag(page, cdp, piece.from, piece.to);
  }
  const solved = await until(page, 'solved board', (p, s) => s.isGameBusy && s.route.length > 0 && s, 10);
  await until(page, 'level popup', (p, s) => s.popups.includes('level') && p.next, 30);
  return { level, solved };
}

// The pixels of a PNG screenshot (8-bit RGB or RGBA, not interlaced) as RGBA.
function decodePng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.equal(body[8], 8, 'screenshots have 8 bits a channel');
      channels = body[9] === 6 ? 4 : body[9] === 2 ? 3 : 0;
      assert.ok(channels, `colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  const prev = Buffer.alloc(stride);
  const line = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? line[x - channels] : 0;
      const b = prev[x];
      const c = x >= channels ? prev[x - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      line[x] = (v + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    line.copy(prev);
  }
  return { width, height, pixels: out };
}

let server;
let browser;
// Pages that play open the first world at once, as the desktop's scripts do (--skip-startup).
const world = () => server.url + '?skip-startup';

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve();
  browser = await chromium.launch({ executablePath: browserPath, args: browserArgs });
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

describe('the browser build', () => {
  test('downloads small: the program, its glue and the page, gzipped', () => {
    let total = 0;
    const sizes = {};
    for (const name of ['trailmaze.wasm', 'trailmaze.js', 'page.js', 'index.html']) {
      sizes[name] = gzipSync(readFileSync(join(webDir, name)), { level: 9 }).length;
      total += sizes[name];
    }
    console.log(`download (gzip): ${(total / 1048576).toFixed(2)} MB ${JSON.stringify(sizes)}`);
    assert.ok(total <= 4 * 1048576, `the download is ${total} bytes, past twice its 2 MB aim`);
  });

  test('loads with no console error, draws the game on its first frame, plays a level by touch and keeps it over a reload',
       { timeout: 480000 }, async () => {
    const { context, page, errors, cdp } = await openPage(browser);
    await page.goto(world());
    await started(page);
    const firstFrameMs = await page.evaluate(() => window.trailmaze.firstFrameMs);
    console.log(`first frame: ${firstFrameMs.toFixed(0)} ms after navigation`);
    assert.ok(firstFrameMs < 4000, `the first frame came ${firstFrameMs} ms after navigation`);

    // The canvas shows the game, uncovered: many colours and none covering nearly all of it
    // (a blank or one-colour canvas fails).
    await frames(page, 10);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('cover')).display), 'none');
    const { width, height, pixels } = decodePng(await page.screenshot());
    assert.equal(width, 1080);
    const counts = new Map();
    for (let i = 0; i < width * height; ++i) {
      const key = (pixels[i * 4] >> 3) << 10 | (pixels[i * 4 + 1] >> 3) << 5 | pixels[i * 4 + 2] >> 3;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const most = Math.max(...counts.values());
    assert.ok(counts.size > 50, `only ${counts.size} colours on the first frames`);
    assert.ok(most < 0.9 * width * height, 'one colour covers nearly the whole canvas');

    const home = await page.evaluate(() => window.trailmaze.state());
    assert.equal(home.levelID, 1);
    assert.ok(home.fill.length > 0, 'the home board is built');
    const key = `CurrentLevel${home.worldOrderIndex}`;

    const { level, solved } = await solveLevel(page, cdp);
    assert.equal(level, 1);
    assert.ok(solved.fill.every((column) => column.every((v) => v !== 0)), `a full board: ${JSON.stringify(solved.fill)}`);
    await until(page, 'level 2 saved', (p, s) => s.saved[key] === 2);

    await page.reload();
    await started(page);
    await until(page, 'home panel after the reload', (p) => p.play);
    const reloaded = await page.evaluate(() => window.trailmaze.state());
    assert.equal(reloaded.saved[key], 2, `the saved level after the reload: ${JSON.stringify(reloaded.saved)}`);
    assert.equal(reloaded.levelID, 2);

    // A play scene's frames: the main thread's time of each over 300 frames.
    await tap(page, cdp, (await page.evaluate(() => window.trailmaze.pieces())).play);
    await until(page, 'playable board', (p) => p.playable);
    await page.evaluate(() => window.trailmaze.frameTimes(true));
    await page.waitForFunction(() => window.trailmaze.frameTimes(false).frames >= 300, null,
                               { timeout: 120000, polling: 500 });
    const times = await page.evaluate(() => window.trailmaze.frameTimes(false));
    console.log(`play scene, main thread per frame over ${times.frames} frames: mean ${times.meanMs.toFixed(2)} ms, ` +
                `median ${times.medianMs.toFixed(2)} ms, 95th percentile ${times.p95Ms.toFixed(2)} ms, max ${times.maxMs.toFixed(2)} ms`);
    assert.ok(times.frames >= 300, `${times.frames} frames counted`);
    await page.screenshot({ path: join(shots, 'play-360x640.png') });

    assert.deepEqual(errors, [], 'console errors');
    await context.close();
  });

  test('a full storage loses nothing already saved and the game plays on in memory', { timeout: 480000 }, async () => {
    // A small surface draws fast; what is tested here is the store.
    const { context, page, errors, warnings, cdp } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    await page.goto(world());
    await started(page);
    const key = `CurrentLevel${(await page.evaluate(() => window.trailmaze.state())).worldOrderIndex}`;
    // Saved as the game saves it: level 9, whose successor takes one character more.
    await page.evaluate((k) => localStorage.setItem('trailmaze:' + k, 'i9'), key);
    await page.reload();
    await started(page);
    assert.equal((await page.evaluate(() => window.trailmaze.state())).saved[key], 9);

    // Fill the origin's storage to the last character with someone else's key.
    const filled = await page.evaluate(() => {
      let low = 0, high = 1 << 25;
      while (low < high) {
        const mid = Math.ceil((low + high) / 2);
        try {
          localStorage.setItem('filler', 'x'.repeat(mid));
          low = mid;
        } catch (e) {
          high = mid - 1;
        }
      }
      localStorage.setItem('filler', 'x'.repeat(low));
      return low;
    });
    assert.ok(filled > 0);
    const { level } = await solveLevel(page, cdp);
    assert.equal(level, 9);
    // Level 10 lives on in memory for this visit; the write that did not fit is said once.
    await until(page, 'level 10 in memory', (p, s) => s.saved[key] === 10);
    const full = warnings.filter((w) => w.includes('storage is full'));
    assert.equal(full.length, 1, `storage warnings: ${JSON.stringify(full)}`);

    await page.evaluate(() => localStorage.removeItem('filler'));
    await page.reload();
    await started(page);
    const after = await page.evaluate(() => window.trailmaze.state());
    assert.equal(after.saved[key], 9, 'what was saved before the storage filled up is still there');
    assert.deepEqual(errors, [], 'console errors');
    await context.close();
  });

  test('the screenshots of a phone and of a large screen show the whole game', { timeout: 240000 }, async () => {
    for (const [name, options] of [['1080x1920', { viewport: { width: 1080, height: 1920 }, deviceScaleFactor: 1, hasTouch: true }],
                                   ['360x640', phone]]) {
      const { context, page, errors } = await openPage(browser, options);
      // A player's first visit: the start-up scene with the consent screen.
      await page.goto(server.url);
      await started(page);
      await frames(page, 60);
      assert.equal((await page.evaluate(() => window.trailmaze.state())).scene, 'GDPR');
      const start = join(shots, `start-${name}.png`);
      await page.screenshot({ path: start });
      console.log(`screenshot: ${start}`);
      await page.goto(world());
      await started(page);
      await until(page, 'home panel', (p) => p.play);
      await frames(page, 30);
      const file = join(shots, `home-${name}.png`);
      await page.screenshot({ path: file });
      // The canvas fills the page: nothing of the game lies outside the viewport.
      const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, w: innerWidth, h: innerHeight,
                 scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight };
      });
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= box.w && box.bottom <= box.h, JSON.stringify(box));
      assert.ok(box.scrollW <= box.w && box.scrollH <= box.h, `the page scrolls: ${JSON.stringify(box)}`);
      console.log(`screenshot: ${file}`);
      assert.deepEqual(errors, [], 'console errors');
      await context.close();
    }
  });

  test('a fresh install answers the consent screen with taps and comes to the first world, and is not asked again',
       { timeout: 240000 }, async () => {
    const { context, page, errors, cdp } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    await page.goto(server.url);
    await started(page);
    // Right after the page shows, the consent screen lets a tap pass unheeded (its buttons
    // already look ready): the player taps again, as here, until the answer is taken.
    for (let tries = 0; !(await page.evaluate(() => window.trailmaze.pieces())).buttons.CloseButton; ++tries) {
      assert.ok(tries < 5, 'the consent screen takes no tap on YES, I AGREE');
      await tap(page, cdp, await steadyButton(page, 'YesButton'));
      await page.waitForTimeout(500);
    }
    await tap(page, cdp, await steadyButton(page, 'CloseButton'));
    await until(page, 'the first world', (p, s) => p.play && s.levelID === 1, 60);
    await page.reload();
    await started(page);
    await until(page, 'the first world again', (p, s) => {
      assert.equal(p.buttons.YesButton, undefined, 'the consent screen came again');
      return p.play && s.levelID === 1;
    }, 60);
    assert.deepEqual(errors, [], 'console errors');
    await context.close();
  });

  test('plays without a network once it has been visited', { timeout: 120000 }, async () => {
    const own = await serve();
    const { context, page, errors } = await openPage(browser);
    try {
      await page.goto(own.url + '?skip-startup');
      await started(page);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        for (;;) {
          const cache = await caches.open('trailmaze');
          if (await cache.match('trailmaze.wasm')) return;
          await new Promise((r) => setTimeout(r, 100));
        }
      });
    } finally {
      await own.stop();
    }
    await page.reload();
    await started(page);
    await until(page, 'home panel offline', (p) => p.play);
    assert.deepEqual(errors, [], 'console errors');
    await context.close();
  });

  test("the game's HTTP client goes through the browser's fetch: replies, error statuses, refusals, time-outs",
       { timeout: 120000 }, async () => {
    const { context, page } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    // A server that takes the connection and never answers, and a port where nobody listens.
    const silent = createServer(() => {});
    await new Promise((ok) => silent.listen(0, '127.0.0.1', ok));
    const gone = await serve();
    await gone.stop();
    try {
      await page.goto(server.url);
      await started(page);
      const manifest = readFileSync(join(webDir, 'manifest.webmanifest')).length;
      const cases = [
        { what: 'a file of the site', url: server.url + 'manifest.webmanifest', ok: true, status: 200, bytes: manifest, error: '' },
        { what: 'a missing file is a whole reply with its status', url: server.url + 'no-such-file', ok: false, status: 404, error: '' },
        { what: 'nobody listening', url: gone.url, ok: false, status: 0, error: /no reply/ },
        { what: 'a server that never answers', url: `http://127.0.0.1:${silent.address().port}/`, timeout: 0.5,
          ok: false, status: 0, error: /timed out/ },
        { what: 'not a web address', url: 'file:///etc/hostname', ok: false, status: 0, error: /./ },
      ];
      for (const c of cases) {
        const r = await page.evaluate(([url, timeout]) => window.trailmaze.fetch(url, timeout), [c.url, c.timeout || 2]);
        assert.equal(r.ok, c.ok, `${c.what}: ${JSON.stringify(r)}`);
        assert.equal(r.status, c.status, `${c.what}: ${JSON.stringify(r)}`);
        if (c.bytes !== undefined) assert.equal(r.bytes, c.bytes, c.what);
        if (typeof c.error === 'string') assert.equal(r.error, c.error, c.what);
        else assert.match(r.error, c.error, c.what);
      }
    } finally {
      silent.close();
      await context.close();
    }
  });

  test('sound held back by the browser starts with the next touch', { timeout: 60000 }, async () => {
    // Headless Chromium lets sound start without a gesture, so the page's audio is suspended
    // by hand, as a phone's browser holds it back until the player touches the page.
    const { context, page, cdp } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    await page.goto(world());
    await started(page);
    const before = await page.evaluate(async () => {
      const contexts = window.trailmaze.audioContexts();
      await Promise.all(contexts.map((c) => c.suspend()));
      return window.trailmaze.audioStates();
    });
    assert.ok(before.length > 0 && before.every((s) => s === 'suspended'), `before a touch: ${before}`);
    await tap(page, cdp, [10, 10]);
    await page.waitForFunction(() => window.trailmaze.audioStates().every((s) => s === 'running'), null,
                               { timeout: 10000 });
    await context.close();
  });

  test('a lost WebGL context asks for a reload, after which the game draws again', { timeout: 60000 }, async () => {
    const { context, page } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    await page.goto(world());
    await started(page);
    await page.evaluate(() => document.getElementById('canvas').getContext('webgl2')
                                .getExtension('WEBGL_lose_context').loseContext());
    await page.waitForFunction(() => window.trailmaze.failed);
    assert.match(await page.textContent('#message'), /Reload the page/);
    await page.reload();
    await started(page);
    await context.close();
  });

  test('a browser without WebGL 2 is told so', { timeout: 60000 }, async () => {
    const plain = await chromium.launch({ executablePath: browserPath, args: [...browserArgs, '--disable-webgl2'] });
    try {
      const page = await plain.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => window.trailmaze && window.trailmaze.failed);
      assert.match(await page.textContent('#message'), /needs WebGL 2/);
      assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the program is not even loaded');
    } finally {
      await plain.close();
    }
  });

  test('a page opened from a file says to serve it', { timeout: 60000 }, async () => {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(join(webDir, 'index.html')).href);
    await page.waitForFunction(() => window.trailmaze && window.trailmaze.failed);
    assert.match(await page.textContent('#message'), /make serve-web/);
    await page.close();
  });
});
