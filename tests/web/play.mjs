// Plays the web build in headless Chromium, as a player would, through the DevTools protocol:
// the first frame, a language chosen with the keyboard, level 1 started and the box moved, the
// state read through the page's hook, progress kept across a reload, share onto the clipboard,
// a link in a new tab, a tap that reaches the game, an offline reload from the service
// worker's copy, Chromium's installability check, the goodbye page reached by a finger on YES
// after Escape, the pace on displays of 120, 144 and 30 Hz, a phone held upright and turned
// mid-level, the loading bar on a 1.5 MB/s line, the bytes of a first visit (at most 3 MB)
// and the time to the first frame (goal 1.5 s; 4 s on the slow line), and a console without errors.
//   node play.mjs --site DIR --out DIR [--port N] [--chromium PATH]
// Exits 1 naming the first check that failed; prints the measurements either way.
import { createServer } from 'node:http';
import { existsSync, statSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const site = option('--site');
const out = option('--out', 'web-test-output');
const port = Number(option('--port', '9131'));
const chromium = option('--chromium', '/usr/bin/chromium');
if (!site) {
  console.error('usage: node play.mjs --site DIR --out DIR [--port N] [--chromium PATH]');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

// A static server of our own that, like scripts/web-serve, sends a file's .br or .gz twin to
// a browser that takes it, and counts the bytes it sends.
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
let servedBytes = 0;
let offline = false; // every request fails, as with the network off
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(site, path === '/' ? 'index.html' : path);
  const accepts = String(req.headers['accept-encoding'] || '');
  const twin = [['br', '.br'], ['gzip', '.gz']].find(([name, suffix]) => accepts.includes(name) && existsSync(file + suffix));
  try {
    if (offline) throw new Error('offline');
    const modified = statSync(file).mtime.toUTCString();
    if (req.headers['if-modified-since'] === modified) {
      res.writeHead(304, { 'Last-Modified': modified, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' });
      res.end();
      return;
    }
    const body = readFileSync(twin ? file + twin[1] : file);
    servedBytes += body.length;
    const head = { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
      Vary: 'Accept-Encoding', 'Last-Modified': modified };
    if (twin) head['Content-Encoding'] = twin[0];
    res.writeHead(200, head);
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end('not found');
  }
});
await new Promise((ok) => server.listen(port, '127.0.0.1', ok));
const url = `http://127.0.0.1:${port}/`;

const profile = mkdtempSync(join(tmpdir(), 'morbrindle-chromium-'));
const args = ['--disable-gpu', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--window-size=1280,720'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args,
  defaultViewport: { width: 1280, height: 720 } });

await browser.defaultBrowserContext().overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
const problems = [];
const report = {};
let shot = 0;
let current = null; // the page a failure is pictured from
function check(ok, what) {
  if (!ok) throw new Error(what);
}

// Every console error, uncaught exception and failed download is a failure.
function watch(page, label) {
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`${label}: console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`${label}: uncaught: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`${label}: download failed: ${r.url()}`));
  page.on('response', (r) => {
    if (r.status() >= 400 && !r.url().endsWith('/favicon.ico')) problems.push(`${label}: ${r.status()} for ${r.url()}`);
  });
}

async function picture(page, name) {
  const file = join(out, `${String(++shot).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const state = (page, kinds = '') => page.evaluate((k) => Module.morbrindleState(k), kinds);

async function waitForRoom(page, room, what) {
  try {
    await page.waitForFunction((r) => { const s = Module.morbrindleState(''); return s && s.room === r; },
      { timeout: 15000, polling: 50 }, room);
  } catch {
    const s = await state(page).catch(() => null);
    throw new Error(`${what}: still in ${s && s.room} instead of ${room}`);
  }
}

// A key held long enough for the game to see it (a press and release inside one frame would
// be one event pump, as from a script, not a player).
async function tap(page, key, ms = 80) {
  await page.keyboard.down(key);
  await sleep(ms);
  await page.keyboard.up(key);
  await sleep(ms);
}

// A point of the game's 480 by 270 overlay in page pixels: the overlay is letterboxed into the
// canvas like the picture.
function overlayPoint(page, x, y) {
  return page.evaluate((x, y) => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    const scale = Math.min(c.width / 480, c.height / 270);
    return { x: c.left + (c.width - 480 * scale) / 2 + x * scale, y: c.top + (c.height - 270 * scale) / 2 + y * scale };
  }, x, y);
}

// The time of the first picture after the page began loading; a page that reports a problem
// first (a missing file, a failed start) fails at once.
async function firstFrame(page) {
  current = page;
  const deadline = Date.now() + 60000;
  for (;;) {
    const at = await page.evaluate(() => (typeof Module !== 'undefined' && Module.firstFrameAt) || null).catch(() => null);
    if (at) return at;
    if (problems.length) throw new Error(`the page did not start:\n  ${problems.join('\n  ')}`);
    if (Date.now() > deadline) throw new Error('no first frame within 60 seconds');
    await sleep(20);
  }
}

// The mean time between the browser's frame callbacks, and the game's steps per second.
async function pace(page, ms) {
  const before = await page.evaluate(() => Module.morbrindleTiming());
  const started = Date.now();
  await sleep(ms);
  const after = await page.evaluate(() => Module.morbrindleTiming());
  const seconds = (Date.now() - started) / 1000;
  const calls = after.calls - before.calls;
  return {
    frame_ms: (seconds * 1000) / Math.max(1, calls),
    work_ms: (after.busy_ms - before.busy_ms) / Math.max(1, calls),
    calls_per_s: calls / seconds,
    steps_per_s: (after.steps - before.steps) / seconds,
  };
}

// Where the game's picture lies in the canvas, in canvas pixels: what is not black. Read
// right after the game's own frame callback has drawn.
function pictureBox(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
    const c = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = c.width;
    copy.height = c.height;
    const g = copy.getContext('2d');
    g.drawImage(c, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let x0 = c.width, y0 = c.height, x1 = -1, y1 = -1;
    for (let y = 0; y < c.height; y += 2) {
      for (let x = 0; x < c.width; x += 2) {
        const i = (y * c.width + x) * 4;
        if (px[i] + px[i + 1] + px[i + 2] > 24) {
          x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
        }
      }
    }
    done({ canvas_w: c.width, canvas_h: c.height, x: x0, y: y0, w: x1 - x0 + 2, h: y1 - y0 + 2 });
  })));
}

const phoneUpright = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false };
const phoneTurned = { width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

// A phone held upright asks to be turned over a landscape picture; turned mid-level it fills
// the screen, the picture with the view's own shape.
async function phone() {
  const context = await browser.createBrowserContext();
  const p = await context.newPage();
  watch(p, 'phone');
  await p.setViewport(phoneUpright);
  await p.goto(url);
  await firstFrame(p);
  await sleep(500);
  check((await p.$eval('#turn', (e) => getComputedStyle(e).display)) !== 'none', 'an upright phone is not asked to turn');
  const upright = await p.$eval('#canvas', (e) => e.getBoundingClientRect().toJSON());
  check(upright.width > upright.height, `an upright phone's canvas is ${upright.width} x ${upright.height}, not landscape`);
  await picture(p, 'phone-upright');
  await p.setViewport(phoneTurned);
  await sleep(500);
  check((await p.$eval('#turn', (e) => getComputedStyle(e).display)) === 'none', 'the turned phone is still asked to turn');
  await sleep(500); // the choices fade in
  await tap(p, 'ArrowDown');
  await tap(p, 'Enter');
  await waitForRoom(p, 'rm_main_menu', 'choosing English on the phone');
  await sleep(600);
  await tap(p, 'Enter');
  await waitForRoom(p, 'rm_level_select_screen_1', 'pressing play on the phone');
  await sleep(600);
  await tap(p, 'Enter');
  await waitForRoom(p, 'level_1', 'choosing level 1 on the phone');
  await sleep(1000);
  const fits = async (what) => {
    const box = await pictureBox(p);
    const view = (await state(p)).view;
    report[`phone_${what}`] = box;
    check(Math.abs(box.w / box.h - view.w / view.h) < 0.03,
      `${what}: the picture is ${box.w} x ${box.h}, not the shape of the ${view.w} x ${view.h} view`);
    check(box.w >= 0.9 * box.canvas_w || box.h >= 0.9 * box.canvas_h, `${what}: the picture ${box.w} x ${box.h} does not fill the ${box.canvas_w} x ${box.canvas_h} canvas`);
  };
  await fits('landscape');
  await picture(p, 'phone-level-1');
  // Upright mid-level: the picture asking to turn, the level paused under it; turned back,
  // the picture fills the screen again.
  await p.setViewport(phoneUpright);
  await sleep(600);
  check((await p.$eval('#turn', (e) => getComputedStyle(e).display)) !== 'none', 'upright mid-level the page does not ask to turn');
  check((await state(p)).kinds.obj_pause_menu > 0, 'upright mid-level the game is not paused');
  await picture(p, 'phone-turned-upright');
  await p.setViewport(phoneTurned);
  await sleep(600);
  await fits('turned_back');
  await picture(p, 'phone-turned-back');
  await context.close();
}

try {
  const page = await browser.newPage();
  watch(page, 'page');
  await page.goto(url);
  report.first_frame_ms = Math.round(await firstFrame(page));
  report.download_bytes = servedBytes;
  // The goal is 1.5 s; a busy machine gets twice that before the test calls it a fault.
  check(report.first_frame_ms <= 3000, `the first frame came after ${report.first_frame_ms} ms`);
  // A first visit ends once the service worker keeps the build's files: what it cost in all,
  // and whether Chromium would let the page be installed.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 30000 });
  report.first_visit_bytes = servedBytes;
  check(report.first_visit_bytes <= 3e6, `a first visit took ${report.first_visit_bytes} bytes`);
  const devtools = await page.createCDPSession();
  const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
  report.installability_errors = installabilityErrors.map((e) => e.errorId);
  check(installabilityErrors.length === 0, `the page cannot be installed: ${report.installability_errors.join(', ')}`);
  await waitForRoom(page, 'rm_choose_lang', 'start');
  await sleep(800); // the choices fade in
  await picture(page, 'language-choice');
  const fresh = await state(page);
  check(fresh.globals.lang === null, `a fresh browser already has a language: ${fresh.globals.lang}`);
  check(fresh.window.w > 0 && fresh.surface.w > 0, 'the state hook gives no window or surface');
  check(fresh.audio && Array.isArray(fresh.audio.playing), 'the state hook gives no audio');

  // The second choice, Portuguese, with the arrows and Enter.
  await tap(page, 'ArrowDown');
  await tap(page, 'ArrowDown');
  await tap(page, 'Enter');
  await waitForRoom(page, 'rm_main_menu', 'choosing a language');
  check((await state(page)).globals.lang === 'POR', 'the language chosen with the keys is not Portuguese');
  await sleep(600);
  await picture(page, 'main-menu');

  // Play (Enter, as its caption's key hint says), then level 1 from the level select.
  await tap(page, 'Enter');
  await waitForRoom(page, 'rm_level_select_screen_1', 'pressing play');
  await sleep(600);
  await picture(page, 'level-select');
  await tap(page, 'Enter');
  await waitForRoom(page, 'level_1', 'choosing level 1');
  await sleep(1500); // the box drops onto the ground
  const box = (s) => s.instances.find((i) => i.kind === 'obj_box');
  const standing = box(await state(page, 'obj_box'));
  check(standing, 'level 1 has no box in the state');
  await tap(page, 'ArrowRight', 700);
  const moved = box(await state(page, 'obj_box'));
  check(moved.x > standing.x + 8, `the box did not run right (x ${standing.x} -> ${moved.x})`);
  await picture(page, 'level-1');
  Object.assign(report, await pace(page, 2000));

  // The language must survive a reload.
  await page.waitForFunction(() => !Module.morbrindleSaving(), { timeout: 10000 });
  await page.reload();
  await firstFrame(page);
  await waitForRoom(page, 'rm_main_menu', 'after a reload');
  check((await state(page)).globals.lang === 'POR', 'the language was lost on reload');
  await sleep(600);
  await picture(page, 'main-menu-after-reload');

  // With the network off the page loads from the service worker's copy, progress included.
  offline = true;
  await devtools.send('Network.enable');
  await devtools.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.reload();
  await firstFrame(page);
  await waitForRoom(page, 'rm_main_menu', 'a reload with the network off');
  check((await state(page)).globals.lang === 'POR', 'the language was lost on the offline reload');
  await devtools.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  offline = false;
  await sleep(600);

  // Share puts the text on the browser's clipboard; a link opens in a tab of its own.
  const button = async (kind) => {
    const b = (await state(page, kind)).instances.find((i) => i.kind === kind);
    check(b, `no ${kind} on the main menu`);
    return overlayPoint(page, b.fields.button_x, b.fields.button_y);
  };
  const onShare = await button('obj_share_button');
  await page.mouse.click(onShare.x, onShare.y, { delay: 80 });
  await sleep(500);
  const shared = await page.evaluate(() => navigator.clipboard.readText());
  check(shared.length > 10, `share put "${shared}" on the clipboard`);
  report.shared_text = shared;
  await picture(page, 'shared');
  const onInfo = await button('obj_developer_info_button');
  await page.mouse.click(onInfo.x, onInfo.y, { delay: 80 });
  await page.waitForFunction(() => Module.morbrindleState('').room !== 'rm_main_menu', { timeout: 10000, polling: 50 });
  await sleep(800);
  const onMore = await overlayPoint(page, 128, 192);
  const opened = browser.waitForTarget((t) => t.opener() === page.target(), { timeout: 10000 });
  await page.mouse.click(onMore.x, onMore.y, { delay: 80 });
  const tab = await opened.catch(() => null);
  check(tab, 'the link opened no new tab');
  report.link_opened = tab.url();
  check((await state(page)) !== null, 'the game ended when the link opened');
  const other = await tab.page().catch(() => null);
  if (other) await other.close();
  await page.bringToFront();
  await tap(page, 'Escape');
  await waitForRoom(page, 'rm_main_menu', 'going back from the developer information');
  await sleep(300);

  // A finger on the play button reaches the game as a touch.
  const s = await state(page, 'obj_play_button');
  const play = s.instances.find((i) => i.kind === 'obj_play_button');
  const onPlay = await overlayPoint(page, play.fields.button_x, play.fields.button_y);
  await page.touchscreen.tap(onPlay.x, onPlay.y);
  await waitForRoom(page, 'rm_level_select_screen_1', 'a tap on play');

  // Escape as the first input after a load opens the exit question; its YES, tapped with a
  // finger, ends the game into the goodbye page (the sound it closes leaves no error), and its
  // button starts the game again.
  await page.reload();
  await firstFrame(page);
  await waitForRoom(page, 'rm_main_menu', 'the second reload');
  await sleep(300);
  await tap(page, 'Escape');
  await page.waitForFunction(() => Module.morbrindleState('').room !== 'rm_main_menu', { timeout: 10000, polling: 50 });
  await sleep(800);
  await picture(page, 'exit-question');
  const yes = await overlayPoint(page, 240, 144);
  await page.touchscreen.tap(yes.x, yes.y);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('goodbye')).display !== 'none',
    { timeout: 10000, polling: 50 });
  check((await state(page)) === null, 'the game still runs behind the goodbye page');
  check((await page.$eval('#thanks', (e) => e.textContent)) === 'Obrigado por jogar!', 'the goodbye is not in Portuguese');
  await picture(page, 'goodbye');
  await Promise.all([page.waitForNavigation(), page.click('#again')]);
  await firstFrame(page);
  await waitForRoom(page, 'rm_main_menu', 'starting again');

  // The game's pace on displays faster and slower than its own 60 steps a second. The page's
  // clock and its frame callbacks are replaced by a display of exactly that rate, so the
  // figures do not depend on how fast this machine draws.
  report.displays = {};
  for (const [hz, stepsPerFrame] of [[120, 0.5], [144, 60 / 144], [30, 2]]) {
    const p = await browser.newPage();
    watch(p, `${hz} Hz page`);
    await p.evaluateOnNewDocument((hz) => {
      let now = 0;
      performance.now = () => now;
      window.requestAnimationFrame = (cb) => setTimeout(() => { now += 1000 / hz; cb(now); }, 0);
    }, hz);
    await p.goto(url);
    await firstFrame(p);
    const before = await p.evaluate(() => Module.morbrindleTiming());
    await p.waitForFunction((n) => Module.morbrindleTiming().calls >= n, { timeout: 30000, polling: 50 }, before.calls + hz);
    const after = await p.evaluate(() => Module.morbrindleTiming());
    const perFrame = (after.steps - before.steps) / (after.calls - before.calls);
    report.displays[`${hz}hz_steps_per_s`] = perFrame * hz;
    check(Math.abs(perFrame - stepsPerFrame) < 0.05,
      `on a ${hz} Hz display the game ran ${(perFrame * hz).toFixed(1)} steps a second, not 60`);
    await p.close();
  }

  await phone();

  // On a slow line (1.5 MB/s) the loading bar fills as the data comes in. A browser of its
  // own, which has neither the files nor the service worker yet.
  const fresh_context = await browser.createBrowserContext();
  const slow = await fresh_context.newPage();
  watch(slow, 'slow line page');
  const cdp = await slow.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 20, downloadThroughput: 1.5e6, uploadThroughput: 1e6 });
  await slow.goto(url);
  await slow.waitForFunction(() => {
    const w = parseFloat(document.getElementById('fill').style.width);
    return w > 20 && w < 80;
  }, { timeout: 30000, polling: 20 });
  await picture(slow, 'loading');
  report.slow_line_first_frame_ms = Math.round(await firstFrame(slow));
  check(report.slow_line_first_frame_ms <= 4000, `on a 1.5 MB/s line the first frame came after ${report.slow_line_first_frame_ms} ms`);
  check((await slow.$eval('#loading', (e) => getComputedStyle(e).display)) === 'none', 'the loading bar stays over the game');
  await fresh_context.close();

  report.problems = problems;
  check(problems.length === 0, `the page reported problems:\n  ${problems.join('\n  ')}`);
  report.ok = true;
} catch (e) {
  if (current) await picture(current, 'failure').catch(() => {});
  report.ok = false;
  report.failure = e.message;
  report.problems = problems;
} finally {
  await browser.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

writeFileSync(join(out, 'report.json'), JSON.stringify(report, null, 2) + '\n');
const n = (v, d = 1) => (Number.isFinite(v) ? v.toFixed(d) : '?');
console.log(`web test: download ${n(report.download_bytes / 1e6, 2)} MB (first visit ${n(report.first_visit_bytes / 1e6, 2)} MB), ` +
  `first frame after ${report.first_frame_ms} ms (${report.slow_line_first_frame_ms} ms at 1.5 MB/s), ` +
  `mean frame ${n(report.frame_ms, 2)} ms (game work ${n(report.work_ms, 2)} ms, ${n(report.steps_per_s)} steps/s), ` +
  `steps/s on 120/144/30 Hz displays ${['120', '144', '30'].map((h) => n(report.displays && report.displays[`${h}hz_steps_per_s`])).join('/')}; ` +
  `pictures in ${out}`);
if (!report.ok) {
  console.error(`web test FAILED: ${report.failure}`);
  process.exit(1);
}
