// A browser whose storage is full: what it holds is still read and shown, and a save that
// cannot be stored is a failed save with its own message, not a missing file.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  decodeCp866,
  lab,
  openPage,
  press,
  replay,
  ROAD,
  sameBytes,
  scriptFile,
  settle,
  storedSettings,
  typeAndCompare,
  useBrowser,
} from './support.mjs';

const env = useBrowser();

// Fills the page's localStorage to its last byte with one entry of its own; returns the name of
// the error that one more small entry then meets.
function fillStorage(page) {
  return page.evaluate(() => {
    const key = 'filler';
    const fits = (n) => {
      try {
        localStorage.setItem(key, 'x'.repeat(n));
        return true;
      } catch (e) {
        return false;
      }
    };
    let low = 0;
    let high = 1;
    while (fits(high)) {
      low = high;
      high *= 2;
    }
    while (high - low > 1) {
      const middle = Math.floor((low + high) / 2);
      if (fits(middle)) low = middle;
      else high = middle;
    }
    if (!fits(low) || fits(low + 1) || !fits(low)) return 'the store did not fill';
    try {
      localStorage.setItem('a', '');
      return 'not full';
    } catch (e) {
      return e.name;
    }
  });
}

// The screen's text as Ctrl+C copies it.
async function screenText(page) {
  const before = await page.evaluate(() => globalThis.inclineLab.copies || 0);
  await page.keyboard.press('Control+c');
  await page.waitForFunction((n) => (globalThis.inclineLab.copies || 0) > n, before);
  return page.evaluate(() => globalThis.inclineLab.copied);
}

describe('a browser whose storage is full', () => {
  it('shows the saved errors after a reload, and a save that cannot be stored fails with its own message', async () => {
    const context = await env.browser.newContext();
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
      const page = await openPage(context, env.server.url);
      // A real save through the page first.
      const first = replay(ROAD, null, env.outDir);
      const problems = await typeAndCompare(page, ROAD, first, env.outDir, 'full-road');
      assert.deepEqual(problems, [], problems.join('\n'));
      sameBytes(await storedSettings(page), first.settings, 'after the road');

      assert.equal(await fillStorage(page), 'QuotaExceededError');
      await page.reload();
      page.problems.length = 0;
      await settle(page, 0);
      assert.equal((await lab(page)).storage, 'full');
      assert.match(await page.textContent('#notice'), /заполнено/);

      // The error table shows the saved values, pixel for pixel as the replay runner does
      // with the same file.
      const toTable = scriptFile(env.outDir, 'Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\nsnap errors\n');
      const table = replay(toTable, first.settings, env.outDir);
      const shown = await typeAndCompare(page, toTable, table, env.outDir, 'full-table');
      assert.deepEqual(shown, [], shown.join('\n'));
      assert.doesNotMatch(await screenText(page), /Heвeрнoe имя/);

      // A longer value, End: the new file needs more room than the old one, so the save fails
      // with its own message on the status lines.
      const keysRead = (await lab(page)).keysRead;
      const keys = [' ', ...'1.2345', 'End'];
      for (const key of keys) await press(page, key);
      await settle(page, keysRead + keys.length);
      const text = await screenText(page);
      const rows = text.split('\n');  // rows[0] is the screen's row 1
      assert.match(rows[21], /Файл ZAVELIN\.DAT не записан: хранилище браузера переполнено или закрыто\./, text);
      assert.match(rows[22], /Старый файл не изменен\./, text);
      sameBytes(await storedSettings(page), first.settings, 'after the failed save');

      // A key: the results of the values just accepted.
      await press(page, ' ');
      await settle(page, keysRead + keys.length + 1);
      assert.match(await screenText(page), /= \.256 ± /);
      assert.equal((await lab(page)).state, 'running');
      assert.deepEqual(page.problems, [], page.problems.join('\n'));
      assert.ok(decodeCp866(await storedSettings(page)).length > 0);
    } finally {
      await context.close();
    }
  });
});
