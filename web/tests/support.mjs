// Helpers of the browser tests: a static file server for the built page, Chromium through
// playwright-core, the replay runner, key scripts typed into the page, and pixel comparison.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { readPng, writePng } from '../png.mjs';

export { readPng, writePng };

export const WIDTH = 640;
export const HEIGHT = 350;
export const STORAGE_KEY = 'incline-lab/ZAVELIN.DAT';
export const SETTINGS_FILE = 'ZAVELIN.DAT';

const here = path.dirname(fileURLToPath(import.meta.url));
export const ROAD = path.join(here, 'road.txt');
export const ROAD_AGAIN = path.join(here, 'road-again.txt');

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (tools/web-test.sh sets it)`);
  return value;
}

export const config = {
  site: () => required('INCLINE_SITE'),
  replay: () => required('INCLINE_REPLAY'),
  chromium: () => process.env.INCLINE_CHROMIUM || 'chromium',
  out: () => process.env.INCLINE_TEST_OUT || fs.mkdtempSync(path.join(os.tmpdir(), 'web-test-')),
};

// --- Serving the page ------------------------------------------------------------------------

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

export async function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(dir + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'content-type': TYPES[path.extname(file)] || 'application/octet-stream',
        'cache-control': 'no-store',
      });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // Gone at once, kept-alive connections too.
    close: () => {
      if (!server.listening) return;
      server.close();
      server.closeAllConnections();
    },
  };
}

// --- The browser -----------------------------------------------------------------------------

// Chromium as every test file starts it: found on PATH unless INCLINE_CHROMIUM names a file;
// without its sandbox only where it must run as root; no background requests of its own to
// muddy the tests of a page that goes offline.
export function chromiumArgs() {
  const args = ['--autoplay-policy=user-gesture-required', '--disable-background-networking',
    '--disable-component-update'];
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  return args;
}

export async function launch() {
  let executablePath = config.chromium();
  if (!executablePath.includes('/')) {
    executablePath = execFileSync('sh', ['-c', `command -v ${executablePath}`]).toString().trim();
  }
  const browser = await chromium.launch({ executablePath, args: chromiumArgs() });
  // The page speaks the browser's first language and the replay runner Russian: a page opens
  // with Russian first unless a test asks for another locale.
  const newContext = browser.newContext.bind(browser);
  browser.newContext = (options = {}) => newContext({ locale: 'ru-RU', ...options });
  return browser;
}

// The set-up of a test file: before its tests a folder for what they write (`outDir`, below
// INCLINE_TEST_OUT, in `sub` if given), the built site served (`server`, unless `site` is false)
// and Chromium (`browser`); after them the browser closed and the server gone. A file's own
// `before` runs after this one and may use all three.
export function useBrowser({ site = true, sub } = {}) {
  const env = { outDir: undefined, server: undefined, browser: undefined };
  before(async () => {
    env.outDir = sub ? path.join(config.out(), sub) : config.out();
    fs.mkdirSync(env.outDir, { recursive: true });
    if (site) env.server = await serve(config.site());
    env.browser = await launch();
  });
  after(async () => {
    await env.browser?.close();
    env.server?.close();
  });
  return env;
}

// Opens the page and waits until the program waits for its first key. Page errors and
// console errors are collected in page.problems.
export async function openPage(context, url) {
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
  });
  await page.goto(url);
  await settle(page, 0);
  return page;
}

// Presses one key as a person would. Playwright knows the keys of a US keyboard only; other
// characters (Cyrillic letters of a Russian layout) go through the DevTools protocol.
export async function press(page, key) {
  if ([...key].length !== 1 || key.codePointAt(0) < 128) {
    await page.keyboard.press(key);
    return;
  }
  page.cdp ??= await page.context().newCDPSession(page);
  const event = { key, code: '', windowsVirtualKeyCode: 0 };
  await page.cdp.send('Input.dispatchKeyEvent',
    { type: 'keyDown', text: key, unmodifiedText: key, ...event });
  await page.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
}

// Waits until the program has read `keys` keys and sleeps in a key poll with nothing waiting,
// or has ended.
export async function settle(page, keys, timeout = 20000) {
  try {
    await page.waitForFunction(
      (n) => {
        const lab = globalThis.inclineLab;
        return lab && (lab.state === 'ended' || (lab.waiting === true && lab.keysRead >= n));
      },
      keys,
      { timeout, polling: 10 },
    );
  } catch (error) {
    const lab = await page.evaluate(() => JSON.stringify(globalThis.inclineLab || null));
    throw new Error(
      `the program did not settle after ${keys} keys: ${error.message}\n` +
        `state: ${lab}\n${page.problems.join('\n')}`,
    );
  }
}

export function lab(page) {
  return page.evaluate(() => {
    const l = globalThis.inclineLab;
    return {
      state: l.state,
      waiting: l.waiting,
      keysRead: l.keysRead,
      recentKeys: l.recentKeys,
      pointsRead: l.pointsRead,
      recentPoints: l.recentPoints,
      storage: l.storage,
      tones: l.tones,
      emptyPolls: l.emptyPolls,
      exitStatus: l.exitStatus,
    };
  });
}

// Waits until the program has read `points` pointer presses and `keys` keys and sleeps in a key
// poll, or has ended.
export async function settlePoints(page, points, keys, timeout = 20000) {
  try {
    await page.waitForFunction(
      ([p, k]) => {
        const lab = globalThis.inclineLab;
        return lab && (lab.state === 'ended' ||
          (lab.waiting === true && lab.pointsRead >= p && lab.keysRead >= k));
      },
      [points, keys],
      { timeout, polling: 10 },
    );
  } catch (error) {
    const lab = await page.evaluate(() => JSON.stringify(globalThis.inclineLab || null));
    throw new Error(
      `the program did not settle after ${points} pointer presses and ${keys} keys: ` +
        `${error.message}\nstate: ${lab}\n${page.problems.join('\n')}`,
    );
  }
}

// Where picture pixel (x, y) (0-639, 0-349) has its centre on the page.
async function picturePixelOnPage(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + ((x + 0.5) * box.width) / WIDTH, box.y + ((y + 0.5) * box.height) / HEIGHT];
}

// Taps the canvas over picture pixel (x, y).
export async function tapPicturePixel(page, x, y) {
  await page.touchscreen.tap(...(await picturePixelOnPage(page, x, y)));
}

// Clicks the mouse's main button over picture pixel (x, y).
export async function clickPicturePixel(page, x, y) {
  await page.mouse.click(...(await picturePixelOnPage(page, x, y)));
}

// --- Key scripts -----------------------------------------------------------------------------

const KEYS = {
  Enter: 'Enter',
  Esc: 'Escape',
  Space: ' ',
  Backspace: 'Backspace',
  Up: 'ArrowUp',
  Down: 'ArrowDown',
  Left: 'ArrowLeft',
  Right: 'ArrowRight',
  Home: 'Home',
  End: 'End',
  PgUp: 'PageUp',
  PgDn: 'PageDown',
  Ins: 'Insert',
  Del: 'Delete',
  'Ctrl+End': 'Control+End',
  Tab: 'Tab',
  'Shift+Tab': 'Shift+Tab',
};
for (let n = 1; n <= 10; n++) KEYS[`F${n}`] = `F${n}`;

// The replay runner's script format: key names, "type TEXT", "click X Y", "idle N",
// "snap NAME", '#' comments. Returns { keys, snap: NAME } segments; keys holds the script's key
// names, the characters of "type" lines, { click: [X, Y] } and { idle: N }.
export function parseScript(text) {
  const segments = [{ keys: [], snap: null }];
  for (const raw of text.split('\n')) {
    const line = raw.replace(/\r$/, '').replace(/^[ \t]+/, '');
    if (line.startsWith('type ')) {
      for (const ch of line.slice(5)) segments.at(-1).keys.push(ch);
      continue;
    }
    const command = line.replace(/#.*/, '').trim();
    if (!command) continue;
    const [word, ...rest] = command.split(/\s+/);
    if (word === 'snap') {
      segments.at(-1).snap = rest.join(' ');
      segments.push({ keys: [], snap: null });
    } else if (word === 'idle') {
      segments.at(-1).keys.push({ idle: Number(rest[0]) });
    } else if (word === 'click') {
      segments.at(-1).keys.push({ click: rest.map(Number) });
    } else if (KEYS[command]) {
      segments.at(-1).keys.push(command);
    } else {
      throw new Error(`unknown script command: ${command}`);
    }
  }
  return segments;
}

// A key of a script (a name or a typed character) pressed on the keyboard.
export function pressScriptKey(page, key) {
  return press(page, KEYS[key] ?? key);
}

// A key of a script tapped on the page's key bar, by its data-key.
export async function tapScriptKey(page, key) {
  const button = page.locator(`#keys button[data-key="${key}"]`);
  if ((await button.count()) !== 1) throw new Error(`the key bar has no key "${key}"`);
  await button.tap();
}

// --- The replay runner -----------------------------------------------------------------------

// A key script of the given text in a file of its own under outDir.
export function scriptFile(outDir, text) {
  const file = path.join(fs.mkdtempSync(path.join(outDir, 'script-')), 'script.txt');
  fs.writeFileSync(file, text);
  return file;
}

// Runs the script in a fresh directory that holds `settings` (bytes) as the settings file, if
// given. Returns the snapshot directory, the settings file afterwards and the tones played.
export function replay(scriptPath, settings, outDir, options = []) {
  const dir = fs.mkdtempSync(path.join(outDir, 'replay-'));
  const snaps = path.join(dir, 'snaps');
  fs.mkdirSync(snaps);
  if (settings) fs.writeFileSync(path.join(dir, SETTINGS_FILE), settings);
  const run = spawnSync(config.replay(), [...options, '--out', snaps, scriptPath], { cwd: dir });
  if (run.status !== 0) {
    throw new Error(`replay runner failed (${run.status}): ${run.stderr.toString()}`);
  }
  const settingsPath = path.join(dir, SETTINGS_FILE);
  return {
    snaps,
    settings: fs.existsSync(settingsPath) ? fs.readFileSync(settingsPath) : null,
    tones: run.stdout.toString().split('\n').filter((l) => l.startsWith('tone ')).length,
  };
}

// --- Pictures --------------------------------------------------------------------------------

// The canvas's pixels as RGBA bytes, its size in device pixels, and whether the page draws
// whole-number scales only (?scale=pixel).
export async function canvasPixels(page) {
  const got = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, pixel: !!globalThis.inclineLab.pixelScale,
      base64: btoa(text) };
  });
  return { width: got.width, height: got.height, pixel: got.pixel,
    data: Buffer.from(got.base64, 'base64') };
}

// The share of source pixel s (of n) in device pixel i (of d along the axis): the part of the
// device pixel's span [i n / d, (i + 1) n / d) over [s, s + 1), from the spans alone.
export function coveredShare(n, d, i, s) {
  const from = (i * n) / d;
  const to = ((i + 1) * n) / d;
  return (Math.max(0, Math.min(to, s + 1) - Math.max(from, s)) * d) / n;
}

// The at most two source pixels under each device pixel of an axis, with their shares; with
// `blend` false, the one under the device pixel's centre alone.
function axisCover(n, d, blend) {
  const cover = [];
  for (let i = 0; i < d; i++) {
    if (!blend || d < n || d % n === 0) {
      cover.push([[Math.floor(((2 * i + 1) * n) / (2 * d)), 1]]);
      continue;
    }
    const s = Math.floor((i * n) / d);
    const c = [[s, coveredShare(n, d, i, s)]];
    if (s + 1 < n && coveredShare(n, d, i, s + 1) > 0) c.push([s + 1, coveredShare(n, d, i, s + 1)]);
    cover.push(c);
  }
  return cover;
}

// Device pixel (x, y) of a 640 x 350 RGBA picture scaled to w x h: [r, g, b] as the covered
// areas mix them, and whether one colour covers it all.
export function scaledPixel(rgba, cols, rows, x, y) {
  const want = [0, 0, 0];
  let one = -1;
  let single = true;
  for (const [sy, fy] of rows[y]) {
    for (const [sx, fx] of cols[x]) {
      const i = (sy * WIDTH + sx) * 4;
      const colour = rgba.readUInt32BE(i) >>> 8;
      if (one >= 0 && one !== colour) single = false;
      one = colour;
      for (let k = 0; k < 3; k++) want[k] += fx * fy * rgba[i + k];
    }
  }
  return { want, single };
}

// Compares the canvas with a replay snapshot: at 640 x 350 every pixel the same; at any other
// size every device pixel the mix of the snapshot's colours under it by the areas covered
// (exact where one colour covers it, else within 1.5 a channel), or under ?scale=pixel the
// snapshot's pixel under its centre. Returns "" when all agree, else a description of the
// differences (the page's picture is written beside the expected one).
export async function compareWithSnapshot(page, expectedPng, name, outDir) {
  const expected = readPng(expectedPng);
  const actual = await canvasPixels(page);
  if (expected.width !== WIDTH || expected.height !== HEIGHT) {
    return `${name}: the replay snapshot is ${expected.width}x${expected.height}`;
  }
  const { width: w, height: h, data } = actual;
  const cols = axisCover(WIDTH, w, !actual.pixel);
  const rows = axisCover(HEIGHT, h, !actual.pixel);
  let count = 0;
  let first = null;
  let box = [w, h, -1, -1];
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = (y * w + x) * 4;
      const { want, single } = scaledPixel(expected.rgba, cols, rows, x, y);
      let same = true;
      for (let k = 0; k < 3; k++) {
        same = same && (single ? data[i + k] === Math.round(want[k]) : Math.abs(data[i + k] - want[k]) <= 1.5);
      }
      if (same) continue;
      if (!first) {
        first = `(${x}, ${y}): replay rgb(${want.map((v) => v.toFixed(1)).join(',')}), ` +
          `page rgb(${data[i]},${data[i + 1]},${data[i + 2]})`;
      }
      count++;
      box = [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)];
    }
  }
  if (count === 0) return '';
  const pagePng = path.join(outDir, `${name}.page.png`);
  writePng(pagePng, w, h, data);
  fs.copyFileSync(expectedPng, path.join(outDir, `${name}.replay.png`));
  return (
    `snapshot "${name}": ${count} of ${w}x${h} device pixels differ from the replay runner's ` +
    `picture, within (${box[0]}, ${box[1]})-(${box[2]}, ${box[3]}), first at ${first}; ` +
    `pictures: ${pagePng} and ${name}.replay.png beside it`
  );
}

// Types a script into the page segment by segment and compares the canvas with the replay
// runner's snapshot at every "snap", and with its final picture at the end. Returns the list
// of differences. `pressKey` presses one key of the script (the keyboard by default);
// `atSnap(name, pngPath)`, if given, is called at every snapshot after the comparison.
export async function typeAndCompare(page, scriptPath, replayed, outDir, label,
  pressKey = pressScriptKey, atSnap = null) {
  const segments = parseScript(fs.readFileSync(scriptPath, 'utf8'));
  const problems = [];
  let sent = 0;
  let clicks = 0;
  for (const segment of segments) {
    for (const key of segment.keys) {
      if ((await lab(page)).state === 'ended') break;
      if (key.click) {
        await settlePoints(page, clicks, sent);
        await clickPicturePixel(page, ...key.click);
        clicks++;
        continue;
      }
      if (typeof key === 'object') {
        // At least that many empty polls: about a millisecond each.
        await settle(page, sent);
        const from = (await lab(page)).emptyPolls;
        await page.waitForFunction(
          (n) => globalThis.inclineLab.state === 'ended' || globalThis.inclineLab.emptyPolls >= n,
          from + key.idle,
          { timeout: 20000 + key.idle * 2, polling: 50 },
        );
        continue;
      }
      await pressKey(page, key);
      sent++;
    }
    await settlePoints(page, clicks, sent);
    if (!segment.snap) continue;
    const png = path.join(replayed.snaps, `${segment.snap}.png`);
    // A snapshot the runner did not take: its program had ended by then; so must the page's.
    if (!fs.existsSync(png)) {
      if ((await lab(page)).state !== 'ended') {
        problems.push(`${label}: the replay runner ended before "${segment.snap}", the page did not`);
      }
      continue;
    }
    const difference = await compareWithSnapshot(page, png, `${label}-${segment.snap}`, outDir);
    if (difference) problems.push(difference);
    if (atSnap) await atSnap(segment.snap, png);
  }
  const difference = await compareWithSnapshot(
    page,
    path.join(replayed.snaps, 'final.png'),
    `${label}-final`,
    outDir,
  );
  if (difference) problems.push(difference);
  return problems;
}

// The settings file as the page keeps it (bytes of code page 866), or null.
export async function storedSettings(page) {
  const text = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
  return text === null ? null : encodeCp866(text);
}

const CP866 = new TextDecoder('ibm866').decode(Uint8Array.from({ length: 256 }, (_, i) => i));

export function encodeCp866(text) {
  const bytes = [];
  for (const ch of text) {
    const code = ch.codePointAt(0);
    const b = code < 128 ? code : CP866.indexOf(ch, 128);
    if (b < 0) throw new Error(`stored text has a character outside code page 866: ${ch}`);
    bytes.push(b);
  }
  return Buffer.from(bytes);
}

export function decodeCp866(bytes) {
  return new TextDecoder('ibm866').decode(bytes);
}

// --- The whole lab -----------------------------------------------------------------------------

export function sameBytes(actual, expected, what) {
  if (expected === null) {
    assert.equal(actual, null, `${what}: the replay runner wrote no settings file, the page did`);
    return;
  }
  assert.ok(actual, `${what}: the replay runner wrote a settings file, the page did not`);
  assert.equal(
    decodeCp866(actual),
    decodeCp866(expected),
    `${what}: the page's settings file differs from the replay runner's`,
  );
}

// Types the road from the menu to the results into an open page and compares every snapshot
// with the replay runner's, then reloads the page and types the second road, which must find
// the settings saved by the first. `pressKey` presses one key of a script.
export async function roadAndReload(page, outDir, label, pressKey = pressScriptKey) {
  const first = replay(ROAD, null, outDir);
  const problems = await typeAndCompare(page, ROAD, first, outDir, label, pressKey);
  assert.deepEqual(problems, [], problems.join('\n'));
  assert.deepEqual(page.problems, [], page.problems.join('\n'));
  sameBytes(await storedSettings(page), first.settings, `${label}: after the road`);
  assert.equal((await lab(page)).tones, first.tones, `${label}: tones played along the road`);
  // The stored text reads as Russian text, byte for byte the file's code page 866.
  if (first.settings) {
    const stored = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
    assert.equal(stored, decodeCp866(first.settings));
  }

  // A reload starts the program afresh; the settings file is still there.
  const second = replay(ROAD_AGAIN, first.settings, outDir);
  await page.reload();
  page.problems.length = 0;
  await settle(page, 0);
  sameBytes(await storedSettings(page), first.settings, `${label}: after the reload`);
  const again = await typeAndCompare(page, ROAD_AGAIN, second, outDir, `${label}-reload`, pressKey);
  assert.deepEqual(again, [], again.join('\n'));
  sameBytes(await storedSettings(page), second.settings, `${label}: after the road after the reload`);
  assert.deepEqual(page.problems, [], page.problems.join('\n'));
}
