// Taking the screen into a report: Ctrl+C and Ctrl+Insert put the screen's text on the
// clipboard, Ctrl+S downloads its picture as a 1280 x 960 PNG; the program never sees these
// keys and its picture stays as it was.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, it } from 'node:test';

import {
  compareWithSnapshot,
  lab,
  openPage,
  readPng,
  replay,
  ROAD,
  scriptFile,
  typeAndCompare,
  useBrowser,
} from './support.mjs';

const PICTURE_WIDTH = 1280;
const PICTURE_HEIGHT = 960;

const env = useBrowser();

// What the replay runner's `copy` wrote: the text Ctrl+C copies, as the screen reads.
function copiedText(txtPath) {
  return fs.readFileSync(txtPath, 'utf8').replace(/\n$/, '');
}

async function copyWith(page, keys) {
  const before = (await lab(page)).keysRead;
  const copies = await page.evaluate(() => globalThis.inclineLab.copies ?? 0);
  await page.keyboard.press(keys);
  await page.waitForFunction((n) => (globalThis.inclineLab.copies ?? 0) > n, copies, { timeout: 5000 });
  assert.equal((await lab(page)).keysRead, before, `${keys} reached the program`);
  return (await page.evaluate(() => navigator.clipboard.readText())).replace(/\n$/, '');
}

async function saveWithCtrlS(page) {
  const before = (await lab(page)).keysRead;
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Control+s')]);
  assert.match(download.suggestedFilename(), /^incline-lab-\d{4}-\d\d-\d\d-\d{6}\.png$/);
  const picture = readPng(await download.path());
  assert.equal((await lab(page)).keysRead, before, 'Ctrl+S reached the program');
  return picture;
}

// Every source pixel's block in the 1280 x 960 picture is that pixel's colour at its centre.
function compareScaled(picture, snapshot, name) {
  assert.equal(picture.width, PICTURE_WIDTH, name);
  assert.equal(picture.height, PICTURE_HEIGHT, name);
  let differing = 0;
  let first = '';
  for (let y = 0; y < snapshot.height; y++) {
    const py = Math.floor(((y + 0.5) * PICTURE_HEIGHT) / snapshot.height);
    for (let x = 0; x < snapshot.width; x++) {
      const px = 2 * x + 1;
      const a = (py * PICTURE_WIDTH + px) * 4;
      const b = (y * snapshot.width + x) * 4;
      const same = [0, 1, 2].every((k) => picture.rgba[a + k] === snapshot.rgba[b + k]);
      if (!same) {
        if (!differing) first = `(${x}, ${y})`;
        differing++;
      }
    }
  }
  assert.equal(differing, 0, `${name}: ${differing} source pixels differ in the saved picture, first at ${first}`);
}

describe('taking the screen into a report', () => {
  it('copies the text and saves the picture of the tables, a waiting message and the results, and the program sees none of these keys', async () => {
    const context = await env.browser.newContext();
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
      const page = await openPage(context, env.server.url);
      const title = await page.title();
      // The road with a `copy` beside every snapshot.
      const road = fs.readFileSync(ROAD, 'utf8').replace(/^snap (\S+)$/gm, 'snap $1\ncopy $1-copy');
      const replayed = replay(scriptFile(env.outDir, road), null, env.outDir);
      const checked = [];
      const problems = await typeAndCompare(page, ROAD, replayed, env.outDir, 'report', undefined,
        async (name, png) => {
          if (!['menu', 'table-filled', 'errors-first', 'results'].includes(name)) return;
          const text = copiedText(png.replace(/\.png$/, '-copy.txt'));
          assert.equal(await copyWith(page, 'Control+c'), text, `Ctrl+C on ${name}`);
          assert.match(await page.title(), /скопировано/);
          assert.equal(await copyWith(page, 'Control+Insert'), text, `Ctrl+Insert on ${name}`);
          compareScaled(await saveWithCtrlS(page), readPng(png), name);
          // The screen is as it was.
          const difference = await compareWithSnapshot(page, png, `report-after-keys-${name}`, env.outDir);
          assert.equal(difference, '', difference);
          checked.push(name);
        });
      assert.deepEqual(problems, [], problems.join('\n'));
      assert.deepEqual(checked, ['menu', 'table-filled', 'errors-first', 'results']);
      // The title says "copied" for two seconds, then is the page's own again.
      await page.waitForFunction((t) => document.title === t, title, { timeout: 5000 });
      assert.deepEqual(page.problems, [], page.problems.join('\n'));
    } finally {
      await context.close();
    }
  });

  it('saves the same picture in a browser without CompressionStream', async () => {
    const context = await env.browser.newContext();
    try {
      await context.addInitScript(() => {
        delete globalThis.CompressionStream;
      });
      const page = await openPage(context, env.server.url);
      const replayed = replay(scriptFile(env.outDir, 'snap menu\n'), null, env.outDir);
      const picture = await saveWithCtrlS(page);
      compareScaled(picture, readPng(`${replayed.snaps}/menu.png`), 'menu without CompressionStream');
      // Stored blocks: a little more than the picture's bytes.
      assert.ok(await page.evaluate(() => globalThis.inclineLab.savedBytes) > PICTURE_WIDTH * PICTURE_HEIGHT);
    } finally {
      await context.close();
    }
  });

  it('saves the picture and copies the text while the apparatus animates', async () => {
    const context = await env.browser.newContext();
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
      const page = await openPage(context, env.server.url);
      // The description's third page: the ball rolls down the chute.
      for (const key of ['ArrowDown', 'Enter', 'PageDown', 'PageDown']) await page.keyboard.press(key);
      await page.waitForFunction(() => globalThis.inclineLab.keysRead === 4);
      const picture = await saveWithCtrlS(page);
      assert.equal(picture.width, PICTURE_WIDTH);
      assert.equal(picture.height, PICTURE_HEIGHT);
      const text = await copyWith(page, 'Control+c');
      assert.ok(text.length > 0, 'no text copied');
      assert.equal((await lab(page)).keysRead, 4);
      assert.equal((await lab(page)).state, 'running');
    } finally {
      await context.close();
    }
  });
});
