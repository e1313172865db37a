// The one-file form incline-lab.html, alone in a folder and opened from the disk (file://) as
// a teacher's copy on a USB stick is: the whole lab with the replay runner's pixels, the
// settings kept across a reload where the browser keeps storage for file:// pages, and a
// notice where it does not.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { before, describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import { config, lab, openPage, roadAndReload, useBrowser } from './support.mjs';

let pageUrl;

const env = useBrowser({ site: false });

before(async () => {
  // Nothing beside it: the page must need no other file.
  const folder = fs.mkdtempSync(path.join(env.outDir, 'usb-stick-'));
  fs.copyFileSync(path.join(config.site(), 'incline-lab.html'), path.join(folder, 'incline-lab.html'));
  pageUrl = pathToFileURL(path.join(folder, 'incline-lab.html')).href;
});

// Whether this browser lets file:// pages keep localStorage.
async function fileStorageWorks(context) {
  const probe = await context.newPage();
  try {
    await probe.goto(pageUrl);
    return await probe.evaluate(() => {
      try {
        localStorage.setItem('incline-lab/.test-probe', '1');
        localStorage.removeItem('incline-lab/.test-probe');
        return true;
      } catch (e) {
        return false;
      }
    });
  } finally {
    await probe.close();
  }
}

describe('the one-file page opened from the disk', () => {
  it('runs the whole lab with the replay runner\'s pixels, fetches nothing, and keeps the settings across a reload', async () => {
    const context = await env.browser.newContext();
    try {
      const keeps = await fileStorageWorks(context);
      const requests = [];
      context.on('request', (request) => requests.push(request.url()));
      const page = await openPage(context, pageUrl);
      const state = await lab(page);
      if (keeps) {
        assert.equal(state.storage, 'local', 'the browser keeps file:// storage; the page did not use it');
        await roadAndReload(page, env.outDir, 'one-file');
      } else {
        assert.equal(state.storage, 'memory');
        assert.match(await page.textContent('#notice'), /не сохранятся/);
      }
      const elsewhere = requests.filter((url) => url !== pageUrl && !url.startsWith('data:'));
      assert.deepEqual(elsewhere, [], 'the one-file page fetched other files');
      // The served form's manifest and service worker have no place here.
      assert.equal(await page.locator('link[rel="manifest"]').count(), 0);
      assert.equal(await page.evaluate(() => document.documentElement.outerHTML.includes('service-worker')),
        false);
    } finally {
      await context.close();
    }
  });

  it('says once that the settings will not be kept where the browser gives it no storage', async () => {
    const context = await env.browser.newContext();
    try {
      await context.addInitScript(() => {
        Storage.prototype.setItem = () => {
          throw new DOMException('denied', 'SecurityError');
        };
      });
      const page = await openPage(context, pageUrl);
      assert.equal((await lab(page)).storage, 'memory');
      const notice = await page.textContent('#notice');
      assert.equal(notice.match(/не сохранятся/g)?.length, 1, notice);
      // The program runs all the same: the menu's Down and Enter open the measurement table.
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => globalThis.inclineLab.keysRead === 3 && globalThis.inclineLab.waiting);
      assert.equal((await lab(page)).state, 'running');
      assert.equal(await page.locator('#failure').isVisible(), false);
    } finally {
      await context.close();
    }
  });
});
