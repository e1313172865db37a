// The class copy of the one-file page: the teacher sets the instrument errors, presses End, and
// the page's class-copy control downloads the one-file page with those values inside as its
// class file. A pupil opening the copy in a fresh browser profile sees them in the error table
// without the first-run message, and End keeps the pupil's own values in the pupil's storage,
// which from then on come first.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  compareWithSnapshot,
  config,
  openPage,
  parseScript,
  pressScriptKey,
  replay,
  scriptFile,
  serve,
  settle,
  STORAGE_KEY,
  tapScriptKey,
  useBrowser,
} from './support.mjs';

const env = useBrowser({ site: false });

// One measurement, then the error table.
const TO_ERRORS = 'Down\nDown\nEnter\ntype 2.5\nRight\ntype .8\nEnd\n';
// The teacher's values typed over the first-run message, and End.
const TEACHER = `${TO_ERRORS}Space\ntype .002\nRight\ntype .003\nDown\nLeft\ntype .04\nRight\ntype .5\nEnd\n`;
// The pupil's own change: the stopwatch's reading error cleared and typed anew, and End.
const PUPIL_CHANGE = 'Down\nRight\nSpace\ntype .7\nEnd\n';
// Playwright's hasTouch gives the page a touch screen, so that the key bar shows.
const TOUCH = { acceptDownloads: true, hasTouch: true, viewport: { width: 1024, height: 768 } };

// Presses a script's keys on the keyboard, or taps them on the key bar (which a keyboard's key
// puts away), and waits until the program has read them all.
async function typeScript(page, text, tap = false) {
  const before = await page.evaluate(() => globalThis.inclineLab.keysRead);
  let keys = 0;
  for (const segment of parseScript(text)) {
    for (const key of segment.keys) {
      await (tap ? tapScriptKey(page, key) : pressScriptKey(page, key));
      keys++;
    }
  }
  await settle(page, before + keys);
}

const BAR_BUTTON = '#keys button[data-action="class-copy"]';
const HELP_LINK = '#help-links a[data-action="class-copy"]';

// Clicks a class-copy control and saves what it downloads as `name` in a folder of its own (as
// a teacher puts it on a USB stick); returns the file's path.
async function classCopy(page, control, name) {
  const [download] = await Promise.all([page.waitForEvent('download'),
    page.locator(control).click()]);
  assert.equal(download.suggestedFilename(), 'incline-lab-class.html');
  const file = path.join(fs.mkdtempSync(path.join(env.outDir, 'class-copy-')), name);
  await download.saveAs(file);
  return file;
}

describe('the class copy of the one-file page', () => {
  it('carries the values End kept; a pupil starts from them without a message and keeps their own', async () => {
    const folder = fs.mkdtempSync(path.join(env.outDir, 'teacher-'));
    const original = path.join(folder, 'incline-lab.html');
    fs.copyFileSync(path.join(config.site(), 'incline-lab.html'), original);

    // The teacher: nothing to copy before End, then the values typed in.
    const teacherContext = await env.browser.newContext(TOUCH);
    let copy;
    try {
      const page = await openPage(teacherContext, pathToFileURL(original).href);
      const button = page.locator(BAR_BUTTON);
      assert.equal(await button.isVisible(), true, 'no class-copy button in the key bar');
      assert.equal(await button.textContent(), 'Для класса');
      let downloads = 0;
      page.on('download', () => downloads++);
      await button.click();
      assert.match(await page.textContent('#notice'), /Сначала задайте погрешности приборов/);
      assert.equal(downloads, 0, 'a class copy without values');

      // Typed on the keyboard, which puts the bar away: the control under the picture.
      await typeScript(page, TEACHER);
      assert.equal(await page.textContent(HELP_LINK), 'Копия страницы для класса');
      copy = await classCopy(page, HELP_LINK, 'incline-lab.html');
      assert.deepEqual(page.problems, []);
    } finally {
      await teacherContext.close();
    }
    const html = fs.readFileSync(copy, 'utf8');
    assert.equal(html.match(/<script id="class-file">/g)?.length, 1, 'one class file in the copy');

    // What the replay runner shows with the teacher's values as the class file.
    const teachers = replay(scriptFile(env.outDir, TEACHER), null, env.outDir).settings;
    const classFile = path.join(fs.mkdtempSync(path.join(env.outDir, 'class-file-')), 'ZAVELIN.DAT');
    fs.writeFileSync(classFile, teachers);
    const expected = replay(scriptFile(env.outDir, `${TO_ERRORS}snap errors\n`), null, env.outDir,
      ['--class-file', classFile]);
    assert.match(fs.readFileSync(path.join(expected.snaps, 'errors.txt'), 'utf8'), /\.002/);

    // The pupil, in a fresh profile, opening the copy from the disk on a touch screen.
    const pupilContext = await env.browser.newContext(TOUCH);
    try {
      const page = await openPage(pupilContext, pathToFileURL(copy).href);
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY), null);
      await typeScript(page, TO_ERRORS, true);
      assert.equal(await compareWithSnapshot(page, path.join(expected.snaps, 'errors.png'),
        'class-copy-pupil-errors', env.outDir), '');
      await typeScript(page, PUPIL_CHANGE, true);
      const own = await page.evaluate((key) => localStorage.getItem(key), STORAGE_KEY);
      assert.match(own ?? '', /^[^\r\n]*\r\n \.002 \r\n \.003 \r\n \.04 \r\n \.7 \r\n$/);

      // Opened again, the page shows the pupil's own values, not the class's.
      await page.reload();
      await settle(page, 0);
      await typeScript(page, TO_ERRORS, true);
      // The pupil's file as the program writes it: its own header, the four values.
      const header = teachers.subarray(0, teachers.indexOf('\r\n') + 2);
      const ownExpected = replay(scriptFile(env.outDir, `${TO_ERRORS}snap errors\n`),
        Buffer.concat([header, Buffer.from(' .002 \r\n .003 \r\n .04 \r\n .7 \r\n')]), env.outDir);
      const text = fs.readFileSync(path.join(ownExpected.snaps, 'errors.txt'), 'utf8');
      assert.match(text, /\.7/);
      assert.equal(await compareWithSnapshot(page, path.join(ownExpected.snaps, 'errors.png'),
        'class-copy-pupil-own', env.outDir), '');

      // A copy of the copy holds the pupil's values, once.
      const again = fs.readFileSync(await classCopy(page, BAR_BUTTON, 'again.html'), 'utf8');
      assert.equal(again.match(/<script id="class-file">/g)?.length, 1);
      assert.match(again, /\\r\\n \.7 \\r\\n/);
      assert.deepEqual(page.problems, []);
    } finally {
      await pupilContext.close();
    }
  });

  it('made from the served page is the one-file page, with the values inside', async () => {
    const server = await serve(config.site());
    const teacherContext = await env.browser.newContext({ acceptDownloads: true });
    let copy;
    try {
      const page = await openPage(teacherContext, server.url);
      await typeScript(page, TEACHER);
      copy = await classCopy(page, HELP_LINK, 'incline-lab.html');
      assert.deepEqual(page.problems, []);
    } finally {
      await teacherContext.close();
      server.close();
    }
    const html = fs.readFileSync(copy, 'utf8');
    assert.equal(html.match(/<script id="class-file">/g)?.length, 1);
    assert.equal(html.includes('service-worker'), false, 'the served page, not the one-file page');

    const teachers = replay(scriptFile(env.outDir, TEACHER), null, env.outDir).settings;
    const classFile = path.join(fs.mkdtempSync(path.join(env.outDir, 'class-file-')), 'ZAVELIN.DAT');
    fs.writeFileSync(classFile, teachers);
    const expected = replay(scriptFile(env.outDir, `${TO_ERRORS}snap errors\n`), null, env.outDir,
      ['--class-file', classFile]);
    const pupilContext = await env.browser.newContext();
    try {
      const requests = [];
      pupilContext.on('request', (request) => requests.push(request.url()));
      const page = await openPage(pupilContext, pathToFileURL(copy).href);
      await typeScript(page, TO_ERRORS);
      assert.equal(await compareWithSnapshot(page, path.join(expected.snaps, 'errors.png'),
        'class-copy-served-pupil-errors', env.outDir), '');
      assert.deepEqual(requests.filter((url) => !url.startsWith('file:') && !url.startsWith('data:')),
        [], 'the copy fetched other files');
    } finally {
      await pupilContext.close();
    }
  });
});
