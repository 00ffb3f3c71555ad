// Plays the browser build (build/web/site, `make web`) in Debian's headless Chromium through
// playwright-core, with touches sent as the DevTools protocol's touch events, so they reach the
// game through the page's real touch handlers. Prints the download sizes, the first frame's
// times (also through a proxy that slows the network to a phone's, stalls it or cuts a
// download) and the frames' main-thread time; saves screenshots in TRAILMAZE_WEB_SHOTS.
//
//   TRAILMAZE_WEB_DIR    the site to serve (default: build/web/site of this checkout)
//   TRAILMAZE_WEB_SHOTS  where the screenshots go (default: build/web-shots)
//   CHROMIUM             the browser (default: /usr/bin/chromium)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { connect, createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { brotliDecompressSync, gunzipSync, inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const checkout = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = resolve(process.env.TRAILMAZE_WEB_DIR || join(checkout, 'build/web/site'));
const shots = resolve(process.env.TRAILMAZE_WEB_SHOTS || join(checkout, 'build/web-shots'));
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const browserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Starts web/serve.mjs on a free port of 127.0.0.1 for `dir`; resolves to { url, port, log,
// stop }, where log() gives the requests served so far ("GET /path STATUS BYTES ENCODING").
function serve(dir = webDir) {
  const child = spawn(process.execPath, [join(checkout, 'web/serve.mjs'), '--dir', dir, '--port', '0', '--log', '1'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((ok, fail) => {
    let out = '';
    let started = false;
    child.stdout.on('data', (d) => {
      out += d;
      const m = /serving .* at (http:\S+)/.exec(out);
      if (m && !started) {
        started = true;
        ok({ url: m[1], port: Number(new URL(m[1]).port),
             log: () => out.split('\n').filter((l) => /^(GET|HEAD) /.test(l)),
             stop: () => new Promise((done) => { child.once('exit', done); child.kill(); }) });
      }
    });
    child.once('exit', (code) => { if (!started) fail(new Error(`the server ended with ${code}: ${out}`)); });
  });
}

// A network between the browser and a server on 127.0.0.1, as `settings` says:
//   target   the server's port
//   rttMs, bitsPerSecond   a phone's network: half the round trip each way, and the replies
//            share the bandwidth in order (0: as fast as loopback)
//   stall    connections are taken and never answered
//   cut      { path, after }: the reply to a request for a path ending in `path` is cut off
//            after `after` bytes
// Resolves to { url, settings, stop }.
async function network(settings) {
  const sockets = new Set();
  let linkFree = 0;
  const server = createServer((client) => {
    sockets.add(client);
    client.on('close', () => sockets.delete(client));
    client.on('error', () => {});
    if (settings.stall) return;
    const upstream = connect(settings.target, '127.0.0.1');
    upstream.port = settings.target;
    sockets.add(upstream);
    upstream.on('error', () => client.destroy());
    client.on('close', () => upstream.destroy());
    upstream.on('close', () => client.destroy());
    let cutAfter = -1;  // bytes left of a reply to cut, or -1
    const half = () => (settings.rttMs || 0) / 2;
    client.on('data', (chunk) => {
      // A connection to the server before a change of settings goes quiet, or away.
      if (settings.stall) return;
      if (upstream.port !== settings.target) {
        client.destroy();
        return;
      }
      const request = /^GET (\S+)/.exec(chunk.toString('latin1'));
      if (request && settings.cut && new URL(request[1], 'http://x').pathname.endsWith(settings.cut.path)) {
        cutAfter = settings.cut.after;
      }
      setTimeout(() => upstream.write(chunk), half());
    });
    upstream.on('data', (chunk) => {
      if (cutAfter >= 0) {
        if (chunk.length >= cutAfter) {
          const part = chunk.subarray(0, cutAfter);
          setTimeout(() => { client.write(part); client.destroy(); upstream.destroy(); }, half());
          cutAfter = -1;
          return;
        }
        cutAfter -= chunk.length;
      }
      const now = Date.now();
      const bps = settings.bitsPerSecond || 0;
      const at = Math.max(now + half(), linkFree);
      if (bps) linkFree = at + (chunk.length * 8 * 1000) / bps;
      const wait = (bps ? linkFree : at) - now;
      if (wait <= 0) client.write(chunk);
      else setTimeout(() => client.write(chunk), wait);
    });
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    settings,
    stop: () => new Promise((done) => {
      for (const s of sockets) s.destroy();
      server.close(done);
    }),
  };
}

// Waits until the service worker of `build` controls the page and holds that build whole.
async function installed(page, build, seconds = 60) {
  for (const end = Date.now() + seconds * 1000; ;) {
    const state = await page.evaluate(async (id) => {
      const registration = await navigator.serviceWorker.getRegistration();
      if (!registration || !registration.active || registration.active.state !== 'activated' ||
          registration.installing || registration.waiting || !navigator.serviceWorker.controller) return 'installing';
      if (!(await caches.keys()).includes('trailmaze-' + id)) return 'no cache of the build';
      return (await (await caches.open('trailmaze-' + id)).keys()).length >= 9 ? 'installed' : 'cache not full';
    }, build);
    if (state === 'installed') return;
    assert.ok(Date.now() < end, `build ${build} not installed after ${seconds} s: ${state}`);
    await page.waitForTimeout(200);
  }
}

// A second build of the same program: the same files laid out with another stamp, so every
// hashed name and the build id differ. Resolves to { dir, build, remove }.
function secondBuild(stamp) {
  const dir = mkdtempSync(join(tmpdir(), 'trailmaze-site-'));
  const run = spawn(process.execPath, [join(checkout, 'web/package.mjs'), '--program', join(webDir, '../program'),
                                        '--page', join(checkout, 'web'), '--out', dir, '--stamp', stamp],
                    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((ok, fail) => {
    let out = '';
    run.stdout.on('data', (d) => { out += d; });
    run.once('exit', (code) => {
      if (code !== 0) return fail(new Error(`package.mjs: ${code}`));
      ok({ dir, build: /build (\w+)/.exec(out)[1], remove: () => rmSync(dir, { recursive: true, force: true }) });
    });
  });
}
const buildOf = (dir) => JSON.parse(readFileSync(join(dir, 'build.json'), 'utf8')).build;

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
  // The service worker's own lines, for a failure's message.
  context.on('serviceworker', (w) => w.on('console', (m) => {
    if (process.env.TRAILMAZE_WEB_TRACE || m.type() !== 'log') console.log(`service worker: ${m.text()}`);
  }));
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

// A finger's taps and drags, and the mouse's: the same moves, by the page's mouse events.
const touchInput = { tap, drag };
const mouseInput = {
  async tap(page, cdp, surfacePoint) {
    const p = await toPage(page, surfacePoint);
    await page.mouse.move(p[0], p[1]);
    await page.mouse.down();
    await frames(page, 2);
    await page.mouse.up();
    await frames(page, 3);
  },
  async drag(page, cdp, fromSurface, toSurface) {
    const from = await toPage(page, fromSurface);
    const to = await toPage(page, toSurface);
    await page.mouse.move(from[0], from[1]);
    await page.mouse.down();
    await frames(page, 2);
    for (let i = 1; i <= 24; ++i) {
      const t = i / 24;
      await page.mouse.move(from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t);
      await nextFrame(page);
    }
    await frames(page, 2);
    await page.mouse.up();
    await frames(page, 2);
  },
};

// Play on the home panel, every piece to its place, and the level popup up; `playable` runs
// once the board takes pieces, before the first drag.
async function solveLevel(page, cdp, input = touchInput, playable = null) {
  const { tap, drag } = input;
  const play = await until(page, 'Play button', (p) => p.play);
  await tap(page, cdp, play);
  await until(page, 'playable board', (p) => p.playable);
  if (playable) await playable();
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
  test('downloads small: every file of a launch has brotli and gzip copies that unpack to it', () => {
    const { files } = JSON.parse(readFileSync(join(webDir, 'build.json'), 'utf8'));
    let brotli = 0;
    const rows = [];
    for (const f of files) {
      const bytes = readFileSync(join(webDir, f.name));
      assert.equal(bytes.length, f.bytes, f.name);
      if (f.gzip) {
        assert.ok(gunzipSync(readFileSync(join(webDir, f.name + '.gz'))).equals(bytes), `${f.name}.gz is the file`);
        assert.ok(brotliDecompressSync(readFileSync(join(webDir, f.name + '.br'))).equals(bytes), `${f.name}.br is the file`);
      }
      if (!f.name.startsWith('screenshot-')) brotli += f.brotli || f.bytes;
      rows.push(`${f.name} ${f.bytes} gzip ${f.gzip || '-'} br ${f.brotli || '-'}`);
    }
    console.log(`download (brotli): ${(brotli / 1048576).toFixed(2)} MB\n  ${rows.join('\n  ')}`);
    assert.ok(brotli <= 1048576, `a launch downloads ${brotli} bytes, past its 1 MB aim`);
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

    // A play scene's frames: the main thread's time of each, logged (a figure, not a check:
    // TRAILMAZE_WEB_TIMED_FRAMES=300 gives a steadier one; software drawing on two cores makes
    // a handful of frames a second).
    const timedFrames = Number(process.env.TRAILMAZE_WEB_TIMED_FRAMES) || 60;
    await tap(page, cdp, (await page.evaluate(() => window.trailmaze.pieces())).play);
    await until(page, 'playable board', (p) => p.playable);
    await page.evaluate(() => window.trailmaze.frameTimes(true));
    await page.waitForFunction((n) => window.trailmaze.frameTimes(false).frames >= n, timedFrames,
                               { timeout: 120000, polling: 500 });
    const times = await page.evaluate(() => window.trailmaze.frameTimes(false));
    console.log(`play scene, main thread per frame over ${times.frames} frames: mean ${times.meanMs.toFixed(2)} ms, ` +
                `median ${times.medianMs.toFixed(2)} ms, 95th percentile ${times.p95Ms.toFixed(2)} ms, max ${times.maxMs.toFixed(2)} ms`);
    assert.ok(times.frames >= timedFrames, `${times.frames} frames counted`);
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
      await installed(page, buildOf(webDir));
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

  test('a lost WebGL context says so with a Reload button, and the page reloads itself when the context comes back',
       { timeout: 60000 }, async () => {
    const { context, page } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    await page.goto(world());
    await started(page);
    await page.evaluate(() => {
      window.lost = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.lost.loseContext();
    });
    await page.waitForFunction(() => window.trailmaze.failed);
    assert.match(await page.textContent('#message'), /graphics were reset/);
    assert.equal(await page.textContent('#message button'), 'Reload');
    await page.screenshot({ path: join(shots, 'context-lost-360x640.png') });
    const reloaded = page.waitForEvent('load');
    await page.evaluate(() => window.lost.restoreContext());
    await reloaded;
    await started(page);
    await context.close();
  });

  test('on a phone network the first frame comes soon, cold and installed, and a first visit downloads the program once',
       { timeout: 240000 }, async () => {
    const profiles = [
      { name: 'Fast 3G', bitsPerSecond: 1.6e6, rttMs: 150, coldMs: 4000, installedMs: 1000 },
      { name: 'Slow 4G', bitsPerSecond: 4e6, rttMs: 100 },
    ];
    const program = JSON.parse(readFileSync(join(webDir, 'build.json'), 'utf8')).files.find((f) => f.name.endsWith('.wasm'));
    for (const p of profiles) {
      const own = await serve();
      const net = await network({ target: own.port, bitsPerSecond: p.bitsPerSecond, rttMs: p.rttMs });
      const { context, page, errors, warnings } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
      try {
        await page.goto(net.url + '?skip-startup');
        await started(page);
        const cold = await page.evaluate(() => window.trailmaze.firstFrameMs);
        await installed(page, buildOf(webDir));
        const times = [];
        for (let i = 0; i < 2; ++i) {
          await page.goto(net.url + '?skip-startup');
          await started(page);
          times.push(await page.evaluate(() => window.trailmaze.firstFrameMs));
        }
        const warm = Math.min(...times);
        console.log(`${p.name} (${p.bitsPerSecond / 1e6} Mb/s, ${p.rttMs} ms): first frame cold ${cold.toFixed(0)} ms, ` +
                    `installed ${times.map((t) => t.toFixed(0)).join(' and ')} ms`);
        if (p.coldMs) assert.ok(cold < p.coldMs, `${p.name}: cold first frame after ${cold} ms`);
        if (p.installedMs) assert.ok(warm < p.installedMs, `${p.name}: installed first frame after ${warm} ms`);
        // The program crossed the network once: the worker took the page's copy.
        const programs = own.log().filter((l) => l.startsWith(`GET /${program.name} 200`));
        assert.equal(programs.length, 1, `the program's downloads: ${JSON.stringify(programs)}`);
        assert.match(programs[0], / br$/, 'the program comes brotli-compressed');
        assert.deepEqual(errors, [], 'console errors');
        // Engine lines keep their level: a plain start logs no warning.
        assert.deepEqual(warnings.filter((w) => w.startsWith('[Log]')), [], 'info lines as warnings');
      } finally {
        await context.close();
        await net.stop();
        await own.stop();
      }
    }
  });

  test('an installed game whose network takes connections and never answers starts from its cache within 4 s',
       { timeout: 120000 }, async () => {
    const own = await serve();
    const net = await network({ target: own.port });
    const { context, page, errors } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    try {
      await page.goto(net.url + '?skip-startup');
      await started(page);
      await installed(page, buildOf(webDir));
      net.settings.stall = true;
      await page.goto(net.url + '?skip-startup');
      await started(page);
      const ms = await page.evaluate(() => window.trailmaze.firstFrameMs);
      console.log(`stalled network, installed: first frame after ${ms.toFixed(0)} ms`);
      assert.ok(ms < 4000, `the first frame came ${ms} ms after navigation`);
      await until(page, 'home panel from the cache', (p) => p.play);
      assert.deepEqual(errors, [], 'console errors');
    } finally {
      await context.close();
      await net.stop();
      await own.stop();
    }
  });

  test('an update cut off mid-download leaves the old build playing, and the new one takes over only whole',
       { timeout: 180000 }, async () => {
    const oldBuild = buildOf(webDir);
    const next = await secondBuild('update-test');
    const oldServer = await serve();
    const newServer = await serve(next.dir);
    const net = await network({ target: oldServer.port });
    const { context, page, errors } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    const build = () => page.evaluate(() => window.trailmaze.build);
    try {
      await page.goto(net.url + '?skip-startup');
      await started(page);
      await installed(page, oldBuild);
      // The new build is out; its program's download breaks off after 200 KB.
      net.settings.target = newServer.port;
      net.settings.cut = { path: '.wasm', after: 200000 };
      await page.goto(net.url + '?skip-startup');
      await started(page);
      assert.equal(await build(), oldBuild, 'the page of the build the worker holds');
      for (const end = Date.now() + 30000; !newServer.log().some((l) => /\.wasm 200/.test(l));) {
        assert.ok(Date.now() < end, `the new worker asked for no program: ${newServer.log()}`);
        await page.waitForTimeout(100);
      }
      for (const end = Date.now() + 30000; ;) {
        const settled = await page.evaluate(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return Boolean(r && !r.installing && !r.waiting);
        });
        if (settled) break;
        assert.ok(Date.now() < end, 'the new worker is still installing');
        await page.waitForTimeout(200);
      }
      assert.deepEqual(await page.evaluate(() => caches.keys()), ['trailmaze-' + oldBuild], 'no part of the new build kept');
      await page.goto(net.url + '?skip-startup');
      await started(page);
      assert.equal(await build(), oldBuild);
      await until(page, 'the old build playing', (p) => p.play);

      // With the whole download the new build installs, and the next launch is the new one.
      net.settings.cut = null;
      await page.goto(net.url + '?skip-startup');
      await started(page);
      await installed(page, next.build);
      await page.goto(net.url + '?skip-startup');
      await started(page);
      assert.equal(await build(), next.build);
      assert.deepEqual(await page.evaluate(() => caches.keys()), ['trailmaze-' + next.build]);
      await until(page, 'the new build playing', (p) => p.play);
      assert.deepEqual(errors, [], 'console errors');
    } finally {
      await context.close();
      await net.stop();
      await newServer.stop();
      await oldServer.stop();
      next.remove();
    }
  });

  test('a page whose glue or program is of another build says so with a Reload button', { timeout: 60000 }, async () => {
    const other = await secondBuild('mismatch-test');
    const mixed = mkdtempSync(join(tmpdir(), 'trailmaze-mixed-'));
    try {
      const find = (dir, ext) => readdirSync(dir).find((n) => n.startsWith('trailmaze.') && n.endsWith(ext));
      const cases = [
        { what: 'a program of another build', ext: '.wasm' },
        { what: 'a glue of another build', ext: '.js' },
      ];
      for (const c of cases) {
        rmSync(mixed, { recursive: true, force: true });
        mkdirSync(mixed);
        for (const n of readdirSync(webDir)) copyFileSync(join(webDir, n), join(mixed, n));
        // The other build's file under this build's name; its compressed copies go.
        const name = find(webDir, c.ext);
        copyFileSync(join(other.dir, find(other.dir, c.ext)), join(mixed, name));
        rmSync(join(mixed, name + '.br'));
        rmSync(join(mixed, name + '.gz'));
        const own = await serve(mixed);
        const { context, page } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
        try {
          await page.goto(own.url + '?skip-startup');
          await page.waitForFunction(() => window.trailmaze.failed, null, { timeout: 30000 });
          assert.match(await page.textContent('#message'), /different versions/, c.what);
          assert.equal(await page.textContent('#message button'), 'Reload', c.what);
        } finally {
          await context.close();
          await own.stop();
        }
      }
    } finally {
      rmSync(mixed, { recursive: true, force: true });
      other.remove();
    }
  });

  test('two tabs never lower the saved level: the second asks first, and the tab it takes over from saves no more',
       { timeout: 180000 }, async () => {
    const { context, page: first, cdp } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    try {
      await first.goto(world());
      await started(first);
      const key = `CurrentLevel${(await first.evaluate(() => window.trailmaze.state())).worldOrderIndex}`;
      assert.equal(await first.evaluate(() => window.trailmaze.saves), true);

      const second = await context.newPage();
      await second.goto(world());
      await second.waitForSelector('#message button');
      assert.match(await second.textContent('#message'), /open in another tab/);
      assert.equal(await second.evaluate(() => window.Module), undefined, 'the second tab waits before it loads');
      await second.click('#message button');
      await started(second);
      await first.waitForFunction(() => window.trailmaze.saves === false);
      assert.match(await first.textContent('#message'), /now played in another tab/);
      assert.equal(await first.textContent('#message button'), 'Play here');

      // The second tab has gone on to level 9; the first, still on level 1 in memory, finishes
      // its level behind its message (as a player would if it did not stop it).
      await second.evaluate((k) => localStorage.setItem('trailmaze:' + k, 'i9'), key);
      await first.evaluate(() => { document.getElementById('cover').style.display = 'none'; });
      const { level } = await solveLevel(first, cdp);
      assert.equal(level, 1);
      await until(first, 'level 2 in the first tab', (p, s) => s.saved[key] === 2);
      assert.equal(await second.evaluate((k) => localStorage.getItem('trailmaze:' + k), key), 'i9',
                   'the older tab wrote its level over the newer one');
      await second.reload();
      await started(second);
      assert.equal((await second.evaluate(() => window.trailmaze.state())).saved[key], 9);
    } finally {
      await context.close();
    }
  });

  test("a hidden page's sound is paused and comes back when it shows", { timeout: 60000 }, async () => {
    const { context, page, cdp } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    try {
      await page.goto(world());
      await started(page);
      await tap(page, cdp, [10, 10]);
      await page.waitForFunction(() => window.trailmaze.audioStates().length > 0 &&
                                       window.trailmaze.audioStates().every((s) => s === 'running'));
      // Headless Chromium keeps every tab visible: the page is told it is hidden as a phone's
      // browser tells it when the player switches apps.
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      await page.waitForFunction(() => window.trailmaze.audioStates().every((s) => s === 'suspended'), null, { timeout: 5000 });
      await setHidden(false);
      await page.waitForFunction(() => window.trailmaze.audioStates().every((s) => s === 'running'), null, { timeout: 5000 });
    } finally {
      await context.close();
    }
  });

  test('on a 360 px phone every button takes touches over 48 CSS px, and home keeps 16 CSS px from the banner',
       { timeout: 180000 }, async () => {
    const { context, page, cdp } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
    const small = [];
    const check = async (where) => {
      const plan = await page.evaluate(() => window.trailmaze.pieces());
      const names = Object.keys(plan.touchBoxes);
      assert.ok(names.length > 0, `${where}: no button`);
      for (const name of names) {
        const [, , w, h] = plan.touchBoxes[name];
        if (w < 47.99 || h < 47.99) small.push(`${where}: ${name} ${w.toFixed(1)} x ${h.toFixed(1)}`);
      }
      const home = plan.buttonBoxes.HomeButton;
      const banner = plan.panels.Banner;
      if (home && banner) {
        const gap = home[1] - (banner[1] + banner[3]);
        assert.ok(gap >= 15.99, `${where}: home is ${gap} CSS px above the banner`);
      }
      return names;
    };
    try {
      await page.goto(server.url);
      await started(page);
      await steadyButton(page, 'YesButton');
      const consent = await check('the consent screen');
      console.log(`consent screen buttons: ${consent.join(', ')}`);
      await page.goto(world());
      await started(page);
      await until(page, 'home panel', (p) => p.play);
      await check('the home panel');
      await tap(page, cdp, (await page.evaluate(() => window.trailmaze.pieces())).play);
      await until(page, 'playable board', (p) => p.playable);
      await steadyButton(page, 'HomeButton');
      await check('a level');
      assert.deepEqual(small, [], 'buttons smaller than a thumb');
    } finally {
      await context.close();
    }
  });

  test('on a notched phone nothing of the UI lies under the safe-area insets', { timeout: 120000 }, async () => {
    const size = { width: 390, height: 844 };
    const insets = { top: 47, bottom: 34, left: 0, right: 0 };
    const { context, page, cdp } = await openPage(browser, { ...phone, viewport: size, deviceScaleFactor: 1 });
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    const outside = [];
    const check = async (where) => {
      const plan = await page.evaluate(() => window.trailmaze.pieces());
      const boxes = { ...plan.buttonBoxes, ...plan.panels };
      for (const [name, [x, y, w, h]] of Object.entries(boxes)) {
        // Surface pixels, origin bottom-left; a CSS px each here.
        if (x < insets.left - 0.01 || x + w > size.width - insets.right + 0.01 ||
            y < insets.bottom - 0.01 || y + h > size.height - insets.top + 0.01) {
          outside.push(`${where}: ${name} [${[x, y, w, h].map((v) => v.toFixed(1))}]`);
        }
      }
      return Object.keys(boxes);
    };
    try {
      await page.goto(world());
      await started(page);
      assert.deepEqual(await page.evaluate(() => window.trailmazeSafeArea()), [47, 0, 34, 0]);
      await until(page, 'home panel', (p) => p.play);
      await check('the home panel');
      await tap(page, cdp, (await page.evaluate(() => window.trailmaze.pieces())).play);
      await until(page, 'playable board', (p) => p.playable);
      await steadyButton(page, 'HomeButton');
      await frames(page, 60);
      const seen = await check('a level');
      assert.ok(seen.includes('PathProgress'), `the progress panel is measured: ${seen}`);
      await page.screenshot({ path: join(shots, 'insets-390x844.png') });
      assert.deepEqual(outside, [], 'UI under the insets');
    } finally {
      await context.close();
    }
  });

  test('a tablet, a square window and a desktop window get the whole width, and a level plays there by touch or click',
       { timeout: 900000 }, async () => {
    // A level is played through at one shape of each input (the phone's own check plays one
    // there too); every shape's home, shop and play screens are laid out and measured.
    const shapes = [
      ['390x844', { ...phone, viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 }, touchInput, false],
      ['768x1024', { ...phone, viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 }, touchInput, true],
      ['1024x1024', { viewport: { width: 1024, height: 1024 }, deviceScaleFactor: 1 }, mouseInput, false],
      ['1280x800', { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 }, mouseInput, true],
    ];
    // Where a button has come to rest the layout is measured; a few frames more let the
    // screenshots' fades settle (software drawing makes a handful of frames a second).
    const settle = 5;
    for (const [name, options, input, solve] of shapes) {
      const { context, page, errors, cdp } = await openPage(browser, options);
      const { width: w, height: h } = options.viewport;
      const shot = async (what) => {
        const file = join(shots, `wide-${what}-${name}.png`);
        await page.screenshot({ path: file });
        console.log(`screenshot: ${file}`);
      };
      // Surface boxes [x, y, width, height], origin bottom-left, a CSS px each here: a part
      // anchored to a side keeps the phone's small margin from the window's real edge, and a
      // centred one sits in the window's middle.
      const margin = 0.06 * h;
      const atLeft = (box, what) => assert.ok(box && box[0] >= 0 && box[0] < margin, `${name}: ${what} at ${box}`);
      const atRight = (box, what) =>
        assert.ok(box && box[0] + box[2] <= w + 0.01 && w - box[0] - box[2] < margin, `${name}: ${what} at ${box}`);
      const centred = (box, what) => assert.ok(box && Math.abs(box[0] + box[2] / 2 - w / 2) < 1, `${name}: ${what} at ${box}`);
      try {
        await page.goto(world());
        await started(page);
        await until(page, 'home panel', (p) => p.play);
        const canvas = await page.evaluate(() => {
          const c = document.getElementById('canvas');
          const r = c.getBoundingClientRect();
          return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, pixels: [c.width, c.height] };
        });
        assert.deepEqual(canvas, { left: 0, top: 0, right: w, bottom: h, pixels: [w, h] }, `${name}: the canvas`);
        await steadyButton(page, 'NextWorldButton');
        await frames(page, settle);
        let plan = await page.evaluate(() => window.trailmaze.pieces());
        assert.deepEqual(plan.surface, [w, h]);
        atLeft(plan.buttonBoxes.PreviousWorldButton, 'the previous world arrow');
        atRight(plan.buttonBoxes.NextWorldButton, 'the next world arrow');
        centred(plan.buttonBoxes.PlayButton, 'Play');
        await shot('home');

        await input.tap(page, cdp, plan.buttons.CustomizeButton);
        await steadyButton(page, 'CloseButton');
        await frames(page, settle);
        plan = await page.evaluate(() => window.trailmaze.pieces());
        atRight(plan.buttonBoxes.CloseButton, "the shop's close button");
        await shot('shop');
        await input.tap(page, cdp, plan.buttons.CloseButton);
        await until(page, 'home panel again', (p) => p.play);

        const measurePlay = async () => {
          await steadyButton(page, 'HomeButton');
          await frames(page, settle);
          const playing = await page.evaluate(() => window.trailmaze.pieces());
          atLeft(playing.buttonBoxes.HintButton, 'hint');
          atRight(playing.buttonBoxes.HomeButton, 'home');
          centred(playing.panels.PathProgress, 'the progress panel');
          const banner = playing.panels.Banner;
          assert.ok(banner && Math.abs(banner[0]) < 0.5 && Math.abs(banner[2] - w) < 0.5, `${name}: the banner at ${banner}`);
          await shot('level');
        };
        if (solve) {
          const { level } = await solveLevel(page, cdp, input, measurePlay);
          assert.equal(level, 1);
          await steadyButton(page, 'NextButton');
          await frames(page, settle);
          centred((await page.evaluate(() => window.trailmaze.pieces())).buttonBoxes.NextButton, 'Next');
          await shot('popup');
        } else {
          await input.tap(page, cdp, (await page.evaluate(() => window.trailmaze.pieces())).play);
          await until(page, 'playable board', (p) => p.playable);
          await measurePlay();
        }
        assert.deepEqual(errors, [], `${name}: console errors`);
      } finally {
        await context.close();
      }
    }

    // Wider than 16:9 the game keeps to a 16:9 column in the middle, and a tap there still
    // lands where it is aimed.
    const { context, page, cdp } = await openPage(browser, { viewport: { width: 1600, height: 600 }, deviceScaleFactor: 1 });
    try {
      await page.goto(world());
      await started(page);
      await until(page, 'home panel', (p) => p.play);
      const r = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
      assert.ok(Math.abs(r.width - 600 * 16 / 9) < 1 && Math.abs(r.left - (1600 - r.width) / 2) < 1 && r.height === 600,
                `the canvas of a 1600 x 600 window: ${JSON.stringify(r)}`);
      await page.screenshot({ path: join(shots, 'wide-column-1600x600.png') });
      await mouseInput.tap(page, cdp, (await page.evaluate(() => window.trailmaze.pieces())).play);
      await until(page, 'playable board', (p) => p.playable);
    } finally {
      await context.close();
    }
  });

  test('a phone held sideways is asked to turn upright', { timeout: 60000 }, async () => {
    const { context, page } = await openPage(browser, { ...phone, viewport: { width: 640, height: 360 }, deviceScaleFactor: 1 });
    try {
      await page.goto(world());
      await started(page);
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex');
      assert.match(await page.textContent('#turn'), /Turn your phone upright/);
      await page.screenshot({ path: join(shots, 'landscape-640x360.png') });
      await page.setViewportSize({ width: 360, height: 640 });
      await page.waitForFunction(() => getComputedStyle(document.getElementById('turn')).display === 'none');
    } finally {
      await context.close();
    }
  });

  test('a browser without the WebAssembly features the program needs is told which, before the program downloads',
       { timeout: 60000 }, async () => {
    const cases = [
      { what: 'no tail calls', refuse: [18, 0, 11], says: /WebAssembly with tail calls,/ },
      { what: 'no exceptions', refuse: [6, 64, 25], says: /WebAssembly with exceptions,/ },
    ];
    for (const c of cases) {
      const own = await serve();
      const { context, page } = await openPage(browser, { ...phone, deviceScaleFactor: 1 });
      try {
        // A browser without the feature finds the modules that use it invalid.
        await page.addInitScript((bytes) => {
          const validate = WebAssembly.validate;
          WebAssembly.validate = (m) => {
            const a = Array.from(m);
            const uses = a.some((_, i) => bytes.every((b, k) => a[i + k] === b));
            return uses ? false : validate.call(WebAssembly, m);
          };
        }, c.refuse);
        await page.goto(own.url);
        await page.waitForFunction(() => window.trailmaze && window.trailmaze.failed);
        assert.match(await page.textContent('#message'), c.says, c.what);
        assert.equal(await page.textContent('#message button'), 'Reload', c.what);
        assert.ok(!own.log().some((l) => /^\/trailmaze\.\w+\.wasm/.test(l.split(' ')[1])),
                  `${c.what}: the program was asked for: ${own.log()}`);
        if (c.what === 'no tail calls') await page.screenshot({ path: join(shots, 'failure-360x640.png') });
      } finally {
        await context.close();
        await own.stop();
      }
    }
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
