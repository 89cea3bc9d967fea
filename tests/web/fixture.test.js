// The browser build's libraries in a real headless chromium: the fixture program (fixture/) draws
// a text and two pictures, computes with GMP and SQLite, answers a click and keeps a counter in
// IndexedDB across a reload and a new browser on the same profile. FIXTURE_DIR is the folder emcc
// wrote it to.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./browser');

const dir = process.env.FIXTURE_DIR;
let server;
let chromium;
let page;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'airport-fixture-profile-'));
const echo = { onConsole: (line) => console.log(`  page: ${line}`) };

before(async () => {
  assert.ok(dir, 'FIXTURE_DIR names the built fixture');
  server = await web.serveFolder(dir);
  chromium = await web.launchBrowser({ userDataDir: profile });
  page = await web.openPage(chromium.browser, server.url, echo);
});

after(async () => {
  await chromium?.close();
  await server?.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

const RED = [224, 32, 32];
const GREEN = [32, 192, 32];
const BLUE = [16, 32, 160];

function near(rgba, rgb) {
  return rgb.every((v, i) => Math.abs(rgba[i] - v) <= 12);
}

test('the libraries compute and draw in the browser', async () => {
  const drew = await web.waitForConsole(page, /^fixture (drew text|failed)/);
  const failed = page.consoleLines.filter((line) => line.startsWith('fixture failed'));
  assert.deepEqual(failed, []);
  assert.ok(page.consoleLines.includes('fixture gmp 2^100=1267650600228229401496703205376'));
  assert.ok(page.consoleLines.includes('fixture sqlite sum=42'));
  assert.ok(page.consoleLines.includes('fixture visits 1'));

  const [, w, h] = drew.match(/(\d+)x(\d+)/).map(Number);
  assert.ok(w > 60 && h > 15, `the text is drawn at a readable size (${w}x${h})`);
  // The SVG as read, then the PNG written from it and read back: a red square with a green disc.
  const picture = await web.waitForPixel(page, 48, 48, (p) => near(p, GREEN));
  const cases = [
    ['svg corner', 20, 20, RED], ['svg centre', 48, 48, GREEN],
    ['png corner', 100, 20, RED], ['png centre', 128, 48, GREEN],
    ['background', 300, 190, BLUE],
  ];
  for (const [name, x, y, rgb] of cases) {
    const got = web.pixelAt(picture, x, y);
    assert.ok(near(got, rgb), `${name} at ${x},${y} is ${rgb}, got ${got}`);
  }
  // The text: white glyph pixels within its box.
  let white = 0;
  for (let y = 120; y < 120 + h; y++) {
    for (let x = 16; x < 16 + w; x++) {
      const p = web.pixelAt(picture, x, y);
      if (p[0] > 200 && p[1] > 200 && p[2] > 200) white++;
    }
  }
  assert.ok(white > 100, `white text pixels: ${white}`);
  if (process.env.SCREENSHOT_DIR) {
    await web.screenshot(page, path.join(process.env.SCREENSHOT_DIR, 'fixture.png'), { selector: 'canvas' });
  }
});

test('a click on the canvas reaches the program at its own coordinates', async () => {
  const before = await web.canvasPixels(page);
  const from = page.consoleLines.length;
  await web.clickCanvas(page, 200, 100);
  await web.waitForConsole(page, 'fixture click 200,100', { from });
  // The background turns green: most of the canvas changes, the pictures do not.
  const after = await web.waitForCanvasChange(page, before, { minPixels: 320 * 200 / 2 });
  assert.ok(near(web.pixelAt(after, 300, 190), [0, 96, 0]), `background ${web.pixelAt(after, 300, 190)}`);
  assert.ok(near(web.pixelAt(after, 48, 48), GREEN));
});

test('a file kept in IndexedDB is there after a reload', async () => {
  await web.reloadPage(page);
  await web.waitForConsole(page, /^fixture drew text/);
  assert.ok(page.consoleLines.includes('fixture visits 2'), page.consoleLines.join('\n'));
});

test('a new browser on the same profile finds the file still kept', async () => {
  await chromium.close();
  chromium = await web.launchBrowser({ userDataDir: profile });
  page = await web.openPage(chromium.browser, server.url, echo);
  await web.waitForConsole(page, /^fixture drew text/);
  assert.ok(page.consoleLines.includes('fixture visits 3'), page.consoleLines.join('\n'));
});

test('a server program is started and found where it says it listens', async () => {
  const other = await web.startServer('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'], { cwd: dir });
  try {
    assert.match(other.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    const second = await web.openPage(chromium.browser, other.url, echo);
    // Another port is another origin: its IndexedDB starts empty.
    await web.waitForConsole(second, /^fixture drew text/);
    assert.ok(second.consoleLines.includes('fixture visits 1'), second.consoleLines.join('\n'));
  } finally {
    await other.close();
  }
});
