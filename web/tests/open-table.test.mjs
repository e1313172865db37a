// A lab continued from its report in the browser: a report's CSV chosen in the page's file input
// (or dropped on the page) opens as the measurement table; a file that is no report's table is
// named in the browser's message window before an empty table; leaving the page with typed rows
// that no report holds raises beforeunload, and printing the report covers them.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import { lab, openPage, settle, useBrowser } from './support.mjs';

const env = useBrowser();

// The report's CSV as the program writes it, in Russian, with the digits as typed.
const REPORT_CSV = '\uFEFF№;t, с;L, м;a, м/с²\r\n1;2,48;0,8;0,26\r\n2;2,10;0,80;0,363\r\n3;3;0,95;0,211\r\n';

async function copiedTable(page) {
  const copies = await page.evaluate(() => globalThis.inclineLab.copies ?? 0);
  await page.keyboard.press('Control+c');
  await page.waitForFunction((n) => (globalThis.inclineLab.copies ?? 0) > n, copies, { timeout: 5000 });
  return page.evaluate(() => navigator.clipboard.readText());
}

async function toTable(page) {
  const read = (await lab(page)).keysRead;
  for (const key of ['ArrowDown', 'ArrowDown', 'Enter']) await page.keyboard.press(key);
  await settle(page, read + 3);
}

// Chooses `file` through the page's own button and waits for the program's new start.
async function chooseThroughTheButton(page, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open-table')]);
  await Promise.all([page.waitForEvent('load'), chooser.setFiles(file)]);
  await settle(page, 0);
}

describe('a report\'s table in the browser', () => {
  it('opens a chosen report\'s CSV as the table, and Ctrl+O reaches the same file input', async () => {
    const context = await env.browser.newContext();
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
      const page = await openPage(context, env.server.url);
      assert.equal(await page.textContent('#open-table'), 'Открыть таблицу из отчёта (CSV)');
      const file = path.join(env.outDir, 'report.csv');
      fs.writeFileSync(file, REPORT_CSV);
      await chooseThroughTheButton(page, file);
      await toTable(page);
      const table = await copiedTable(page);
      for (const cell of ['│2.48   │.8', '│2.10   │.80', '│3      │.95']) {
        assert.ok(table.includes(cell), `${cell} missing from\n${table}`);
      }
      // Nothing typed since: leaving asks nothing.
      assert.equal(await page.evaluate(() => globalThis.inclineLab.leaveAsked ?? 0), 0);
      // The keyboard's way to the chooser: Ctrl+O, which the program never sees.
      const read = (await lab(page)).keysRead;
      const [chooser] = await Promise.all([page.waitForEvent('filechooser', { timeout: 5000 }),
        page.keyboard.press('Control+o')]);
      assert.ok(chooser);
      assert.equal((await lab(page)).keysRead, read, 'Ctrl+O reached the program');
      assert.deepEqual(page.problems, [], page.problems.join('\n'));
    } finally {
      await context.close();
    }
  });

  it('opens a report\'s CSV dropped on the page', async () => {
    const context = await env.browser.newContext();
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
      const page = await openPage(context, env.server.url);
      await Promise.all([page.waitForEvent('load'), page.evaluate((csv) => {
        const data = new DataTransfer();
        data.items.add(new File([csv], 'dropped.csv', { type: 'text/csv' }));
        document.getElementById('screen').dispatchEvent(
          new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
      }, REPORT_CSV)]);
      await settle(page, 0);
      await toTable(page);
      const table = await copiedTable(page);
      assert.ok(table.includes('│2.10   │.80'), table);
    } finally {
      await context.close();
    }
  });

  it('names a file that is no report\'s table in a message window, then starts with an empty table', async () => {
    const context = await env.browser.newContext({ locale: 'en-GB' });
    try {
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
      const page = await openPage(context, env.server.url);
      const file = path.join(env.outDir, 'seven.csv');
      let rows = 'No.;t, s;L, m;a, m/s²\r\n';
      for (let r = 1; r <= 7; r++) rows += `${r};2.5;.8;.256\r\n`;
      fs.writeFileSync(file, rows);
      const messages = [];
      page.on('dialog', (dialog) => {
        messages.push(dialog.message());
        dialog.accept();
      });
      await chooseThroughTheButton(page, file);
      assert.equal(messages.length, 1, messages.join('\n'));
      assert.match(messages[0], /seven\.csv/);
      assert.match(messages[0], /the table has more than six rows/);
      await toTable(page);
      const table = await copiedTable(page);
      assert.match(table, /^ +1 +│ +│ *$/m, table);
    } finally {
      await context.close();
    }
  });

  it('asks before leaving with a typed row, and not once the report is printed or nothing is typed', async () => {
    const context = await env.browser.newContext();
    try {
      const page = await openPage(context, env.server.url);
      const asked = () => page.evaluate(() => globalThis.inclineLab.leaveAsked ?? 0);
      const dialogs = [];
      page.on('dialog', (dialog) => {
        dialogs.push(dialog.type());
        dialog.dismiss();  // stay on the page
      });
      // Nothing typed: the page is left without a question.
      await page.evaluate(() => dispatchEvent(new Event('beforeunload', { cancelable: true })));
      assert.equal(await asked(), 0);
      await toTable(page);
      let read = (await lab(page)).keysRead;
      for (const key of ['2', '.', '5', 'ArrowRight', '.', '8']) await page.keyboard.press(key);
      await settle(page, read + 6);
      // A real leave: the browser's own question, dismissed, keeps the page and the program.
      await page.close({ runBeforeUnload: true });
      await page.waitForFunction(() => (globalThis.inclineLab.leaveAsked ?? 0) === 1, null,
        { timeout: 5000 });
      assert.deepEqual(dialogs, ['beforeunload']);
      assert.equal(page.isClosed(), false);
      assert.equal((await lab(page)).state, 'running');
      await page.evaluate(() => dispatchEvent(new Event('beforeunload', { cancelable: true })));
      assert.equal(await asked(), 2);
      // On to the results (the error table's empty cells get values), and the report printed.
      read = (await lab(page)).keysRead;
      const keys = ['End', '.', '0', '0', '1', 'Tab', '.', '0', '0', '0', '5', 'Tab',
        '.', '0', '1', 'Tab', '.', '2', 'End'];
      for (const key of ['End']) await page.keyboard.press(key);
      await settle(page, read + 1);
      // The first visit to the error table without a settings file: its message takes a key.
      read = (await lab(page)).keysRead;
      await page.keyboard.press('Escape');
      await settle(page, read + 1);
      read = (await lab(page)).keysRead;
      for (const key of keys.slice(1)) await page.keyboard.press(key);
      await settle(page, read + keys.length - 1);
      await page.waitForSelector('#report-links:not([hidden])', { timeout: 5000 });
      await page.evaluate(() => dispatchEvent(new Event('afterprint')));
      await page.evaluate(() => dispatchEvent(new Event('beforeunload', { cancelable: true })));
      assert.equal(await asked(), 2, 'asked again after the report was printed');
    } finally {
      await context.close();
    }
  });
});
