// The one-file page from the disk at rest: the menu waits for a key with no timer, a table
// with one for the whole idle count of its screen saver, and the saver still starts after
// about a minute in the table.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { config, lab, openPage, settle, useBrowser } from './support.mjs';

let pageUrl;

const env = useBrowser({ site: false });

before(async () => {
  const folder = fs.mkdtempSync(path.join(env.outDir, 'waiting-'));
  fs.copyFileSync(path.join(config.site(), 'incline-lab.html'), path.join(folder, 'incline-lab.html'));
  pageUrl = pathToFileURL(path.join(folder, 'incline-lab.html')).href;
});

// Counts every timer and animation frame the page asks for.
function countTimers() {
  const asked = (globalThis.timersAsked = { setTimeout: 0, setInterval: 0, requestAnimationFrame: 0 });
  for (const name of Object.keys(asked)) {
    const original = globalThis[name];
    globalThis[name] = function (...args) {
      asked[name]++;
      return original.apply(this, args);
    };
  }
}

const timersAsked = (page) => page.evaluate(() => ({ ...globalThis.timersAsked }));
const sum = (asked) => Object.values(asked).reduce((a, b) => a + b, 0);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const TABLE_KEYS = ['ArrowDown', 'ArrowDown', 'Enter'];  // the third menu item: the measurements

// The canvas's pixels as a string to compare.
const picture = (page) => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data).join();
});

describe('the page at rest', () => {
  it('asks for no timer while the menu waits, one for the whole idle count while a table waits, and still answers a key at once', async () => {
    const context = await env.browser.newContext();
    try {
      await context.addInitScript(countTimers);
      const page = await openPage(context, pageUrl);
      const waitFor = async (where) => {
        const before = await timersAsked(page);
        const polls = (await lab(page)).emptyPolls;
        await pause(10000);
        const after = await timersAsked(page);
        const asked = Object.fromEntries(Object.keys(after).map((k) => [k, after[k] - before[k]]));
        const state = await lab(page);
        assert.equal(state.waiting, true, `${where}: the program stopped waiting`);
        return { asked, polls: state.emptyPolls - polls };
      };
      const menu = await waitFor('the menu');
      assert.ok(sum(menu.asked) <= 1, `the menu asked for ${JSON.stringify(menu.asked)} in 10 s`);
      for (const key of TABLE_KEYS) await page.keyboard.press(key);
      await settle(page, TABLE_KEYS.length);
      const table = await waitFor('the table');
      assert.ok(sum(table.asked) <= 2, `the table asked for ${JSON.stringify(table.asked)} in 10 s`);
      // The waits still stand for about one empty poll a millisecond.
      for (const [where, w] of [['menu', menu], ['table', table]]) {
        assert.ok(w.polls > 9000 && w.polls < 11000, `${where}: ${w.polls} empty polls in 10 s`);
      }
      // A key ends the table's long wait at once: the digit is typed into the cell.
      const typed = Date.now();
      await page.keyboard.press('2');
      await settle(page, TABLE_KEYS.length + 1, 2000);
      assert.ok(Date.now() - typed < 2000);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });

  it('starts the screen saver after about a minute in a table, not before', async () => {
    const context = await env.browser.newContext();
    try {
      // The page's clock, timers included, run by the test: a minute passes in a moment.
      const page = await context.newPage();
      page.problems = [];
      page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
      await page.clock.install();
      await page.goto(pageUrl);
      await settle(page, 0);
      for (const key of TABLE_KEYS) await page.keyboard.press(key);
      await settle(page, TABLE_KEYS.length);
      const table = await picture(page);

      await page.clock.fastForward(40000);
      await pause(500);
      assert.equal(await picture(page), table, 'the saver started within 40 s');
      assert.equal((await lab(page)).waiting, true);

      await page.clock.fastForward(20000);
      await page.waitForFunction(() => globalThis.inclineLab.emptyPolls >= 50000, null, { polling: 50 });
      let changed = false;
      for (let i = 0; i < 50 && !changed; i++) {
        await pause(100);
        changed = (await picture(page)) !== table;
      }
      assert.ok(changed, 'the saver did not start after 60 s in the table');
      // A key takes the pupil back to the table.
      await page.keyboard.press('Space');
      await page.clock.runFor(2000);
      await settle(page, TABLE_KEYS.length + 1);
      assert.deepEqual(page.problems, []);
    } finally {
      await context.close();
    }
  });
});
