// The browser tests' own helpers, without a browser: the screenshot decoder against ImageMagick's
// pictures in each of PNG's row filters, and the folder server's answers.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { test } = require('node:test');
const web = require('./browser');

const hasConvert = (() => {
  try {
    execFileSync('convert', ['-version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
})();

// The filter byte of each row of a PNG (RGB or RGBA, 8 bits).
function rowFilters(png) {
  let width = 0;
  let channels = 0;
  const compressed = [];
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + png.readUInt32BE(at));
    if (type === 'IHDR') [width, channels] = [body.readUInt32BE(0), { 2: 3, 6: 4 }[body[9]]];
    if (type === 'IDAT') compressed.push(body);
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const filters = new Set();
  for (let i = 0; i < raw.length; i += width * channels + 1) filters.add(raw[i]);
  return filters;
}

test('PNG rows decode to the same pixels under every row filter, with and without alpha', { skip: !hasConvert && 'no ImageMagick' }, () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'airport-png-'));
  try {
    // A picture whose neighbouring pixels differ, so that each filter predicts something.
    const source = path.join(dir, 'source.png');
    execFileSync('convert', ['-size', '37x23', 'plasma:red-blue', '-seed', '7', '+noise', 'Random', source]);
    for (const [type, keepsAlpha] of [['TrueColor', false], ['TrueColorAlpha', true]]) {
      const seen = new Set();
      for (const filter of [0, 1, 2, 3, 4, 5]) {
        const file = path.join(dir, `${type}-${filter}.png`);
        execFileSync('convert', [source, '-define', `png:compression-filter=${filter}`, '-type', type,
          '-define', 'png:bit-depth=8', `PNG${keepsAlpha ? '32' : '24'}:${file}`]);
        for (const f of rowFilters(fs.readFileSync(file))) seen.add(f);
        const got = web.decodePng(fs.readFileSync(file));
        assert.equal(got.width, 37);
        assert.equal(got.height, 23);
        const expected = execFileSync('convert', [file, '-depth', '8', 'rgba:-']);
        assert.ok(got.data.equals(expected), `${type} with png:compression-filter=${filter}`);
      }
      assert.deepEqual([...seen].sort(), [0, 1, 2, 3, 4], `${type}: the pictures use every row filter`);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a PNG of another kind is refused, not misread', () => {
  assert.throws(() => web.decodePng(Buffer.from('GIF89a')), /not a PNG/);
});

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('the folder server answers with types, compression, 404 and nothing outside its folder', async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'airport-serve-'));
  const site = path.join(root, 'site');
  fs.mkdirSync(site);
  fs.writeFileSync(path.join(root, 'secret.txt'), 'outside');
  fs.writeFileSync(path.join(site, 'index.html'), '<p>page</p>');
  const program = Buffer.alloc(4096, 7);
  fs.writeFileSync(path.join(site, 'game.wasm'), program);
  const server = await web.serveFolder(site);
  try {
    assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    const page = await get(server.url);
    assert.equal(page.status, 200);
    assert.match(page.headers['content-type'], /^text\/html/);
    assert.equal(page.body.toString(), '<p>page</p>');

    const wasm = await get(`${server.url}game.wasm`, { 'Accept-Encoding': 'gzip' });
    assert.equal(wasm.headers['content-type'], 'application/wasm');
    assert.equal(wasm.headers['content-encoding'], 'gzip');
    assert.ok(zlib.gunzipSync(wasm.body).equals(program));
    assert.equal(wasm.headers['cache-control'], 'no-store');

    assert.equal((await get(`${server.url}missing.js`)).status, 404);
    assert.equal((await get(`${server.url}favicon.ico`)).status, 204);
    for (const escape of ['../secret.txt', '%2e%2e/secret.txt', '..%2fsecret.txt']) {
      const answer = await get(`${server.url}${escape}`);
      assert.notEqual(answer.body.toString(), 'outside', escape);
    }
    assert.deepEqual(server.requests.slice(0, 2), ['/', '/game.wasm']);
  } finally {
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
