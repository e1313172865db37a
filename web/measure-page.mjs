// Measures the one-file page opened from the disk in headless Chromium, as a teacher's copy
// runs: how soon after the navigation the program draws its first picture (five loads, each
// in a fresh browser context, and their median; beside it a bare page from the same disk that
// draws a canvas at once, the floor), and, side by side in one run, the CPU and
// the timers of an idle page that only shows a canvas, of the program waiting in its menu and
// of the program waiting in the measurement table. Prints the figures; fails only when the
// page does not start.
//   node web/measure-page.mjs SITE_DIR [SECONDS_OF_WAITING]   (default 10)
// INCLINE_CHROMIUM names the browser (default: chromium on the PATH).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const site = process.argv[2];
const seconds = Number(process.argv[3] || 10);
if (!site || !(seconds > 0)) {
  console.error('usage: node web/measure-page.mjs SITE_DIR [SECONDS_OF_WAITING]');
  process.exit(2);
}
const LOADS = 5;

// The page's first draw call (a canvas 2D context's putImageData or drawImage), and every
// timer and animation frame it asks for, counted from the start: performance.now() of the
// page is the time since its navigation began.
function watchPage() {
  const start = { firstDraw: -1, timers: 0, frames: 0 };
  globalThis.pageWatch = start;
  const proto = CanvasRenderingContext2D.prototype;
  for (const name of ['putImageData', 'drawImage']) {
    const original = proto[name];
    proto[name] = function (...args) {
      if (start.firstDraw < 0) start.firstDraw = performance.now();
      return original.apply(this, args);
    };
  }
  for (const name of ['setTimeout', 'setInterval']) {
    const original = globalThis[name];
    globalThis[name] = function (...args) {
      start.timers++;
      return original.apply(this, args);
    };
  }
  const frame = globalThis.requestAnimationFrame;
  globalThis.requestAnimationFrame = function (...args) {
    start.frames++;
    return frame.apply(this, args);
  };
}

function chromiumPath() {
  const name = process.env.INCLINE_CHROMIUM || 'chromium';
  return name.includes('/') ? name : execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
}

const waiting = () => globalThis.inclineLab?.waiting === true;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstDraw(browser, url) {
  const context = await browser.newContext({ locale: 'ru-RU' });
  try {
    await context.addInitScript(watchPage);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(waiting, null, { polling: 10, timeout: 20000 });
    return await page.evaluate(() => globalThis.pageWatch.firstDraw);
  } finally {
    await context.close();
  }
}

// CPU (the renderer's task time over the wall time, from the DevTools protocol) and the timers
// and animation frames asked for while `page` is left alone.
async function atRest(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const read = async () => Object.fromEntries(
    (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const count = () => page.evaluate(() => ({ ...globalThis.pageWatch }));
  const c0 = await count();
  const m0 = await read();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const m1 = await read();
  const c1 = await count();
  return {
    cpu: (100 * (m1.TaskDuration - m0.TaskDuration)) / (m1.Timestamp - m0.Timestamp),
    timers: c1.timers - c0.timers,
    frames: c1.frames - c0.frames,
  };
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'measure-page-'));
fs.copyFileSync(path.join(site, 'incline-lab.html'), path.join(folder, 'incline-lab.html'));
const url = pathToFileURL(path.join(folder, 'incline-lab.html')).href;
fs.writeFileSync(path.join(folder, 'bare.html'), '<!DOCTYPE html><canvas id="c" width="640" ' +
  'height="350"></canvas><script>document.getElementById("c").getContext("2d").putImageData(' +
  'new ImageData(640, 350), 0, 0); globalThis.inclineLab = { waiting: true };</script>');
const bareUrl = pathToFileURL(path.join(folder, 'bare.html')).href;
const browser = await chromium.launch({ executablePath: chromiumPath(), args: ['--no-sandbox'] });
try {
  // The two pages loaded by turns, so that both see the same load of the machine.
  const draws = { [url]: [], [bareUrl]: [] };
  for (let i = 0; i < LOADS; i++) {
    for (const u of [url, bareUrl]) draws[u].push(await firstDraw(browser, u));
  }
  for (const [u, name] of [[url, 'the program'], [bareUrl, 'a bare page drawing a canvas']]) {
    const t = draws[u];
    if (t.some((d) => !(d >= 0))) throw new Error(`${name} drew nothing: ${t}`);
    console.log(`first draw call after the navigation, ${name}, ${LOADS} loads: ` +
      `${t.map((d) => d.toFixed(1)).join(', ')} ms; median ${median(t).toFixed(1)} ms`);
  }

  // The three pages open side by side, measured one after another in the same browser.
  const context = await browser.newContext({ locale: 'ru-RU' });
  await context.addInitScript(watchPage);
  const idle = await context.newPage();
  await idle.setContent('<canvas width="640" height="350"></canvas><p>idle</p>');
  const program = await context.newPage();
  await program.goto(url);
  await program.waitForFunction(waiting, null, { polling: 10, timeout: 20000 });
  const rows = [['an idle page', await atRest(idle)]];
  await program.bringToFront();
  rows.push(['the menu waiting', await atRest(program)]);
  const keys = (await program.evaluate(() => globalThis.inclineLab.keysRead)) + 3;
  for (const key of ['ArrowDown', 'ArrowDown', 'Enter']) await program.keyboard.press(key);
  await program.waitForFunction((n) => globalThis.inclineLab.waiting && globalThis.inclineLab.keysRead >= n,
    keys, { polling: 10, timeout: 20000 });
  // What the keys set going (the table's drawing, the collection of its garbage) is over.
  await new Promise((resolve) => setTimeout(resolve, 2000));
  rows.push(['the table waiting', await atRest(program)]);
  for (const [name, r] of rows) {
    console.log(`${name}, ${seconds} s: ${r.cpu.toFixed(3)} % of a core, ` +
      `${r.timers} timers and ${r.frames} animation frames asked for`);
  }
  await context.close();
} finally {
  await browser.close();
  fs.rmSync(folder, { recursive: true, force: true });
}
