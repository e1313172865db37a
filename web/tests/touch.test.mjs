// The key bar of touch screens: shown only where there is touch, laid out for a phone held
// upright (bar below), a phone held sideways (bar beside the screen) and a tablet, with keys a
// finger can hit, driving the whole lab; each key reaches the program as the keyboard's key
// does, repeats when held, takes no focus, and goes away when a keyboard is used. A tap on the
// screen is a pointer press on the picture pixel under it; the page's own buttons copy the text,
// save the picture and print.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import fs from 'node:fs';
import path from 'node:path';

import {
  compareWithSnapshot,
  lab,
  openPage,
  press,
  replay,
  roadAndReload,
  scriptFile,
  settle,
  settlePoints,
  tapPicturePixel,
  tapScriptKey,
  useBrowser,
} from './support.mjs';

// Every key of the bar and what the program reads from the keyboard's key of the same name, in
// an order that keeps the program running: the menu ignores all but the last three, Enter opens
// the information screen, which ignores Esc.
const BAR_KEYS = [
  ['F1', [0, 59]], ['F10', [0, 68]], ['Ctrl+End', [0, 117]], ['Backspace', [8, 0]],
  ['Left', [0, 75]], ['Right', [0, 77]], ['Home', [0, 71]], ['End', [0, 79]],
  ['PgUp', [0, 73]], ['PgDn', [0, 81]], ['Ins', [0, 82]], ['Del', [0, 83]], ['Space', [32, 0]],
  ...[...'0123456789.'].map((c) => [c, [c.charCodeAt(0), 0]]),
  ['Up', [0, 72]], ['Down', [0, 80]], ['Enter', [13, 0]], ['Esc', [27, 0]],
];
// The same keys on the keyboard (Playwright's names).
const KEYBOARD = {
  'Ctrl+End': 'Control+End', Esc: 'Escape', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp',
  Down: 'ArrowDown', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete', Space: ' ',
};

const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const PHONE_SIDEWAYS = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true };
const TABLET = { viewport: { width: 1024, height: 768 }, hasTouch: true };
const DEVICES = [
  ['a phone upright, 390 x 844', PHONE],
  ['a phone sideways, 844 x 390', PHONE_SIDEWAYS],
  ['a tablet sideways, 1024 x 768', TABLET],
];
const ACTIONS = ['copy', 'picture', 'report', 'class-copy'];

const env = useBrowser();

// Where the bar, its keys, the screen and the room above the bar are.
function layout(page) {
  return page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const bar = document.getElementById('keys');
    const help = document.getElementById('help');
    const buttons = [...bar.querySelectorAll('button')].filter((b) => getComputedStyle(b).display !== 'none');
    return {
      viewport: { width: innerWidth, height: innerHeight },
      barShown: !bar.hidden && bar.getBoundingClientRect().height > 0,
      bar: box(bar),
      keys: buttons.filter((b) => b.dataset.key).map((b) => ({ key: b.dataset.key, ...box(b) })),
      actions: buttons.filter((b) => b.dataset.action).map((b) => ({ action: b.dataset.action, ...box(b) })),
      rowLengths: [...bar.children].map((row) => [...row.children]
        .filter((b) => getComputedStyle(b).display !== 'none').length),
      helpShown: getComputedStyle(help).display !== 'none' && help.getBoundingClientRect().height > 0,
      screen: box(document.getElementById('screen')),
      stage: box(document.getElementById('stage')),
    };
  });
}

describe('the key bar', () => {
  for (const [name, device] of DEVICES) {
    const { width, height } = device.viewport;
    const sideways = width === 844;
    it(`on ${name}: every key and button a finger's size inside the window, rows of at most eight, the screen 4:3 and as large as the room ${sideways ? 'beside' : 'above'} the bar`, async () => {
      const context = await env.browser.newContext(device);
      try {
        const page = await openPage(context, env.server.url);
        const l = await layout(page);
        await page.screenshot({ path: path.join(env.outDir, `touch-layout-${width}x${height}.png`) });
        assert.ok(l.barShown, 'the bar is not shown');
        assert.deepEqual(l.keys.map((k) => k.key).sort(), BAR_KEYS.map(([k]) => k).sort());
        for (const action of ACTIONS) {
          assert.equal(l.actions.filter((a) => a.action === action).length, 1, `no button "${action}"`);
        }
        for (const k of [...l.keys, ...l.actions]) {
          const what = k.key ?? k.action;
          assert.ok(k.left >= 0 && k.right <= l.viewport.width + 0.5 && k.top >= 0 && k.bottom <= l.viewport.height + 0.5,
            `button ${what} is outside the window: ${JSON.stringify(k)}`);
          assert.ok(k.width >= 44 && k.height >= 44, `button ${what} is too small to touch: ${k.width}x${k.height}`);
        }
        assert.ok(Math.max(...l.rowLengths) <= 8, `rows of ${l.rowLengths}`);
        const rows = new Set([...l.keys, ...l.actions].map((k) => Math.round(k.top)));
        assert.equal(rows.size, l.rowLengths.length, 'the rows of the bar are not one line each');
        const s = l.screen;
        assert.ok(Math.abs(s.width / s.height - 4 / 3) < 0.01, `screen ${s.width}x${s.height}`);
        assert.ok(s.left >= -0.5 && s.right <= l.viewport.width + 0.5 && s.top >= -0.5, 'the screen is outside the window');
        // As large as the room allows: it fills the room's width or its height.
        const fills = Math.abs(s.width - l.stage.width) < 1.5 || Math.abs(s.height - l.stage.height) < 1.5;
        assert.ok(fills, `screen ${s.width}x${s.height} in a room of ${l.stage.width}x${l.stage.height}`);
        if (sideways) {
          assert.ok(s.right <= l.bar.left + 0.5 && l.stage.right <= l.bar.left + 0.5, 'the bar is not beside the screen');
          assert.ok(s.height >= 300, `the screen is ${s.height} px high`);
          assert.equal(l.helpShown, false, 'the help text takes room from the screen');
          assert.deepEqual(l.actions.map((a) => a.action).sort(), [...ACTIONS, 'help'].sort());
        } else {
          assert.ok(s.bottom <= l.bar.top + 0.5 && l.stage.bottom <= l.bar.top + 0.5, 'the screen runs under the bar');
          assert.ok(l.helpShown, 'the help text is hidden');
        }
      } finally {
        await context.close();
      }
    });

    it(`on ${name}: a tap on the third menu item opens the table, and taps on a cell and the bar's keys type there, with the replay runner's pixels`, async () => {
      const context = await env.browser.newContext(device);
      try {
        const page = await openPage(context, env.server.url);
        const replayed = replay(scriptFile(env.outDir, 'click 300 200\nsnap table\nclick 390 104\ntype 5\nsnap typed\n'), null, env.outDir);
        await tapPicturePixel(page, 300, 200);
        await settlePoints(page, 1, 0);
        let difference = await compareWithSnapshot(page, path.join(replayed.snaps, 'table.png'), `tap-table-${width}`, env.outDir);
        assert.equal(difference, '', difference);
        await tapPicturePixel(page, 390, 104);
        await tapScriptKey(page, '5');
        await settlePoints(page, 2, 1);
        difference = await compareWithSnapshot(page, path.join(replayed.snaps, 'typed.png'), `tap-typed-${width}`, env.outDir);
        assert.equal(difference, '', difference);
        await page.screenshot({ path: path.join(env.outDir, `touch-table-${width}x${height}.png`) });
        const state = await lab(page);
        assert.deepEqual(state.recentPoints, [[300, 200], [390, 104]]);
        assert.equal(state.keysRead, 1, 'a tap on the screen reached the program as a key');
        assert.deepEqual(page.problems, [], page.problems.join('\n'));
      } finally {
        await context.close();
      }
    });

    it(`on ${name}: the bar's keys drive the whole lab with the replay runner's pixels`, async () => {
      const context = await env.browser.newContext(device);
      try {
        const page = await openPage(context, env.server.url);
        await roadAndReload(page, env.outDir, `touch-${width}`, tapScriptKey);
      } finally {
        await context.close();
      }
    });
  }

  it('on a phone sideways "?" shows the help text and hides it again, and the screen stays 4:3', async () => {
    const context = await env.browser.newContext(PHONE_SIDEWAYS);
    try {
      const page = await openPage(context, env.server.url);
      await page.locator('#keys button[data-action="help"]').tap();
      let l = await layout(page);
      assert.ok(l.helpShown, '"?" did not show the help text');
      assert.ok(Math.abs(l.screen.width / l.screen.height - 4 / 3) < 0.01);
      await page.screenshot({ path: path.join(env.outDir, 'touch-help-844x390.png') });
      await page.locator('#keys button[data-action="help"]').tap();
      l = await layout(page);
      assert.equal(l.helpShown, false, '"?" did not hide the help text again');
      assert.ok(l.screen.height >= 300);
      assert.equal((await lab(page)).keysRead, 0, '"?" gave the program a key');
    } finally {
      await context.close();
    }
  });

  it('copies the screen\'s text, saves its picture and prints the report from the bar, and the program sees none of it', async () => {
    const context = await env.browser.newContext(PHONE);
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
      const page = await openPage(context, env.server.url);
      await page.evaluate(() => {
        window.print = () => { globalThis.printed = (globalThis.printed ?? 0) + 1; };
      });
      // What the replay runner's `copy` writes: the text as the screen reads.
      const replayed = replay(scriptFile(env.outDir, 'snap menu\ncopy menu-copy\n'), null, env.outDir);
      const expected = fs.readFileSync(path.join(replayed.snaps, 'menu-copy.txt'), 'utf8')
        .replace(/\n$/, '');
      await page.locator('#keys button[data-action="copy"]').tap();
      await page.waitForFunction(() => (globalThis.inclineLab.copies ?? 0) === 1, null, { timeout: 5000 });
      const copied = (await page.evaluate(() => navigator.clipboard.readText())).replace(/\n$/, '');
      assert.equal(copied, expected);
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.locator('#keys button[data-action="picture"]').tap(),
      ]);
      assert.match(download.suggestedFilename(), /^incline-lab-\d{4}-\d\d-\d\d-\d{6}\.png$/);
      await page.locator('#keys button[data-action="report"]').tap();
      assert.equal(await page.evaluate(() => globalThis.printed), 1, 'the report was not printed');
      const state = await lab(page);
      assert.equal(state.keysRead, 0, 'a button of the page reached the program');
      assert.equal(state.pointsRead, 0);
      const difference = await compareWithSnapshot(page, path.join(replayed.snaps, 'menu.png'), 'touch-buttons-menu', env.outDir);
      assert.equal(difference, '', difference);
    } finally {
      await context.close();
    }
  });

  it('gives the program the codes of the keyboard\'s keys, one per tap, and never takes the focus', async () => {
    const codesOf = async (device, pressKey) => {
      const context = await env.browser.newContext(device);
      try {
        const page = await openPage(context, env.server.url);
        for (const [key] of BAR_KEYS) await pressKey(page, key);
        await settle(page, BAR_KEYS.length);
        const state = await lab(page);
        assert.equal(state.keysRead, BAR_KEYS.length, 'keys read');
        const focus = await page.evaluate(() => document.activeElement?.tagName);
        return { codes: state.recentKeys.slice(-BAR_KEYS.length), focus, barShown: (await layout(page)).barShown };
      } finally {
        await context.close();
      }
    };
    const tapped = await codesOf(PHONE, tapScriptKey);
    const typed = await codesOf({}, (page, key) => press(page, KEYBOARD[key] ?? key));
    assert.deepEqual(tapped.codes, BAR_KEYS.map(([, code]) => code), 'codes read from the bar');
    assert.deepEqual(typed.codes, tapped.codes, 'the keyboard gives the same codes');
    assert.equal(tapped.focus, 'BODY', 'a key of the bar took the focus');
    assert.ok(tapped.barShown, 'taps put the bar away');
  });

  it('repeats a held key after half a second, every 50 ms, until it is let go', async () => {
    const context = await env.browser.newContext(PHONE);
    try {
      const page = await openPage(context, env.server.url);
      const down = await page.locator('#keys button[data-key="Down"]').boundingBox();
      const cdp = await context.newCDPSession(page);
      const point = { x: down.x + down.width / 2, y: down.y + down.height / 2 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
      const start = Date.now();
      await page.waitForTimeout(300);
      assert.equal((await lab(page)).keysRead, 1, 'a key repeated before half a second');
      await page.waitForTimeout(900);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      const held = Date.now() - start;
      await page.waitForTimeout(100);
      const state = await lab(page);
      // One press, then one every 50 ms from 500 ms on; timers may run late, never early.
      const most = 1 + Math.floor((held - 500) / 50) + 1;
      assert.ok(state.keysRead >= 6 && state.keysRead <= most,
        `${state.keysRead} keys in ${held} ms (at most ${most})`);
      assert.deepEqual(new Set(state.recentKeys.map(String)), new Set(['0,80']));
      await page.waitForTimeout(300);
      assert.equal((await lab(page)).keysRead, state.keysRead, 'the key went on after it was let go');
    } finally {
      await context.close();
    }
  });

  it('goes away when a key of a keyboard is pressed and comes back when the screen is touched', async () => {
    const context = await env.browser.newContext(TABLET);
    try {
      const page = await openPage(context, env.server.url);
      await page.keyboard.press('ArrowDown');
      let l = await layout(page);
      assert.equal(l.barShown, false, 'the bar stayed after a key of the keyboard');
      // Without the bar the screen takes the room it leaves.
      assert.ok(l.screen.height > 600, `screen ${l.screen.width}x${l.screen.height}`);
      await page.locator('#screen').tap();
      l = await layout(page);
      assert.ok(l.barShown, 'touching the screen did not bring the bar back');
      assert.equal((await lab(page)).keysRead, 1, 'touching the screen gave the program a key');
    } finally {
      await context.close();
    }
  });

  it('is not there without a touch screen', async () => {
    for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
      const context = await env.browser.newContext({ viewport });
      try {
        const page = await openPage(context, env.server.url);
        assert.equal((await layout(page)).barShown, false, `at ${viewport.width}x${viewport.height}`);
        assert.equal(await page.locator('#keys').isVisible(), false);
      } finally {
        await context.close();
      }
    }
  });
});
