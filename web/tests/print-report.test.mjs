// The lab report in the browser: the page's print form is the report the program wrote from its
// results (the numbers of the results screen, the table, the graph), printed to PDF here with
// the print media; before the results it says there is nothing to report yet. Ctrl+P is left to
// the browser (its print dialog), and the link downloads the CSV of the measurements.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, it } from 'node:test';

import {
  lab,
  openPage,
  parseScript,
  pressScriptKey,
  replay,
  ROAD,
  settle,
  useBrowser,
} from './support.mjs';

const env = useBrowser();

// The page printed (print media, on A4 or Letter) as the text pdftotext reads, its blanks run
// together, and the number of pages.
async function printed(page, name, format = 'A4') {
  const file = path.join(env.outDir, `${name}.pdf`);
  await page.emulateMedia({ media: 'print' });
  await page.pdf({ path: file, format, preferCSSPageSize: true });
  await page.emulateMedia({ media: 'screen' });
  const text = execFileSync('pdftotext', ['-layout', file, '-']).toString().replace(/\s+/g, ' ');
  const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [file]).toString())[1]);
  return { text, pages, file };
}

// The measurement table with these rows (t, L as typed), the errors typed into the error
// table after its message, then the results.
function toResults(rows) {
  let script = 'Down\nDown\nEnter\n';
  rows.forEach(([t, l], i) => {
    if (i > 0) script += 'Ins\nDown\nLeft\n';
    script += `type ${t}\nRight\ntype ${l}\n`;
  });
  return `${script}End\nSpace\ntype .001\nRight\ntype .0005\nDown\nLeft\ntype .01\nRight\n` +
    'type .2\nEnd\n';
}

// "= .2 ±.04" on the results screen as the report writes it: "0,200 ± 0,040".
function reportNumber(shown) {
  return Number(shown).toFixed(3).replace('.', ',');
}

describe('the lab report in the browser', () => {
  it('prints the report of the results, leaves Ctrl+P to the browser and downloads the CSV', async () => {
    const context = await env.browser.newContext({ acceptDownloads: true });
    try {
      const page = await openPage(context, env.server.url);
      const empty = await printed(page, 'print-before-results');
      assert.match(empty.text, /Отчёт появится, когда программа рассчитает результаты/);
      assert.equal(empty.pages, 1);
      assert.equal(await page.locator('#report-links').isVisible(), false);

      // The whole lab, as the road test types it.
      let keys = 0;
      for (const segment of parseScript(fs.readFileSync(ROAD, 'utf8'))) {
        for (const key of segment.keys) {
          if (typeof key === 'object') continue;
          await pressScriptKey(page, key);
          keys++;
        }
      }
      await settle(page, keys);
      const replayed = replay(ROAD, null, env.outDir);
      const screenText = fs.readFileSync(path.join(replayed.snaps, 'results.txt'), 'utf8');
      const [, mean, error] = /= *([0-9]*\.[0-9]+) *± *([0-9]*\.[0-9]+)/.exec(screenText);

      // The print form is the report, on one page, with the results screen's numbers as the
      // program's own result.
      const report = await printed(page, 'print-results');
      assert.equal(report.pages, 1);
      const result = `a = ${reportNumber(mean)} ± ${reportNumber(error)} м/с²`;
      for (const expected of [result, '0,256', '0,200', '0,0005 м', '0,2 с', 't²/2, с²', 'L, м',
        'Случайная погрешность среднего', 'Определение ускорения шарика']) {
        assert.ok(report.text.includes(expected), `"${expected}" not printed:\n${report.text}`);
      }
      assert.ok(!report.text.includes('Отчёт появится'), report.text);
      assert.ok(!report.text.includes('Программа управляется'), "the page's help was printed");

      // With the key bar of a touch screen shown (its report button calls window.print()) the
      // page still prints as the one page of the report.
      await page.setViewportSize({ width: 844, height: 390 });
      await page.evaluate(() => document.body.classList.add('touch'));
      const touch = await printed(page, 'print-results-touch');
      assert.equal(touch.pages, 1);
      assert.ok(touch.text.includes(result), touch.text);
      await page.evaluate(() => document.body.classList.remove('touch'));
      assert.equal(await page.locator('#report svg circle').count(), 2);
      assert.equal(await page.locator('#screen').isVisible(), true);  // on the screen, the screen

      // Ctrl+P goes to the browser: the program does not read it and the page does not stop it.
      const before = (await lab(page)).keysRead;
      const prevented = await page.evaluate(() => {
        const event = new KeyboardEvent('keydown', { key: 'p', code: 'KeyP', ctrlKey: true,
          bubbles: true, cancelable: true });
        document.dispatchEvent(event);
        return event.defaultPrevented;
      });
      assert.equal(prevented, false);
      await page.waitForTimeout(200);
      assert.equal((await lab(page)).keysRead, before, 'Ctrl+P reached the program');

      // The CSV of the measurements, for a spreadsheet.
      assert.equal(await page.locator('#report-links').isVisible(), true);
      const [download] = await Promise.all([page.waitForEvent('download'),
        page.locator('#report-csv').click()]);
      assert.match(download.suggestedFilename(), /^incline-lab-report-\d{4}-\d\d-\d\d-\d{6}\.csv$/);
      const csv = fs.readFileSync(await download.path());
      assert.deepEqual([...csv.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
      assert.equal(csv.subarray(3).toString('utf8'),
        '№;t, с;L, м;a, м/с²\r\n1;2,5;0,8;0,256\r\n2;3;0,9;0,200\r\n');
      assert.deepEqual(page.problems, [], page.problems.join('\n'));
    } finally {
      await context.close();
    }
  });
});

// One sheet for one to six experiments, on A4 and on Letter, in a window of a school's laptop;
// the printed page holds the PDF's sections: the table as typed, the combined result, the fit.
describe('the printed report', () => {
  const times = ['2.48', '2.52', '2.55', '2.45', '2.60', '2.50'];
  for (const n of [1, 4, 6]) {
    it(`prints ${n} experiment${n > 1 ? 's' : ''} on one page, A4 and Letter`, async () => {
      const context = await env.browser.newContext({ viewport: { width: 1366, height: 768 } });
      try {
        const page = await openPage(context, env.server.url);
        const rows = times.slice(0, n).map((t) => [t, '.80']);
        let keys = 0;
        for (const segment of parseScript(toResults(rows))) {
          for (const key of segment.keys) {
            await pressScriptKey(page, key);
            keys++;
          }
        }
        await settle(page, keys);
        for (const format of ['A4', 'Letter']) {
          const sheet = await printed(page, `print-${n}-${format}`, format);
          assert.equal(sheet.pages, 1, `${n} rows on ${format}: ${sheet.pages} pages`);
          for (const expected of ['1. Результаты измерений', `${times[n - 1].replace('.', ',')} 0,80`,
            '3. Результат', 'Результат программы', '5. График', 'Оценка:', 'Подпись учителя:',
            n > 1 ? 'по методу наименьших квадратов: a = (' : 'Прямая через начало координат и точку']) {
            assert.ok(sheet.text.includes(expected), `${n} rows on ${format}: "${expected}" not printed:\n${sheet.text}`);
          }
          if (n === 6) {
            // The instruments' 0,0427 and the spread's 0,0111 together: 0,0441, one figure.
            assert.ok(sheet.text.includes('a = (0,25 ± 0,04) м/с²'), sheet.text);
          }
        }
        assert.deepEqual(page.problems, [], page.problems.join('\n'));
      } finally {
        await context.close();
      }
    });
  }
});
