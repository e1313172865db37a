// The served page as an installed web app: its manifest and icons satisfy Chromium, and after
// one visit its service worker runs the whole lab with the server gone.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, it } from 'node:test';

import {
  config,
  lab,
  openPage,
  readPng,
  replay,
  ROAD,
  scriptFile,
  serve,
  settle,
  typeAndCompare,
  useBrowser,
} from './support.mjs';

// The desktop icon's frame: the raised picture of the menu's third item (packaging/icon_main.cpp).
const CROP = { left: 47, top: 176, width: 70, height: 51 };

const env = useBrowser({ site: false });

describe('the installable page', () => {
  it('has a manifest with the program\'s icons that Chromium accepts for installing', async () => {
    const server = await serve(config.site());
    const context = await env.browser.newContext();
    try {
      const page = await openPage(context, server.url);
      const cdp = await context.newCDPSession(page);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, [], JSON.stringify(manifest.errors));
      const parsed = JSON.parse(manifest.data);
      assert.equal(parsed.display, 'standalone');
      // Chromium wants icons of 192 and 512 pixels; they are the menu's own picture.
      const menu = replay(scriptFile(env.outDir, 'snap menu\n'), null, env.outDir);
      const menuPng = readPng(path.join(menu.snaps, 'menu.png'));
      for (const size of [192, 512]) {
        const icon = parsed.icons.find((i) => i.sizes === `${size}x${size}`);
        assert.ok(icon, `no ${size} px icon`);
        const png = readPng(path.join(config.site(), icon.src));
        assert.equal(png.width, size);
        assert.equal(png.height, size);
        // Every icon pixel is the menu picture's colour under its centre, as the desktop icon's.
        const at = (img, x, y) => img.rgba.readUInt32BE((y * img.width + x) * 4);
        let differing = 0;
        for (let y = 0; y < size; y++) {
          for (let x = 0; x < size; x++) {
            const sx = CROP.left + Math.floor(((2 * x + 1) * CROP.width) / (2 * size));
            const sy = CROP.top + Math.floor(((2 * y + 1) * CROP.height) / (2 * size));
            if (at(png, x, y) !== at(menuPng, sx, sy)) differing++;
          }
        }
        assert.equal(differing, 0, `${differing} pixels of the ${size} px icon differ from the menu picture`);
      }
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      // A test browser's profile is always "incognito"; nothing else may stand in the way.
      const blocking = installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
      assert.deepEqual(blocking, [], JSON.stringify(installabilityErrors));
    } finally {
      await context.close();
      server.close();
    }
  });

  it('runs the whole lab with the server gone after one visit', async () => {
    const server = await serve(config.site());
    const context = await env.browser.newContext();
    try {
      const page = await openPage(context, server.url);
      // The worker has stored the files once it is active.
      const state = await page.evaluate(async () => (await navigator.serviceWorker.ready).active.state);
      assert.ok(['activating', 'activated'].includes(state), state);
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        if (registration.active.state !== 'activated') {
          await new Promise((resolve) => registration.active.addEventListener('statechange', resolve));
        }
      });
      server.close();
      // The server is really gone.
      const gone = await context.request.get(server.url).then(() => false, () => true);
      assert.ok(gone, 'the server still answers');

      const response = await page.reload();
      assert.ok(response.fromServiceWorker(), 'the page did not come from the service worker');
      page.problems.length = 0;
      await settle(page, 0);
      const replayed = replay(ROAD, null, env.outDir);
      const problems = await typeAndCompare(page, ROAD, replayed, env.outDir, 'offline');
      assert.deepEqual(problems, [], problems.join('\n'));
      assert.deepEqual(page.problems, [], page.problems.join('\n'));
      assert.equal((await lab(page)).state, 'running');
    } finally {
      await context.close();
      server.close();
    }
  });
});
