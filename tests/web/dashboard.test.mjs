// The operator's dashboard in Debian's headless Chromium, at a phone's size: the built
// trailmaze-server on a free port is given a known data set, and the page's charts must hold
// its numbers, on /dashboard with the operator's token and in the file `stats --html` writes;
// without the token the server answers 401 and shows nothing.
//
//   TRAILMAZE_SERVER  the built trailmaze-server (required)
//   TRAILMAZE_WORK    a folder for the server's data and the screenshot (required)
//   CHROMIUM          the browser (default: /usr/bin/chromium)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const serverPath = process.env.TRAILMAZE_SERVER;
const work = process.env.TRAILMAZE_WORK;
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
const token = 'dashboard-test-token-42';
const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let server;
let base;
let browser;

function startServer(dataDir) {
  const child = spawn(serverPath, ['--port', '0', '--data', dataDir, '--admin-token', token, '--quiet'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((ok, fail) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /listening on (\S+)/.exec(out);
      if (m) ok({ child, url: `http://${m[1]}` });
    });
    child.once('exit', (code) => fail(new Error(`the server ended with ${code}: ${out}`)));
  });
}

async function report(path, body) {
  const reply = await fetch(`${base}/api/${path}`, {
    method: 'POST', body, headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
  });
  assert.equal(reply.status, 200, `${path} ${body}`);
}

before(async () => {
  assert.ok(serverPath && work, 'TRAILMAZE_SERVER and TRAILMAZE_WORK are needed');
  rmSync(work, { recursive: true, force: true });
  mkdirSync(join(work, 'data'), { recursive: true });
  writeFileSync(join(work, 'data', 'levels.json'),
                JSON.stringify({ w1: [{ i: 101 }, { i: 102 }, { i: 103 }], w2: [{ i: 201 }] }));
  server = await startServer(join(work, 'data'));
  base = server.url;
  // Three players in the first world: A reaches level 3, C level 2, B level 1.
  for (const solve of ['A&levelID=101&second=10', 'A&levelID=102&second=20', 'B&levelID=101&second=30',
                       'D&levelID=201&second=5']) {
    await report('user/level/second', `hash=h&userID=${solve}`);
  }
  await report('user/hint/used', 'hash=h&userID=A&levelID=103');
  await report('user/hint/used', 'hash=h&userID=C&levelID=102');
  await report('level/test/update/difficulty', 'hash=h&userID=D&levelID=201&difficulty=4');
  for (const ad of ['rewarded&action=completed', 'rewarded&action=completed', 'interstitial&action=impression']) {
    await report('user/ad/action', `hash=h&userID=A&ad_Type=${ad}`);
  }
  browser = await chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await new Promise((done) => { server.child.once('exit', done); server.child.kill(); });
});

// What the charts of the open page say: each bar's label and value, each segment's series.
function chartsOf(page) {
  return page.evaluate(() => {
    const bars = (id) => [...document.querySelectorAll(`#${id} rect.bar`)]
      .map((r) => [r.dataset.label, r.dataset.value]);
    const segments = [...document.querySelectorAll('#ads-chart rect.segment')]
      .map((r) => [r.dataset.series, r.dataset.value]);
    const chart = document.querySelector('#world1-funnel').getBoundingClientRect();
    return {
      funnel1: bars('world1-funnel'), seconds1: bars('world1-seconds'), funnel2: bars('world2-funnel'),
      segments: segments.sort(), users: document.querySelector('#users b').textContent,
      chartWidth: chart.width, pageWidth: document.documentElement.scrollWidth,
    };
  });
}

function checkFigures(charts) {
  assert.deepEqual(charts.funnel1, [['1', '3'], ['2', '2'], ['3', '1']]);
  assert.deepEqual(charts.seconds1, [['1', '20.0'], ['2', '20.0']]);
  assert.deepEqual(charts.funnel2, [['1', '1']]);
  assert.deepEqual(charts.segments, [['interstitial impression', '1'], ['rewarded completed', '2']]);
  assert.equal(charts.users, '0');
  // Readable on a phone: the charts fill the width and nothing spills sideways.
  assert.ok(charts.chartWidth > 250 && charts.chartWidth <= 360, `chart width ${charts.chartWidth}`);
  assert.ok(charts.pageWidth <= 360, `page width ${charts.pageWidth}`);
}

test('the dashboard refuses without the operator token', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  for (const address of [`${base}/dashboard`, `${base}/dashboard?token=wrong`, `${base}/stats`]) {
    const reply = await page.goto(address);
    assert.equal(reply.status(), 401, address);
    assert.equal(await page.locator('svg').count(), 0);
  }
  await context.close();
});

test('the dashboard renders and its charts hold the numbers of the data set', async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const reply = await page.goto(`${base}/dashboard?token=${token}`);
  assert.equal(reply.status(), 200);
  assert.equal(await page.title(), 'Trail Maze: players');
  checkFigures(await chartsOf(page));
  await page.screenshot({ path: join(work, 'dashboard-phone.png'), fullPage: true });
  assert.deepEqual(errors, []);
  await context.close();
});

test('stats --html writes the same page to a file', async () => {
  const file = join(work, 'dashboard.html');
  execFileSync(serverPath, ['stats', '--data', join(work, 'data'), '--html', file]);
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  checkFigures(await chartsOf(page));
  await context.close();
});
