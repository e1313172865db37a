// The first draw call of two or more builds of the one-file page, loaded by turns from the disk
// in headless Chromium (each load in a fresh browser context), so that a loaded machine slows
// them alike: the median and the fastest of each, and the median time from the program's
// instance (WebAssembly.instantiate resolved) to that draw call, the program's own start, which
// the page's loading varies less. A measurement, not a test.
//   node web/compare-first-draw.mjs LOADS SITE_DIR SITE_DIR...
// INCLINE_CHROMIUM names the browser (default: chromium on the PATH).
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const loads = Number(process.argv[2]);
const sites = process.argv.slice(3);
if (!(loads > 0) || sites.length < 1) {
  console.error('usage: node web/compare-first-draw.mjs LOADS SITE_DIR SITE_DIR...');
  process.exit(2);
}

// performance.now() of the page's first putImageData or drawImage: the time since navigation;
// and of the first instance made.
function watch() {
  globalThis.firstDraw = -1;
  globalThis.instanceMade = -1;
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...args) {
    const made = instantiate.apply(this, args);
    made.then(() => {
      if (globalThis.instanceMade < 0) globalThis.instanceMade = performance.now();
    }, () => {});
    return made;
  };
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage']) {
    const original = proto[name];
    proto[name] = function (...args) {
      if (globalThis.firstDraw < 0) globalThis.firstDraw = performance.now();
      return original.apply(this, args);
    };
  }
}

const name = process.env.INCLINE_CHROMIUM || 'chromium';
const executablePath = name.includes('/') ? name
  : execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox'] });
const draws = sites.map(() => []);
const starts = sites.map(() => []);
for (let i = 0; i < loads; i++) {
  for (let s = 0; s < sites.length; s++) {
    const context = await browser.newContext({ locale: 'ru-RU' });
    const page = await context.newPage();
    await page.addInitScript(watch);
    await page.goto(pathToFileURL(path.resolve(sites[s], 'incline-lab.html')).href);
    await page.waitForFunction(() => globalThis.firstDraw >= 0);
    const [draw, made] = await page.evaluate(() => [globalThis.firstDraw, globalThis.instanceMade]);
    draws[s].push(draw);
    starts[s].push(draw - made);
    await context.close();
  }
}
await browser.close();
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
sites.forEach((site, s) => {
  console.log(`${site}: median ${median(draws[s]).toFixed(1)} ms, fastest ` +
              `${Math.min(...draws[s]).toFixed(1)} ms, of ${loads} loads; from the instance ` +
              `${median(starts[s]).toFixed(2)} ms`);
});
