// The key bar of touch screens: shown only where there is touch, laid out for a phone held
// upright and a tablet held sideways, driving the whole lab; each key reaches the program as
// the keyboard's key does, repeats when held, takes no focus, and goes away when a keyboard
// is used.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  config,
  lab,
  launch,
  openPage,
  press,
  roadAndReload,
  serve,
  settle,
  tapScriptKey,
} from './support.mjs';

// Every key of the bar and what the program reads from the keyboard's key of the same name.
const BAR_KEYS = [
  ['F1', [0, 59]], ['F10', [0, 68]], ['Ctrl+End', [0, 117]], ['Backspace', [8, 0]],
  ['Esc', [27, 0]], ['Left', [0, 75]], ['Right', [0, 77]], ['Home', [0, 71]], ['End', [0, 79]],
  ['PgUp', [0, 73]], ['PgDn', [0, 81]], ['Ins', [0, 82]], ['Del', [0, 83]], ['Space', [32, 0]],
  ...[...'0123456789.'].map((c) => [c, [c.charCodeAt(0), 0]]),
  ['Up', [0, 72]], ['Down', [0, 80]], ['Enter', [13, 0]],
];
// The same keys on the keyboard (Playwright's names).
const KEYBOARD = {
  'Ctrl+End': 'Control+End', Esc: 'Escape', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp',
  Down: 'ArrowDown', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete', Space: ' ',
};

const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const TABLET = { viewport: { width: 1024, height: 768 }, hasTouch: true };

let server;
let browser;
let outDir;

before(async () => {
  outDir = config.out();
  server = await serve(config.site());
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Where the bar, its keys, the screen and the room above the bar are.
function layout(page) {
  return page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const bar = document.getElementById('keys');
    return {
      viewport: { width: innerWidth, height: innerHeight },
      barShown: !bar.hidden && bar.getBoundingClientRect().height > 0,
      bar: box(bar),
      keys: [...bar.querySelectorAll('button')].map((b) => ({ key: b.dataset.key, ...box(b) })),
      screen: box(document.getElementById('screen')),
      stage: box(document.getElementById('stage')),
    };
  });
}

describe('the key bar', () => {
  for (const [name, device] of [['a phone upright, 390 x 844', PHONE], ['a tablet sideways, 1024 x 768', TABLET]]) {
    it(`on ${name}: all keys in at most three rows inside the window, the screen 4:3 and as large as the room above the bar`, async () => {
      const context = await browser.newContext(device);
      try {
        const page = await openPage(context, server.url);
        const l = await layout(page);
        assert.ok(l.barShown, 'the bar is not shown');
        assert.deepEqual(l.keys.map((k) => k.key).sort(), BAR_KEYS.map(([k]) => k).sort());
        for (const k of l.keys) {
          assert.ok(k.left >= 0 && k.right <= l.viewport.width + 0.5 && k.bottom <= l.viewport.height + 0.5,
            `key ${k.key} is outside the window: ${JSON.stringify(k)}`);
          assert.ok(k.width >= 28 && k.height >= 36, `key ${k.key} is too small to touch: ${k.width}x${k.height}`);
        }
        const rows = new Set(l.keys.map((k) => Math.round(k.top)));
        assert.ok(rows.size >= 2 && rows.size <= 3, `${rows.size} rows`);
        const s = l.screen;
        assert.ok(Math.abs(s.width / s.height - 4 / 3) < 0.01, `screen ${s.width}x${s.height}`);
        assert.ok(s.bottom <= l.bar.top + 0.5, 'the screen runs under the bar');
        assert.ok(s.left >= -0.5 && s.right <= l.viewport.width + 0.5, 'the screen is wider than the window');
        // As large as the room allows: it fills the room's width or its height.
        const fills = Math.abs(s.width - l.stage.width) < 1.5 || Math.abs(s.height - l.stage.height) < 1.5;
        assert.ok(fills, `screen ${s.width}x${s.height} in a room of ${l.stage.width}x${l.stage.height}`);
        assert.ok(l.stage.bottom <= l.bar.top + 0.5);
      } finally {
        await context.close();
      }
    });

    it(`on ${name}: the bar's keys drive the whole lab with the replay runner's pixels`, async () => {
      const context = await browser.newContext(device);
      try {
        const page = await openPage(context, server.url);
        await roadAndReload(page, outDir, `touch-${device.viewport.width}`, tapScriptKey);
      } finally {
        await context.close();
      }
    });
  }

  it('gives the program the codes of the keyboard\'s keys, one per tap, and never takes the focus', async () => {
    const codesOf = async (device, pressKey) => {
      const context = await browser.newContext(device);
      try {
        const page = await openPage(context, server.url);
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
    const context = await browser.newContext(PHONE);
    try {
      const page = await openPage(context, server.url);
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
    const context = await browser.newContext(TABLET);
    try {
      const page = await openPage(context, server.url);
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
      const context = await browser.newContext({ viewport });
      try {
        const page = await openPage(context, server.url);
        assert.equal((await layout(page)).barShown, false, `at ${viewport.width}x${viewport.height}`);
        assert.equal(await page.locator('#keys').isVisible(), false);
      } finally {
        await context.close();
      }
    }
  });
});
