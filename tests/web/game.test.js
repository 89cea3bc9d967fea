// The game built for the browser, played in a real headless chromium by clicks: the page opens and
// draws, the player taps the tower the guide points at and buys a Profit step, the page is reloaded
// and the progress is still there (the store kept in IndexedDB), and the settings switch the game to
// English. GAME_DIR is the folder scripts/run-web built the page in; SCREENSHOT_DIR gets the pictures.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { test, before, after } = require('node:test');
const web = require('./browser');

const dir = process.env.GAME_DIR;
const shots = process.env.SCREENSHOT_DIR || dir;

// Canvas pixels of the 540 x 960 page (the game's canvas at half size), as the window tests use.
const FIRST_TOWER = { x: 140, y: 734 };   // the first tower's speed area, where the guide's finger points
const PROFIT_BUTTON = { x: 95, y: 890 };  // the Profit button of the bottom bar
const PROFIT_LEVEL = { x: 40, y: 866, w: 110, h: 30 };  // its "Lv.N"
const PROFIT_FACE = { x: 160, y: 900 };  // a plain spot of its face: orange when the step is affordable, grey when not
const BOTTOM_TITLES = { x: 20, y: 843, w: 500, h: 28 };
const SETTINGS = { x: 50, y: 138 };
const LANGUAGE = { x: 270, y: 300 };
const ENGLISH = { x: 270, y: 302 };
const LIST_CLOSE = { x: 471, y: 214 };
const SETTINGS_CLOSE = { x: 270, y: 715 };
const PANEL = { x: 60, y: 190, w: 420, h: 570 };

let server;
let chromium;
let page;

before(async () => {
  assert.ok(dir, 'GAME_DIR names the built page');
  server = await web.serveFolder(dir);
  chromium = await web.launchBrowser({ width: 540, height: 960 });
  page = await web.openPage(chromium.browser, `${server.url}airport.html`, { onConsole: (line) => console.log(`  page: ${line}`) });
});

after(async () => {
  await chromium?.close();
  await server?.close();
});

/**
 * A tap as a player's finger makes it: the press and release, then three of the page's frames, so
 * that the game (which runs one frame per page frame and takes one press or release a frame) has
 * taken the press and the release before the next step of the test looks at the screen.
 */
async function tap(point) {
  await web.clickCanvas(page, point.x, point.y);
  await page.evaluate(() => new Promise((resolve) => {
    let left = 3;
    const next = () => (--left > 0 ? requestAnimationFrame(next) : resolve());
    requestAnimationFrame(next);
  }));
}

/** Share of the pixels of `box` that differ between two pictures. */
function difference(a, b, box) {
  let changed = 0;
  for (let y = box.y; y < box.y + box.h; y++) {
    for (let x = box.x; x < box.x + box.w; x++) {
      const p = web.pixelAt(a, x, y);
      const q = web.pixelAt(b, x, y);
      if (Math.abs(p[0] - q[0]) > 24 || Math.abs(p[1] - q[1]) > 24 || Math.abs(p[2] - q[2]) > 24) changed++;
    }
  }
  return changed / (box.w * box.h);
}

/**
 * The picture once `box` differs from `from` by more than `least` and has held still over three
 * pictures in a row (a panel's opening tween has ended, so that its buttons take clicks).
 */
async function changedAndSteady(from, box, least, what, timeout = undefined) {
  const seen = [];
  return web.waitUntil(async () => {
    const now = await web.canvasPixels(page);
    seen.push(now);
    if (seen.length > 3) seen.shift();
    const still = seen.length === 3 && seen.every((p) => difference(p, now, box) < 0.005);
    return still && (!from || difference(from, now, box) > least) ? now : null;
  }, what, { interval: 250, timeout });
}

/**
 * Clicks `point` as a player would, and again when nothing came of it within a player's patience (a
 * click that lands while the game is too busy to take it, on a slow machine); the picture once `box`
 * has changed from `from` and holds still.
 */
async function clickFor(point, from, box, least, what) {
  for (let attempt = 1; ; attempt++) {
    await tap(point);
    try {
      return await changedAndSteady(from, box, least, what, attempt < 4 ? 20000 : undefined);
    } catch (e) {
      if (attempt >= 4) throw e;
      console.log(`  nothing came of the click for ${what} yet; clicking again`);
    }
  }
}

/** The picture once `box` has held still over three pictures in a row. */
async function steady(box, what) {
  return changedAndSteady(null, box, -1, what);
}

/** Whether the store file in the page's data folder holds `text` (SQLite keeps a value's text whole in its row). */
async function storeHolds(text) {
  return page.evaluate((t) => {
    try {
      const bytes = FS.readFile('/data/prefs.sqlite3');
      return new TextDecoder('latin1').decode(bytes).includes(t);
    } catch (e) {
      return false;
    }
  }, text);
}

async function gameStarted() {
  const first = await web.waitForConsole(page, /^first frame drawn \d+ ms/);
  console.log(`  ${first}`);
  await web.waitForConsole(page, /game started in Map0/);
}

test('a new player taps the tower, buys a Profit step, reloads and plays on in English', async () => {
  try {
    await play();
  } catch (e) {
    await web.screenshot(page, path.join(shots, 'web-failed.png')).catch(() => {});
    throw e;
  }
});

async function play() {
  await gameStarted();
  // A new game's money comes in a moment after the start; then the first Profit step is affordable.
  await web.waitForPixel(page, PROFIT_FACE.x, PROFIT_FACE.y, ([r, g, b]) => r > 230 && g > 150 && b < 120);
  const start = await steady(PROFIT_LEVEL, 'the Profit button at rest');
  await web.screenshot(page, path.join(shots, 'web-start.png'));

  // The guide's finger points at the first tower's speed area: the player taps there.
  for (let i = 0; i < 3; i++) await tap(FIRST_TOWER);
  // The first Profit step costs less than a new game's money: one click buys it.
  await tap(PROFIT_BUTTON);
  const bought = await changedAndSteady(start, PROFIT_LEVEL, 0.02, 'the Profit button showing its next level');
  await web.screenshot(page, path.join(shots, 'web-bought.png'));

  // A reload: the game saves as the page goes, and the next page finds the step bought.
  await web.reloadPage(page);
  await gameStarted();
  const reloaded = await web.waitUntil(async () => {
    const now = await web.canvasPixels(page);
    return difference(bought, now, PROFIT_LEVEL) < 0.02 ? now : null;
  }, 'the Profit button after the reload showing the level bought');
  assert.ok(difference(start, reloaded, PROFIT_LEVEL) > 0.02, 'the reloaded game shows the first Profit level again');
  assert.ok(await storeHolds('"currentProfitLevel":2'), 'the store in the browser holds the Profit level bought');
  await web.screenshot(page, path.join(shots, 'web-reloaded.png'));

  // The settings: the language list, English, the list and the panel closed.
  const beforeSettings = await web.canvasPixels(page);
  const panel = await clickFor(SETTINGS, beforeSettings, PANEL, 0.3, 'the settings panel');
  const list = await clickFor(LANGUAGE, panel, PANEL, 0.1, 'the language list');
  const fromLine = page.consoleLines.length;
  await tap(ENGLISH);
  await web.waitForConsole(page, 'language switched to EN', { from: fromLine });
  const chosen = await changedAndSteady(list, PANEL, 0.002, 'the list showing English chosen');
  const english = await clickFor(LIST_CLOSE, chosen, PANEL, 0.1, 'the settings panel after the language list');
  await clickFor(SETTINGS_CLOSE, english, PANEL, 0.3, 'the main screen after the settings');
  const titles = await steady(BOTTOM_TITLES, 'the bottom buttons at rest');
  assert.ok(difference(reloaded, titles, BOTTOM_TITLES) > 0.05, 'the bottom buttons\' titles did not change language');
  await web.waitUntil(() => storeHolds('mLanguageEN'), 'English kept in the store');
  await web.screenshot(page, path.join(shots, 'web-english.png'));
  assert.deepEqual(page.pageErrors, []);
}

test('a bad option in the page address says on the page why the game did not start', async () => {
  // One tab at a time plays: the game's page goes first, so that this one gets the data folder.
  await page.close();
  const bad = await web.openPage(chromium.browser, `${server.url}airport.html?seed=abc`);
  try {
    const notice = await web.waitUntil(async () => {
      const text = await bad.$eval('#notice', (el) => (el.style.display === 'none' ? '' : el.textContent));
      return /could not start/.test(text) ? text : null;
    }, 'the page telling why the game did not start');
    assert.match(notice, /--seed needs a whole number/);
  } finally {
    await bad.close();
  }
});
