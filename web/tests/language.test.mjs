// The page's language: the browser's first language, or ?lang= in the address; the menu then
// has the replay runner's pixels with the same --lang.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';

import { compareWithSnapshot, config, launch, openPage, replay, scriptFile, serve } from './support.mjs';

let server;
let browser;
let outDir;
let menus;

before(async () => {
  outDir = path.join(config.out(), 'language');
  fs.mkdirSync(outDir, { recursive: true });
  server = await serve(config.site());
  browser = await launch();
  const script = scriptFile(outDir, 'snap menu\n');
  menus = {
    ru: path.join(replay(script, null, outDir, ['--lang', 'ru']).snaps, 'menu.png'),
    en: path.join(replay(script, null, outDir, ['--lang', 'en']).snaps, 'menu.png'),
  };
});

after(async () => {
  await browser?.close();
  server?.close();
});

describe('the page\'s language', () => {
  const cases = [
    { locale: 'en-US', query: '', expected: 'en', what: 'an English browser shows the English menu' },
    { locale: 'en-GB', query: '', expected: 'en', what: 'British English too' },
    { locale: 'ru-RU', query: '', expected: 'ru', what: 'a Russian browser shows the Russian menu' },
    { locale: 'de-DE', query: '', expected: 'ru', what: 'another language gives the Russian menu' },
    { locale: 'ru-RU', query: '?lang=en', expected: 'en', what: '?lang=en wins over a Russian browser' },
    { locale: 'en-US', query: '?lang=ru', expected: 'ru', what: '?lang=ru wins over an English browser' },
  ];
  for (const c of cases) {
    it(c.what, async () => {
      const context = await browser.newContext({ locale: c.locale });
      try {
        const page = await openPage(context, server.url + c.query);
        const languages = await page.evaluate(() => navigator.languages[0]);
        assert.equal(languages, c.locale);
        const problem = await compareWithSnapshot(
          page, menus[c.expected], `menu-${c.locale}${c.query ? '-' + c.expected : ''}`, outDir);
        assert.equal(problem, '', problem);
        assert.deepEqual(page.problems, []);
      } finally {
        await context.close();
      }
    });
  }
});
