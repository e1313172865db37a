// A page that cannot start the program: whatever the cause, one plain message in Russian
// inside the window, saying what to do, and the details in the console only.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { config, useBrowser } from './support.mjs';

let diskCopy;

const env = useBrowser();

before(async () => {
  // The served files copied to a disk and opened by double-click, as a teacher might.
  diskCopy = fs.mkdtempSync(path.join(env.outDir, 'disk-copy-'));
  for (const name of ['index.html', 'incline-lab.js', 'incline-lab.wasm', 'incline-lab.html']) {
    fs.copyFileSync(path.join(config.site(), name), path.join(diskCopy, name));
  }
});

const noWebAssembly = () => {
  delete globalThis.WebAssembly;
};

// What breaks, where the page is, what the message must advise, and what the console must tell.
const CASES = [
  {
    name: 'the .wasm is missing',
    route: ['**/incline-lab.wasm', { status: 404, body: '' }],
    advice: [/современном браузере/, /incline-lab\.html/],
    console: /incline-lab\.wasm: HTTP status 404/,
  },
  {
    name: 'the .wasm is broken',
    route: ['**/incline-lab.wasm', { status: 200, contentType: 'application/wasm', body: 'not WebAssembly at all' }],
    advice: [/современном браузере/, /incline-lab\.html/],
    console: /CompileError|magic/i,
  },
  {
    name: 'the browser has no WebAssembly',
    init: noWebAssembly,
    advice: [/современном браузере/, /incline-lab\.html/],
    console: /WebAssembly/,
  },
  {
    name: 'incline-lab.js is missing',
    route: ['**/incline-lab.js', { status: 404, body: '' }],
    advice: [/современном браузере/, /incline-lab\.html/],
    console: /incline-lab\.js/,
  },
  {
    name: 'the served page is opened from the disk',
    file: 'index.html',
    advice: [/веб-сервер/, /incline-lab\.html/],
    console: /incline-lab\.wasm/,
  },
  {
    name: 'the one-file page finds no WebAssembly in the browser',
    file: 'incline-lab.html',
    init: noWebAssembly,
    advice: [/современном браузере/],
    console: /WebAssembly/,
  },
];

describe('a page that cannot start the program', () => {
  for (const c of CASES) {
    it(`says so in Russian, once, inside the window, when ${c.name}`, async () => {
      const context = await env.browser.newContext({ viewport: { width: 1024, height: 768 } });
      try {
        if (c.route) await context.route(c.route[0], (route) => route.fulfill(c.route[1]));
        if (c.init) await context.addInitScript(c.init);
        const page = await context.newPage();
        const consoleText = [];
        page.on('console', (m) => consoleText.push(m.text()));
        page.on('pageerror', (e) => consoleText.push(e.message));
        const url = c.file ? pathToFileURL(path.join(diskCopy, c.file)).href : env.server.url;
        await page.goto(url);
        await page.waitForFunction(() => globalThis.inclineLab?.failed === true, null, { timeout: 10000 })
          .catch((e) => { throw new Error(`${e.message}; console: ${consoleText.join(' / ')}`); });
        await page.waitForTimeout(300);  // whatever else the loader still has to say

        const failure = page.locator('#failure');
        assert.ok(await failure.isVisible(), 'no message in the window');
        const text = await failure.textContent();
        for (const advice of c.advice) assert.match(text, advice);
        // Plain Russian: apart from browser and file names, no Latin words.
        const latin = text.replace(/Chrome|Firefox|Edge|Safari|incline-lab\.html/g, '').match(/[A-Za-z]{2,}/g);
        assert.equal(latin, null, `English in the message: ${text}`);
        // The only text the page shows besides its help: nothing of the loader's.
        assert.equal((await page.textContent('#notice')).trim(), '', 'a second message under the screen');
        const shown = await page.evaluate(() => document.body.innerText);
        assert.doesNotMatch(shown, /Загрузка|abort|wasm|RuntimeError|failed/i, shown);
        const box = await failure.boundingBox();
        assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 1024 && box.y + box.height <= 768,
          'the message is outside the window');
        assert.match(consoleText.join('\n'), c.console, `the console lacks the details: ${consoleText.join(' / ')}`);
      } finally {
        await context.close();
      }
    });
  }
});
