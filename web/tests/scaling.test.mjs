// The page draws the picture at the canvas's device pixels, area-weighted: at 1366 x 768 CSS
// pixels with device scales 1.25 and 1.5 every device pixel is the mix of the replay runner's
// colours under it, and every one-pixel stroke of the menu has the scale as its ink with at
// most one blended device pixel at each edge. The canvas follows a change of the device scale
// with its box;
// ?scale=pixel gives the largest whole multiple of 640 x 480 in sharp blocks.
import assert from 'node:assert/strict';
import path from 'node:path';
import { before, describe, it } from 'node:test';

import {
  canvasPixels,
  compareWithSnapshot,
  HEIGHT,
  openPage,
  readPng,
  replay,
  scriptFile,
  useBrowser,
  WIDTH,
  writePng,
} from './support.mjs';

let menuPng;

const env = useBrowser({ sub: 'scaling' });

before(async () => {
  menuPng = path.join(replay(scriptFile(env.outDir, 'snap menu\n'), null, env.outDir).snaps, 'menu.png');
});

// Waits until the canvas holds as many pixels as its box has device pixels.
async function canvasAtDevicePixels(page) {
  await page.waitForFunction(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const ratio = devicePixelRatio;
    return Math.abs(canvas.width - box.width * ratio) <= 1 &&
      Math.abs(canvas.height - box.height * ratio) <= 1 && globalThis.inclineLab.waiting;
  }, null, { timeout: 10000, polling: 20 });
}

// Every one-pixel stroke of the snapshot across one axis (colour C between two of colour B, the
// lines beside it alike): its ink over the device pixels it touches is the scale within 0.1,
// and only the first and last of them are blended.
function checkStrokes(snap, shown, across) {
  const at = (x, y) => snap.rgba.readUInt32BE((y * WIDTH + x) * 4) >>> 8;
  const n = across ? WIDTH : HEIGHT;
  const d = across ? shown.width : shown.height;
  const m = across ? HEIGHT : WIDTH;
  const dm = across ? shown.height : shown.width;
  const scale = d / n;
  const source = (u, v) => (across ? at(u, v) : at(v, u));
  const device = (u, v, k) => shown.data[((across ? v * shown.width + u : u * shown.width + v) * 4) + k];
  let checked = 0;
  const wrong = [];
  for (let v = 1; v + 1 < m; v++) {
    for (let u = 1; u + 1 < n; u++) {
      const c = source(u, v);
      const b = source(u - 1, v);
      if (c === b) continue;
      let stroke = true;
      for (let dv = -1; dv <= 1 && stroke; dv++) {
        stroke = source(u, v + dv) === c && source(u - 1, v + dv) === b && source(u + 1, v + dv) === b;
      }
      if (!stroke) continue;
      let k = 0;
      const channel = (colour, i) => (colour >>> (16 - 8 * i)) & 0xff;
      for (const i of [1, 2]) {
        if (Math.abs(channel(c, i) - channel(b, i)) > Math.abs(channel(c, k) - channel(b, k))) k = i;
      }
      const line = Math.floor(((2 * v + 1) * dm) / (2 * m));
      const from = Math.floor(u * scale);
      const to = Math.ceil((u + 1) * scale);
      let ink = 0;
      let ok = true;
      for (let i = from; i < to; i++) {
        const t = (device(i, line, k) - channel(b, k)) / (channel(c, k) - channel(b, k));
        ink += t;
        if (t > 0.02 && t < 0.98 && i !== from && i !== to - 1) ok = false;
        if (t < -0.02 || t > 1.02) ok = false;
      }
      checked++;
      if (!(ok && Math.abs(ink - scale) <= 0.1)) {
        wrong.push(`${across ? 'column' : 'row'} ${u} at ${v}: ink ${ink.toFixed(3)} for ${scale.toFixed(3)}`);
      }
    }
  }
  return { checked, wrong };
}

// Writes the page's canvas and a crop of it four times enlarged, for a look.
function keepPictures(shown, name) {
  writePng(path.join(env.outDir, `${name}.png`), shown.width, shown.height, shown.data);
  const cw = 800;
  const ch = 480;
  const crop = Buffer.alloc(cw * ch * 4);
  const x0 = Math.floor(shown.width * 0.15);
  const y0 = Math.floor(shown.height * 0.23);
  for (let y = 0; y < ch; y++) {
    for (let x = 0; x < cw; x++) {
      const from = ((y0 + (y >> 2)) * shown.width + x0 + (x >> 2)) * 4;
      shown.data.copy(crop, (y * cw + x) * 4, from, from + 4);
    }
  }
  writePng(path.join(env.outDir, `${name}-crop.png`), cw, ch, crop);
}

describe('the picture at device pixels', () => {
  for (const scale of [1.25, 1.5]) {
    it(`at 1366 x 768 with device scale ${scale} every stroke has its width`, async () => {
      const context = await env.browser.newContext({
        viewport: { width: 1366, height: 768 }, deviceScaleFactor: scale,
      });
      try {
        const page = await openPage(context, env.server.url);
        await canvasAtDevicePixels(page);
        const problem = await compareWithSnapshot(page, menuPng, `menu-${scale}`, env.outDir);
        assert.equal(problem, '', problem);
        const shown = await canvasPixels(page);
        assert.ok(shown.width > WIDTH && shown.width % WIDTH !== 0, `canvas ${shown.width} wide`);
        keepPictures(shown, `menu-${scale}`);
        const snap = readPng(menuPng);
        for (const across of [true, false]) {
          const { checked, wrong } = checkStrokes(snap, shown, across);
          assert.ok(checked > 100, `${checked} strokes ${across ? 'across' : 'down'}`);
          assert.deepEqual(wrong.slice(0, 5), [], `${wrong.length} of ${checked} strokes`);
        }
        assert.deepEqual(page.problems, []);
      } finally {
        await context.close();
      }
    });
  }

  it('follows a change of the device scale', async () => {
    const context = await env.browser.newContext({
      viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1,
    });
    try {
      const page = await openPage(context, env.server.url);
      await canvasAtDevicePixels(page);
      const before = await page.evaluate(() => document.getElementById('screen').width);
      const cdp = await context.newCDPSession(page);
      // An emulated ratio does not fire the resolution query's change as a real one does, so
      // the window also becomes narrower: the canvas's box changes with the ratio.
      await cdp.send('Emulation.setDeviceMetricsOverride',
        { width: 1200, height: 768, deviceScaleFactor: 1.75, mobile: false });
      await page.waitForFunction(() => devicePixelRatio === 1.75, null, { timeout: 5000 });
      await canvasAtDevicePixels(page);
      const after = await page.evaluate(() => document.getElementById('screen').width);
      assert.ok(after > before * 1.5, `${before} then ${after} device pixels wide`);
      const problem = await compareWithSnapshot(page, menuPng, 'menu-1.75', env.outDir);
      assert.equal(problem, '', problem);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });

  it('?scale=pixel shows the largest whole multiple of 640 x 480 in sharp blocks', async () => {
    const context = await env.browser.newContext({
      viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1.5,
    });
    try {
      const page = await openPage(context, `${env.server.url}?scale=pixel`);
      const fit = await page.evaluate(() => {
        const stage = document.getElementById('stage');
        return Math.floor(Math.min(stage.clientWidth * 1.5 / 640, stage.clientHeight * 1.5 / 480));
      });
      const shown = await canvasPixels(page);
      assert.ok(shown.pixel);
      assert.equal(shown.width, 640 * fit);
      assert.equal(shown.height, 480 * fit);
      // Every device pixel is exactly the colour of the source pixel under its centre.
      const problem = await compareWithSnapshot(page, menuPng, 'menu-pixel', env.outDir);
      assert.equal(problem, '', problem);
      const box = await page.evaluate(() => {
        const b = document.getElementById('screen').getBoundingClientRect();
        return { width: b.width * devicePixelRatio, height: b.height * devicePixelRatio };
      });
      assert.ok(Math.abs(box.width - shown.width) < 0.5 && Math.abs(box.height - shown.height) < 0.5,
        `shown at ${box.width}x${box.height} device pixels`);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });
});
