// The build steps of the site without a browser: the one-file page made from index.html, the
// built site's files, and the PNG writer of the saved picture (web/report-png.js).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

import { minifyPage, minifyScript, oneFilePage, withPageTexts } from '../build-site.mjs';
import { misplaced, sleepers } from '../check-sleepers.mjs';
import { readPng } from '../png.mjs';
import { config } from './support.mjs';

const web = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');

const PAGE = `<head>
<!--served-->
<link rel="manifest" href="incline-lab.webmanifest">
<!--/served-->
<!--one-file <link rel="icon" href="data:,">-->
</head><body>
<script>var Module = {};</script>
<script src="incline-lab.js" onerror="fail()"></script>
<!--served-->
<script>navigator.serviceWorker.register("service-worker.js")</script>
<!--/served-->
</body>`;

describe('the page\'s texts', () => {
  const texts = 'var inclineLabTexts = {"ru": {"loading": "Загрузка", "keys": "Клавиши"}, ' +
    '"en": {"loading": "Loading", "keys": "Keys"}};\n';
  const html = (loading) => '<p id="notice" data-text="loading">' + loading + '</p>\n' +
    '<div data-label="keys" aria-label="Клавиши"></div>\n<!--page-texts-->\n<script src="x"></script>';
  it('go into the page as a script where it marks them', () => {
    const page = withPageTexts(html('Загрузка'), texts);
    assert.ok(page.includes('<script>\n' + texts + '</script>'), page);
    assert.doesNotMatch(page, /<!--page-texts-->/);
  });
  it('must be the Russian catalogue\'s texts where the page spells them out', () => {
    assert.throws(() => withPageTexts(html('Загрузка…'), texts), /shows "Загрузка…" for "loading"/);
    assert.throws(() => withPageTexts(html('Загрузка').replace('"Клавиши"', '"Кнопки"'), texts),
      /"keys"/);
    assert.throws(() => withPageTexts(html('Загрузка'), texts.replace('"Keys"', '""')),
      /"keys" is missing in "en"/);
    assert.throws(() => withPageTexts('<body></body>', texts), /no <!--page-texts-->/);
  });
});

describe('the one-file page', () => {
  it('leaves out the served parts, keeps the one-file parts and holds the script and the WebAssembly', async () => {
    const wasm = Buffer.from([0, 97, 115, 109, 1, 0, 0, 0, 255, 254, 60, 47]);
    const page = oneFilePage(PAGE, 'globalThis.programRan = true;', wasm);
    assert.doesNotMatch(page, /manifest|service-worker|<!--served|src="incline-lab\.js"/);
    assert.match(page, /<link rel="icon" href="data:,">/);
    assert.doesNotMatch(page, /<!--one-file/);
    // Run its scripts in order: the bytes come back (unpacked as a browser does), then the
    // program's script runs.
    const scripts = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((m) => m[1]);
    assert.equal(scripts.length, 3);
    const context = vm.createContext({ atob, Blob, DecompressionStream, Response });
    context.globalThis = context;
    for (const script of scripts) vm.runInContext(script, context);
    assert.deepEqual([...new Uint8Array(await context.Module.wasmBytes)], [...wasm]);
    assert.equal(context.programRan, true);
  });

  it('refuses a script that would end or confuse the inline element, and a page without the script', () => {
    for (const js of ['var s = "</script>";', 'var s = "</SCRIPT";', 'var c = "<!--";']) {
      assert.throws(() => oneFilePage(PAGE, js, Buffer.alloc(4)), /cannot go inside the page/, js);
    }
    assert.throws(() => oneFilePage('<body></body>', '', Buffer.alloc(4)), /no <script src/);
  });

  it('is built beside the served files and fetches nothing the served form has', () => {
    const site = config.site();
    const page = fs.readFileSync(path.join(site, 'incline-lab.html'), 'utf8');
    assert.doesNotMatch(page, /<script [^>]*src=|<link rel="(manifest|apple-touch-icon)"|href="icons\//);
    // The served page keeps its manifest and worker; the worker has a version and every file
    // it stores exists.
    const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
    assert.match(index, /<link rel="manifest" href="incline-lab\.webmanifest">/);
    const worker = fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8');
    assert.match(worker, /var VERSION = "[0-9a-f]{16}";/);
    const files = JSON.parse(/var FILES = (\[[^\]]*\])/.exec(worker)[1].replace(/\s+/g, ' '));
    for (const file of files) {
      assert.ok(file === './' || fs.existsSync(path.join(site, file)), `the worker stores ${file}, which is not built`);
    }
  });
});

describe('the page as sent', () => {
  // Scripts whose meaning hangs on their line breaks, spaces and comments.
  const SCRIPTS = [
    ['a line break that ends a return', 'function f() {\n  return\n  42;\n}\nf()'],
    ['statements without semicolons', 'var a = 1\nvar b = a\na\n++b\nvar r = a + "," + b\nr'],
    ['signs side by side', 'var a = 2, b = 3;\n[a + +b, a - -b, a+ ++b, a - --b].join()'],
    ['regular expressions and division', 'var x = 8 / 2 / 2;\n' +
      '[x, /\\/\\/ "x" /.test("// \\"x\\" "), "a/b".split(/\\//).length].join()'],
    ['comments, and texts that look like them', '/* a\n   b */ var s = "// not /* a comment */";\n' +
      '// the end\nvar t = \'-->\' /* inline */ + s; t'],
    ['a number before a point', 'var n = 1 .toString() + 2..toString() + 3.5.toFixed(1); n'],
    ['template texts', 'var v = 2;\n`a  ${v  +  1}  b\n  c`'],
    ['keywords and names', 'var typeofx = 1; typeof typeofx + " " + (void 0) + (1 in [1,2])'],
  ];
  for (const [what, script] of SCRIPTS) {
    it(`keeps what a script does: ${what}`, () => {
      const small = minifyScript(script);
      assert.ok(small.length <= script.length, small);
      assert.deepEqual(vm.runInNewContext(small), vm.runInNewContext(script), small);
    });
  }

  it('leaves out comments and indentation but keeps a blank between words and elements', () => {
    const page = '<!doctype html>\n<head>\n<style>\n  /* look */\n  a, b  { color: red;  margin: 0 ; }\n' +
      '  #x :hover { top: 0 }\n</style>\n</head>\n<body>\n  <!-- a note -->\n' +
      '  <p>One\n     two</p> <span>a</span>\n  <span>b</span>\n' +
      '<script src="incline-lab.js"   onerror="fail()"></script>\n' +
      '<script>\n  // say it\n  var  x = 1;\n</script>\n</body>';
    assert.equal(minifyPage(page), '<!doctype html>\n<head>\n<style>a,b{color:red;margin:0}' +
      '#x :hover{top:0}</style>\n</head>\n<body>\n<p>One\ntwo</p> <span>a</span>\n<span>b</span>\n' +
      '<script src="incline-lab.js"   onerror="fail()"></script>\n<script>var x=1;</script>\n</body>');
  });

  it('is how both built pages are sent: no comments, and the one-file page without the served parts', () => {
    const site = config.site();
    for (const name of ['index.html', 'incline-lab.html']) {
      const page = fs.readFileSync(path.join(site, name), 'utf8');
      assert.doesNotMatch(page.replace(/<script>[\s\S]*?<\/script>/g, ''), /<!--/, name);
      assert.doesNotMatch(page, /\n[ \t]+</, name);
    }
    const oneFile = fs.readFileSync(path.join(site, 'incline-lab.html'), 'utf8');
    assert.match(oneFile, /<script>var inclineLabOneFile=true;<\/script>/);
    assert.doesNotMatch(oneFile, /serviceWorker/);
  });
});

describe('the check of the unwinding code', () => {
  const LOG = [
    '[asyncify] lab_sleep is an import that can change the state',
    '[asyncify] screen::WebBackend::Sleep\\28double\\2c\\20bool\\29 can change the state due to lab_sleep',
    '[asyncify] screen::DataFile::OpenFile\\28\\29 can change the state due to screen::WebBackend::Sleep\\28double\\2c\\20bool\\29',
    '[asyncify] main can change the state due to screen::DataFile::OpenFile\\28\\29',
  ].join('\n');
  it('reads the functions that reach a sleep from the link\'s account', () => {
    assert.deepEqual(sleepers(LOG), ['screen::WebBackend::Sleep(double, bool)', 'screen::DataFile::OpenFile()', 'main']);
    assert.equal(sleepers('warning: something else'), null);
  });
  it('finds a function that sleeps but is kept out of the unwinding code, by name or pattern', () => {
    const names = sleepers(LOG);
    assert.deepEqual(misplaced(names, ['screen::DataFile::*', 'printf_core', 'dynCall_*']),
      [['screen::DataFile::OpenFile()', 'screen::DataFile::*']]);
    assert.deepEqual(misplaced(names, ['main']), [['main', 'main']]);
    assert.deepEqual(misplaced(names, ['screen::DataFile::Close*', 'mai', 'screen::WebBackend::Sleep']), []);
  });
});

// web/report-png.js as incline-lab.js holds it, in a context with or without CompressionStream.
function pngWriter(withCompression) {
  const context = vm.createContext({
    Blob, Response, DataView, Uint8Array, Uint32Array, Promise, Math,
    ...(withCompression ? { CompressionStream } : {}),
  });
  vm.runInContext(fs.readFileSync(path.join(web, 'report-png.js'), 'utf8'), context);
  return vm.runInContext('inclineLabPng', context);
}

describe('the PNG writer of the saved picture', () => {
  it('writes an indexed PNG that reads back pixel for pixel, compressed or in stored blocks', async () => {
    const width = 300;
    const height = 257;  // more than 65535 bytes of rows: several stored blocks
    const pixels = new Uint8Array(width * height).map((_, i) => (i * 7 + (i >> 9)) % 16);
    const palette = new Uint8Array(48).map((_, i) => (i * 37) & 255);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'png-writer-'));
    for (const withCompression of [true, false]) {
      const png = await pngWriter(withCompression).indexed(pixels, width, height, palette);
      const file = path.join(dir, `picture-${withCompression}.png`);
      fs.writeFileSync(file, png);
      const read = readPng(file);
      assert.equal(read.width, width);
      assert.equal(read.height, height);
      for (let i = 0; i < width * height; i++) {
        const expected = [...palette.subarray(pixels[i] * 3, pixels[i] * 3 + 3), 255];
        if (![0, 1, 2, 3].every((k) => read.rgba[i * 4 + k] === expected[k])) {
          assert.fail(`pixel ${i} (compressed: ${withCompression}): ${read.rgba.subarray(i * 4, i * 4 + 4)} instead of ${expected}`);
        }
      }
      // IHDR's body starts at byte 16: bit depth at 24, colour type at 25.
      assert.equal(png[24], 8, 'bits a pixel');
      assert.equal(png[25], 3, 'an indexed PNG');
    }
  });

  it('checks its chunks with the CRC-32 of PNG files', () => {
    const { crc32 } = pngWriter(true);
    // The CRC of an IEND chunk, the same in every PNG file.
    assert.equal(crc32(new TextEncoder().encode('IEND')), 0xae426082);
    assert.equal(crc32(new TextEncoder().encode('123456789')), 0xcbf43926);
  });
});
