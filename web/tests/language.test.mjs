// The page's language: the browser's first language, or ?lang= in the address; the menu then
// has the replay runner's pixels with the same --lang, and the page's own texts around it (its
// title, help, buttons, notices and failure messages) are in the same language.
import assert from 'node:assert/strict';
import path from 'node:path';
import { before, describe, it } from 'node:test';

import { compareWithSnapshot, openPage, replay, scriptFile, useBrowser } from './support.mjs';

let menus;

const env = useBrowser({ sub: 'language' });

before(async () => {
  const script = scriptFile(env.outDir, 'snap menu\n');
  menus = {
    ru: path.join(replay(script, null, env.outDir, ['--lang', 'ru']).snaps, 'menu.png'),
    en: path.join(replay(script, null, env.outDir, ['--lang', 'en']).snaps, 'menu.png'),
  };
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
      const context = await env.browser.newContext({ locale: c.locale });
      try {
        const page = await openPage(context, env.server.url + c.query);
        const languages = await page.evaluate(() => navigator.languages[0]);
        assert.equal(languages, c.locale);
        const problem = await compareWithSnapshot(
          page, menus[c.expected], `menu-${c.locale}${c.query ? '-' + c.expected : ''}`, env.outDir);
        assert.equal(problem, '', problem);
        assert.deepEqual(page.problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

// Every text the page shows a person or a screen reader, the printed report aside: its title,
// its visible text, and the labels and titles of its elements, the hidden touch bar's included.
function pageTexts(page) {
  return page.evaluate(() => {
    const shown = [document.title];
    const report = document.getElementById('report');
    report.hidden = true;
    shown.push(document.body.innerText);
    report.hidden = false;
    for (const element of document.querySelectorAll('[aria-label], [title], button, span')) {
      if (element.closest('#report')) continue;
      shown.push(element.getAttribute('aria-label') || '', element.getAttribute('title') || '',
        element.textContent);
    }
    return shown;
  });
}

const CYRILLIC = /[\u0400-\u04ff]/;

describe('the page\'s own texts', () => {
  const russian = ['Incline Lab — ускорение шарика на наклонном жёлобе', 'Программа управляется с клавиатуры',
    'Клавиши программы — на панели', 'Звук включается', 'Копировать', 'Снимок', 'Печать отчёта',
    'Текст экрана в буфер обмена (Ctrl+C)', 'Помощь', 'Экран программы', 'Клавиши программы'];
  const english = ['Incline Lab — a ball rolling down an inclined chute', 'worked from the keyboard',
    "The program's keys are on the bar", 'Sound comes on', 'Copy', 'Picture', 'Print report',
    "The screen's text to the clipboard (Ctrl+C)", 'Help', "The program's screen"];
  const cases = [
    { locale: 'en-US', query: '', expected: english, cyrillic: false },
    { locale: 'ru-RU', query: '?lang=en', expected: english, cyrillic: false },
    { locale: 'ru-RU', query: '', expected: russian, cyrillic: true },
    { locale: 'de-DE', query: '', expected: russian, cyrillic: true },
    { locale: 'en-US', query: '?lang=ru', expected: russian, cyrillic: true },
  ];
  for (const c of cases) {
    it(`${c.locale}${c.query}: ${c.cyrillic ? 'Russian' : 'English, no Cyrillic letter'}`, async () => {
      const context = await env.browser.newContext({ locale: c.locale });
      try {
        const page = await openPage(context, env.server.url + c.query);
        const shown = await pageTexts(page);
        const all = shown.join('\n');
        for (const text of c.expected) assert.ok(all.includes(text), `"${text}" not in:\n${all}`);
        if (!c.cyrillic) {
          for (const text of shown) assert.doesNotMatch(text, CYRILLIC, text);
          // Every text the page may show in this language: the notices, the end and the
          // failure messages.
          const own = await page.evaluate(() => Object.values(texts));
          for (const text of own) assert.doesNotMatch(text, CYRILLIC, text);
        }
        assert.equal(await page.evaluate(() => document.documentElement.lang),
          c.cyrillic ? 'ru' : 'en');
        assert.deepEqual(page.problems, []);
      } finally {
        await context.close();
      }
    });
  }

  // The texts are in the page itself: a browser that cannot start the program says so in the
  // page's language.
  for (const [locale, expected] of [['en-US', /cannot start in this browser/], ['ru-RU', /не может запуститься/]]) {
    it(`a browser without WebAssembly is told so in ${locale}`, async () => {
      const context = await env.browser.newContext({ locale });
      try {
        await context.addInitScript(() => { delete globalThis.WebAssembly; });
        const page = await context.newPage();
        await page.goto(env.server.url);
        await page.waitForSelector('#failure:not([hidden])');
        const text = await page.textContent('#failure');
        assert.match(text, expected);
        if (locale === 'en-US') assert.doesNotMatch(text, CYRILLIC, text);
      } finally {
        await context.close();
      }
    });
  }
});
