// The program's page in a real browser (Chromium through playwright-core): the same pixels as
// the replay runner along the whole lab, the settings kept across a reload, the keys, the
// screen's proportions, the end of the program and the CPU of a waiting page.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  encodeCp866,
  lab,
  openPage,
  press,
  replay,
  ROAD_AGAIN,
  roadAndReload,
  sameBytes,
  scriptFile,
  settle,
  STORAGE_KEY,
  storedSettings,
  typeAndCompare,
  useBrowser,
} from './support.mjs';

const env = useBrowser();

describe('the lab in the page', () => {
  it('shows the replay runner\'s pixels from the menu through the measurements and the error table to the results, and keeps the settings across a reload', async () => {
    const context = await env.browser.newContext();
    try {
      const page = await openPage(context, env.server.url);
      await roadAndReload(page, env.outDir, 'road');
    } finally {
      await context.close();
    }
  });

  it('takes mouse clicks on the menu, the table cells and a help page as the replay runner\'s click, with its pixels, and Tab and Shift+Tab as its keys', async () => {
    const context = await env.browser.newContext();
    try {
      const page = await openPage(context, env.server.url);
      const script = scriptFile(env.outDir, [
        'click 80 85', 'snap info', 'click 320 175', 'snap menu',
        'click 300 200', 'type 2.5', 'Tab', 'type .8', 'snap typed',
        'Ins', 'click 310 132', 'type 3', 'Shift+Tab', 'type .5', 'snap second',
        'click 330 80', 'type 9', 'snap outside', 'F1', 'click 600 300', 'snap back', '',
      ].join('\n'));
      const replayed = replay(script, null, env.outDir);
      const problems = await typeAndCompare(page, script, replayed, env.outDir, 'clicks');
      assert.deepEqual(problems, [], problems.join('\n'));
      const state = await lab(page);
      assert.deepEqual(state.recentPoints, [[80, 85], [320, 175], [300, 200], [310, 132], [330, 80], [600, 300]]);
      assert.deepEqual(page.problems, [], page.problems.join('\n'));
    } finally {
      await context.close();
    }
  });

  it('reads a settings file that the browser already holds', async () => {
    const context = await env.browser.newContext();
    try {
      // Written by hand: a header of its own, values on their own lines and two on one line.
      const text = 'REM погрешности приборов\r\n .002 \r\n .001 \r\n .02, .1\r\n';
      const replayed = replay(ROAD_AGAIN, encodeCp866(text), env.outDir);
      await context.addInitScript(([key, value]) => {
        if (location.protocol === 'http:') localStorage.setItem(key, value);
      }, [STORAGE_KEY, text]);
      const page = await openPage(context, env.server.url);
      const problems = await typeAndCompare(page, ROAD_AGAIN, replayed, env.outDir, 'seeded');
      assert.deepEqual(problems, [], problems.join('\n'));
      sameBytes(await storedSettings(page), replayed.settings, 'after the road');
    } finally {
      await context.close();
    }
  });
});

describe('the keyboard', () => {
  it('gives the program its keys and keeps the browser from acting on them', async () => {
    const context = await env.browser.newContext();
    try {
      const page = await openPage(context, env.server.url);
      await page.evaluate(() => {
        globalThis.seen = [];
        globalThis.notReloaded = true;
        window.addEventListener('keydown', (e) => globalThis.seen.push([e.key, e.defaultPrevented]));
      });
      // Keys the main menu ignores first; Up and Down come back to item 1; Enter opens it, and
      // the information screen ignores Esc.
      const keys = [
        ['F1', [0, 59]], ['F2', [0, 60]], ['F3', [0, 61]], ['F4', [0, 62]], ['F5', [0, 63]],
        ['F6', [0, 64]], ['F7', [0, 65]], ['F8', [0, 66]], ['F9', [0, 67]], ['F10', [0, 68]],
        ['Control+End', [0, 117]], ['Backspace', [8, 0]],
        ['ArrowLeft', [0, 75]], ['ArrowRight', [0, 77]], ['Home', [0, 71]], ['End', [0, 79]],
        ['PageUp', [0, 73]], ['PageDown', [0, 81]], ['Insert', [0, 82]], ['Delete', [0, 83]],
        ['Tab', [9, 0]], [' ', [32, 0]], ['7', [55, 0]], ['.', [46, 0]], [',', [44, 0]],
        ['<', [60, 0]], ['>', [62, 0]], ['л', [0xab, 0]], ['Ё', [0xf0, 0]],
        ['ArrowUp', [0, 72]], ['ArrowDown', [0, 80]], ['Enter', [13, 0]], ['Escape', [27, 0]],
      ];
      for (const [key] of keys) await press(page, key);
      await settle(page, keys.length);
      const state = await lab(page);
      assert.deepEqual(
        state.recentKeys.slice(-keys.length),
        keys.map(([, code]) => code),
        'the codes the program read',
      );
      const seen = await page.evaluate(() => globalThis.seen);
      const modifiers = ['Control', 'Shift', 'Alt', 'Meta'];
      const notPrevented = seen.filter(([key, prevented]) => !prevented && !modifiers.includes(key))
        .map(([key]) => key);
      assert.deepEqual(notPrevented, [], 'keys the browser would still act on');
      assert.equal(await page.evaluate(() => globalThis.notReloaded), true, 'F5 reloaded the page');

      // Browser shortcuts and F12 stay with the browser and do not reach the program.
      await page.evaluate(() => { globalThis.seen = []; });
      for (const key of ['Control+a', 'Alt+x', 'Meta+c', 'F12', 'Shift']) await page.keyboard.press(key);
      const after = await lab(page);
      assert.equal(after.keysRead, state.keysRead, 'shortcuts reached the program');
      const prevented = (await page.evaluate(() => globalThis.seen))
        .filter(([, p]) => p).map(([key]) => key);
      assert.deepEqual(prevented, [], 'shortcuts kept from the browser');
    } finally {
      await context.close();
    }
  });
});

describe('the page', () => {
  it('shows the 640 x 350 screen at 4:3 in its device pixels at any window size', async () => {
    for (const viewport of [{ width: 1280, height: 1024 }, { width: 800, height: 500 },
      { width: 600, height: 900 }]) {
      const context = await env.browser.newContext({ viewport });
      try {
        const page = await openPage(context, env.server.url);
        const shape = await page.evaluate(() => {
          const canvas = document.getElementById('screen');
          const box = canvas.getBoundingClientRect();
          return {
            width: canvas.width,
            height: canvas.height,
            shownWidth: box.width,
            shownHeight: box.height,
            inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth + 0.5 &&
              box.bottom <= innerHeight + 0.5,
            rendering: getComputedStyle(canvas).imageRendering,
          };
        });
        const where = `at ${viewport.width}x${viewport.height}`;
        // The canvas has a pixel of its own for every device pixel of its box.
        assert.ok(Math.abs(shape.width - shape.shownWidth) <= 1 &&
          Math.abs(shape.height - shape.shownHeight) <= 1,
        `${where}: ${shape.width}x${shape.height} pixels in a box of ` +
          `${shape.shownWidth}x${shape.shownHeight}`);
        assert.ok(Math.abs(shape.shownWidth / shape.shownHeight - 4 / 3) < 0.01,
          `${where}: shown ${shape.shownWidth}x${shape.shownHeight}`);
        assert.ok(shape.inside, `${where}: the screen does not fit the window`);
        assert.equal(shape.rendering, 'pixelated', where);
      } finally {
        await context.close();
      }
    }
  });

  it('says when the program has ended and gives the keys back to the browser', async () => {
    const context = await env.browser.newContext();
    try {
      const page = await openPage(context, env.server.url);
      // The menu's last item ends the program.
      for (const key of ['ArrowUp', 'Enter']) await page.keyboard.press(key);
      await page.waitForFunction(() => globalThis.inclineLab.state === 'ended', null,
        { timeout: 10000 });
      assert.equal((await lab(page)).exitStatus, 0);
      assert.match(await page.textContent('#notice'), /окончена/);
      await page.evaluate(() => {
        globalThis.seen = [];
        window.addEventListener('keydown', (e) => globalThis.seen.push(e.defaultPrevented));
      });
      await page.keyboard.press('F1');
      assert.deepEqual(await page.evaluate(() => globalThis.seen), [false]);
    } finally {
      await context.close();
    }
  });

  it('runs without storage when the browser forbids it, and says so', async () => {
    const context = await env.browser.newContext();
    try {
      await context.addInitScript(() => {
        Storage.prototype.setItem = () => {
          throw new DOMException('denied', 'SecurityError');
        };
      });
      const page = await openPage(context, env.server.url);
      assert.equal((await lab(page)).storage, 'memory');
      assert.match(await page.textContent('#notice'), /не сохранятся/);
    } finally {
      await context.close();
    }
  });

  it('waits for a key at about one empty poll a millisecond, using no more CPU than an idle page', async (t) => {
    const context = await env.browser.newContext();
    try {
      const measure = async (page, seconds) => {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Performance.enable');
        const read = async () => Object.fromEntries(
          (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
        const polls0 = await page.evaluate(() => globalThis.inclineLab?.emptyPolls ?? 0);
        const m0 = await read();
        await page.waitForTimeout(seconds * 1000);
        const m1 = await read();
        const polls1 = await page.evaluate(() => globalThis.inclineLab?.emptyPolls ?? 0);
        const wall = m1.Timestamp - m0.Timestamp;
        return { busy: (m1.TaskDuration - m0.TaskDuration) / wall, pollsPerSecond: (polls1 - polls0) / wall };
      };
      const idle = await context.newPage();
      await idle.setContent('<canvas width="640" height="350"></canvas><p>idle</p>');
      const idleUse = await measure(idle, 3);
      const page = await openPage(context, env.server.url);
      const waiting = await measure(page, 3);
      t.diagnostic(`idle page: ${(100 * idleUse.busy).toFixed(2)}% of a core; waiting program: ` +
        `${(100 * waiting.busy).toFixed(2)}% of a core, ${waiting.pollsPerSecond.toFixed(0)} empty polls/s`);
      // A busy-waiting page takes a whole core; a paced one stays near an idle page's figure.
      assert.ok(waiting.busy < idleUse.busy + 0.03,
        `waiting page ${(100 * waiting.busy).toFixed(1)}% of a core, idle page ${(100 * idleUse.busy).toFixed(1)}%`);
      // The screen saver's 50000 empty polls must stand for about a minute, not for a second
      // or for ten minutes.
      assert.ok(waiting.pollsPerSecond > 500 && waiting.pollsPerSecond < 2000,
        `${waiting.pollsPerSecond.toFixed(0)} empty polls a second`);
    } finally {
      await context.close();
    }
  });
});
