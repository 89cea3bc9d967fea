// Helpers for the browser tests: serve a folder on 127.0.0.1, open it in the system's headless
// chromium through puppeteer-core, wait for what the page shows (a console line, a change of the
// canvas's pixels), click on the canvas, reload, take screenshots.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

// Every wait ends by this deadline unless it is given one (a busy two-core machine is slow).
const DEFAULT_TIMEOUT_MS = Number(process.env.AIRPORT_WEB_TIMEOUT_MS || 120000);

const MIME_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.ico': 'image/x-icon',
};

/** The chromium to drive: AIRPORT_CHROMIUM, else the first of the usual names on PATH. */
function findChromium() {
  if (process.env.AIRPORT_CHROMIUM) return process.env.AIRPORT_CHROMIUM;
  const names = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  return null;
}

/**
 * Serves `root` on 127.0.0.1 at a free port. Files are sent compressed when the browser asks
 * for it (as a real host would), never cached, and never from outside `root`.
 * Returns { url, port, requests, close() }; `requests` lists the paths asked for.
 */
async function serveFolder(root, { headers = {} } = {}) {
  const base = fs.realpathSync(root);
  const requests = [];
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    requests.push(urlPath);
    let file = path.join(base, path.normalize(urlPath));
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err && urlPath === '/favicon.ico') {
        res.writeHead(204).end();  // the browser asks for one on every page
        return;
      }
      if (err) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const type = MIME_TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
      const out = { 'Content-Type': type, 'Cache-Control': 'no-store', ...headers };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && body.length > 1024) {
        body = zlib.gzipSync(body);
        out['Content-Encoding'] = 'gzip';
      }
      out['Content-Length'] = body.length;
      res.writeHead(200, out);
      res.end(req.method === 'HEAD' ? undefined : body);
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    port,
    requests,
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}

/**
 * Runs a server program (e.g. the game's own) and waits for the line in which it says where it
 * listens: the first http://127.0.0.1... address on its output. Returns { url, process, output,
 * close() }; `output` gathers what it printed. The server is stopped by close(), or fails the
 * wait if it ends first.
 */
async function startServer(command, args = [], { cwd, env, timeout = DEFAULT_TIMEOUT_MS } = {}) {
  const child = spawn(command, args, { cwd, env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  const server = { process: child, output: '', url: null };
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  let ended = null;
  exited.then((how) => { ended = how; });
  const gather = (chunk) => {
    server.output += chunk;
    const found = server.output.match(/https?:\/\/(127\.0\.0\.1|localhost|\[::1\]):\d+\/[^\s)'"<>]*/);
    if (found && !server.url) server.url = found[0];
  };
  child.stdout.setEncoding('utf8').on('data', gather);
  child.stderr.setEncoding('utf8').on('data', gather);
  server.close = async () => {
    if (!ended) {
      child.kill('SIGTERM');
      await exited;
    }
  };
  try {
    await waitUntil(() => {
      if (ended && !server.url) throw new Error(`${command} ended (${JSON.stringify(ended)}): ${server.output}`);
      return server.url;
    }, `${command} to say where it listens`, { timeout });
  } catch (err) {
    await server.close();
    throw err;
  }
  return server;
}

/**
 * Starts the system's chromium headless. Its profile is a new empty folder, removed by close(),
 * unless `userDataDir` names one to keep (a second launch on it finds the first one's IndexedDB).
 * Returns { browser, userDataDir, close() }.
 */
async function launchBrowser({ width = 1280, height = 720, args = [], userDataDir: kept } = {}) {
  const puppeteer = require('puppeteer-core');
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium on PATH (set AIRPORT_CHROMIUM)');
  if (kept) fs.mkdirSync(kept, { recursive: true });
  const userDataDir = kept || fs.mkdtempSync(path.join(os.tmpdir(), 'airport-chromium-'));
  const flags = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    // No GPU here: WebGL runs on chromium's software rasterizer, which it no longer picks by itself.
    '--enable-unsafe-swiftshader',
    `--user-data-dir=${userDataDir}`,
    `--window-size=${width},${height}`,
  ];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    args: [...flags, ...args],
    defaultViewport: { width, height },
    protocolTimeout: DEFAULT_TIMEOUT_MS,
  });
  return {
    browser,
    userDataDir,
    close: async () => {
      await browser.close().catch(() => {});
      if (!kept) fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

/**
 * Opens `url` in a new tab and records its console lines and page errors.
 * Returns a page whose `consoleLines` (text of each line, in order) and `pageErrors` grow.
 * `onConsole(text)` is called for each line (e.g. to echo them in the test's log).
 */
async function openPage(browser, url, { onConsole } = {}) {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.pageErrors = [];
  page.on('console', (msg) => {
    const text = msg.text();
    page.consoleLines.push(text);
    if (onConsole) onConsole(text);
  });
  page.on('pageerror', (err) => page.pageErrors.push(String(err)));
  await page.goto(url, { waitUntil: 'load', timeout: DEFAULT_TIMEOUT_MS });
  return page;
}

/** Reloads the page; the console lines recorded start again from empty. */
async function reloadPage(page) {
  page.consoleLines.length = 0;
  page.pageErrors.length = 0;
  await page.reload({ waitUntil: 'load', timeout: DEFAULT_TIMEOUT_MS });
}

/** Polls `check()` until it returns a truthy value, which it returns; throws `what` at the deadline. */
async function waitUntil(check, what, { timeout = DEFAULT_TIMEOUT_MS, interval = 100 } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, interval));
  }
}

/**
 * Waits for a console line matching `pattern` (a RegExp or a substring) and returns it. Lines
 * logged before the call count, from index `from` on (default: all since the page opened).
 */
async function waitForConsole(page, pattern, { from = 0, timeout } = {}) {
  const matches = (line) => (pattern instanceof RegExp ? pattern.test(line) : line.includes(pattern));
  return waitUntil(
    () => {
      if (page.pageErrors.length) throw new Error(`page error: ${page.pageErrors.join('; ')}`);
      return page.consoleLines.slice(from).find(matches);
    },
    `console line ${pattern}`,
    { timeout },
  );
}

/** The canvas's place on the page and its size in its own pixels. */
async function canvasBox(page, selector = 'canvas') {
  const box = await page.$eval(selector, (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height, pixelsWide: c.width, pixelsHigh: c.height };
  });
  if (!box.width || !box.height) throw new Error(`${selector} has no size on the page`);
  return box;
}

/** Decodes a PNG of 8-bit RGB or RGBA, not interlaced (what chromium's screenshots are). */
function decodePng(png) {
  if (png.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let width = 0;
  let height = 0;
  let channels = 0;
  const compressed = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error(`PNG of a kind not read here (${depth}/${colour}/${interlace})`);
    } else if (type === 'IDAT') {
      compressed.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? out[i - channels] : 0;
      const corner = i >= channels ? up[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up[i];
      else if (filter === 3) predicted = (left + up[i]) >> 1;
      else if (filter === 4) {
        const p = left + up[i] - corner;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up[i]);
        const pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up[i] : corner;
      }
      out[i] = (line[i] + predicted) & 0xff;
    }
  }
  const data = Buffer.alloc(width * height * 4, 0xff);
  for (let i = 0, o = 0; i < rows.length; i += channels, o += 4) rows.copy(data, o, i, i + Math.min(channels, 4));
  return { width, height, data };
}

/**
 * The canvas as shown on screen: { width, height, data } with RGBA bytes, in the canvas's own
 * pixels. Taken from a screenshot, so that WebGL canvases read the same as 2D ones.
 */
async function canvasPixels(page, selector = 'canvas') {
  const box = await canvasBox(page, selector);
  const png = await page.screenshot({
    clip: { x: box.x, y: box.y, width: box.width, height: box.height, scale: box.pixelsWide / box.width },
    type: 'png',
  });
  const shot = decodePng(Buffer.from(png));
  if (shot.width === box.pixelsWide && shot.height === box.pixelsHigh) return shot;
  // Rounding of a scaled page: pick each canvas pixel's nearest screenshot pixel.
  const data = Buffer.alloc(box.pixelsWide * box.pixelsHigh * 4);
  for (let y = 0; y < box.pixelsHigh; y++) {
    const sy = Math.min(shot.height - 1, Math.floor(((y + 0.5) * shot.height) / box.pixelsHigh));
    for (let x = 0; x < box.pixelsWide; x++) {
      const sx = Math.min(shot.width - 1, Math.floor(((x + 0.5) * shot.width) / box.pixelsWide));
      shot.data.copy(data, (y * box.pixelsWide + x) * 4, (sy * shot.width + sx) * 4, (sy * shot.width + sx) * 4 + 4);
    }
  }
  return { width: box.pixelsWide, height: box.pixelsHigh, data };
}

/** The RGBA of one pixel of a picture from canvasPixels(). */
function pixelAt(picture, x, y) {
  const i = (y * picture.width + x) * 4;
  return Array.from(picture.data.subarray(i, i + 4));
}

/** How many pixels differ between two pictures of the same size (by more than `tolerance`). */
function changedPixels(a, b, tolerance = 8) {
  let changed = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (
      Math.abs(a.data[i] - b.data[i]) > tolerance ||
      Math.abs(a.data[i + 1] - b.data[i + 1]) > tolerance ||
      Math.abs(a.data[i + 2] - b.data[i + 2]) > tolerance
    ) changed++;
  }
  return changed;
}

/**
 * Waits until the canvas differs from `before` (a picture from canvasPixels()) in at least
 * `minPixels` pixels, and returns the new picture.
 */
async function waitForCanvasChange(page, before, { selector = 'canvas', minPixels = 1, timeout } = {}) {
  return waitUntil(
    async () => {
      const now = await canvasPixels(page, selector);
      return now.width === before.width && now.height === before.height &&
        changedPixels(before, now) < minPixels ? null : now;
    },
    `a change of ${selector}`,
    { timeout, interval: 250 },
  );
}

/** Waits until `test(rgba)` holds for the canvas pixel at (x, y) and returns that picture. */
async function waitForPixel(page, x, y, test, { selector = 'canvas', timeout } = {}) {
  return waitUntil(
    async () => {
      const now = await canvasPixels(page, selector);
      return test(pixelAt(now, x, y)) ? now : null;
    },
    `pixel ${x},${y} of ${selector}`,
    { timeout, interval: 250 },
  );
}

/** Clicks at (x, y) of the page (CSS pixels from its top left), as a player's mouse would. */
async function clickPage(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.up();
}

/** Clicks at (x, y) in the canvas's own pixels, wherever and however large the page shows it. */
async function clickCanvas(page, x, y, { selector = 'canvas' } = {}) {
  const box = await canvasBox(page, selector);
  await clickPage(page, box.x + ((x + 0.5) * box.width) / box.pixelsWide, box.y + ((y + 0.5) * box.height) / box.pixelsHigh);
}

/** Saves a PNG of the page (or of `selector` only) to `file`. */
async function screenshot(page, file, { selector } = {}) {
  fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
  if (selector) {
    const element = await page.$(selector);
    await element.screenshot({ path: file });
  } else {
    await page.screenshot({ path: file });
  }
}

module.exports = {
  DEFAULT_TIMEOUT_MS,
  findChromium,
  serveFolder,
  startServer,
  launchBrowser,
  openPage,
  reloadPage,
  waitUntil,
  waitForConsole,
  canvasBox,
  canvasPixels,
  decodePng,
  pixelAt,
  changedPixels,
  waitForCanvasChange,
  waitForPixel,
  clickPage,
  clickCanvas,
  screenshot,
};
