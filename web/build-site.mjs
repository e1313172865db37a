// Puts the page together after the program is linked (web.cmake runs it):
//   SITE/index.html, incline-lab.js, incline-lab.wasm   the served form (the .js and .wasm are
//                                                         already there), with
//   SITE/incline-lab.webmanifest, icons/, service-worker.js   for installing it and using it
//                                                         without a network;
//   SITE/incline-lab.html                                the one-file form: the page with the
//                                                         script and the gzip-compressed
//                                                         WebAssembly inside it, for opening
//                                                         from a disk.
// In index.html, <!--served-->...<!--/served--> is left out of the one-file form, and
// <!--one-file ...--> is a comment in the served form and part of the one-file form, and
// <!--page-texts--> becomes the script of the page's own texts in every language (PAGE_TEXTS,
// written by tools/pagetexts from the program's catalogues) in both forms.
//   node web/build-site.mjs WEB_DIR ICONS_DIR SITE_DIR PAGE_TEXTS
import crypto from 'node:crypto';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const SCRIPT_TAG = /<script src="incline-lab\.js"[^>]*><\/script>/;

function fail(message) {
  throw new Error(`build-site: ${message}`);
}

// Text that would end or confuse an inline <script> element.
function checkInline(text, what) {
  const bad = /<\/script|<!--/i.exec(text);
  if (bad) fail(`${what} holds "${bad[0]}" at ${bad.index}: it cannot go inside the page`);
  return text;
}

// The page with its texts' script in place of <!--page-texts-->. The page is written in Russian;
// each element that names a text (data-text: its content, data-label: its aria-label,
// data-title: its title) must hold the Russian catalogue's text, so that the page reads the same
// before and after its script fills the texts in.
export function withPageTexts(indexHtml, textsJs) {
  if (!indexHtml.includes('<!--page-texts-->')) fail('index.html has no <!--page-texts-->');
  const texts = new Function(`${textsJs}\nreturn inclineLabTexts;`)();
  const codes = Object.keys(texts);
  if (codes[0] !== 'ru') fail(`the page's texts begin with "${codes[0]}", not Russian`);
  for (const code of codes) {
    for (const name of Object.keys(texts.ru)) {
      if (!texts[code][name]) fail(`the page's text "${name}" is missing in "${code}"`);
    }
  }
  const plain = (text) => text.replace(/\s+/g, ' ').trim();
  const attribute = (tag, name) => new RegExp(`\\s${name}="([^"]*)"`).exec(tag)?.[1];
  for (const match of indexHtml.matchAll(/<[a-z]+\s[^>]*data-(?:text|label|title)=[^>]*>([^<]*)/g)) {
    const [tag, content] = [match[0].slice(0, match[0].indexOf('>') + 1), match[1]];
    for (const [key, shown] of [['data-text', plain(content)],
                                ['data-label', attribute(tag, 'aria-label')],
                                ['data-title', attribute(tag, 'title')]]) {
      const name = attribute(tag, key);
      if (name === undefined) continue;
      if (!(name in texts.ru)) fail(`index.html names the text "${name}", which no catalogue has`);
      if (shown !== texts.ru[name]) {
        fail(`index.html shows "${shown}" for "${name}", the Russian catalogue "${texts.ru[name]}"`);
      }
    }
  }
  const script = `<script>\n${checkInline(textsJs, 'the page\'s texts')}</script>`;
  return indexHtml.replace('<!--page-texts-->', () => script);
}

export function oneFilePage(indexHtml, programJs, wasm) {
  if (!SCRIPT_TAG.test(indexHtml)) fail('index.html has no <script src="incline-lab.js">');
  const page = indexHtml
    .replace(/[ \t]*<!--served-->[\s\S]*?<!--\/served-->[ \t]*\n?/g, '')
    .replace(/<!--one-file ([\s\S]*?)-->/g, '$1');
  // gzip, then base64: the page is about the size of the compressed WebAssembly, not of the
  // WebAssembly itself (base64 of the raw bytes compresses worse than the bytes).
  const packed = zlib.gzipSync(wasm, { level: 9 });
  const inline =
    '<script>\n' +
    '  // The WebAssembly of the program, so that nothing is fetched from the disk: gzip-compressed,\n' +
    '  // unpacked by the browser and compiled while it is unpacked. Module.wasmModule is the\n' +
    '  // promise of the compiled module (where the browser compiles streams), Module.wasmBytes\n' +
    '  // that of the bytes.\n' +
    '  (function (text) {\n' +
    '    if (typeof DecompressionStream !== "function") {\n' +
    '      Module.wasmBytes = Promise.reject(new Error("this browser has no DecompressionStream"));\n' +
    '      return;\n' +
    '    }\n' +
    '    var bytes;\n' +
    '    if (typeof Uint8Array.fromBase64 === "function") {\n' +
    '      bytes = Uint8Array.fromBase64(text);\n' +
    '    } else {\n' +
    '      var raw = atob(text);\n' +
    '      bytes = new Uint8Array(raw.length);\n' +
    '      for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);\n' +
    '    }\n' +
    '    var unpacked = function () {\n' +
    '      // The body of a Response stays in the page; that of a Blob comes back from the browser.\n' +
    '      var stream = new Response(bytes).body.pipeThrough(new DecompressionStream("gzip"));\n' +
    '      return new Response(stream, { headers: { "Content-Type": "application/wasm" } });\n' +
    '    };\n' +
    '    Object.defineProperty(Module, "wasmBytes", {\n' +
    '      get: function () { return unpacked().arrayBuffer(); }\n' +
    '    });\n' +
    '    if (typeof WebAssembly === "object" && typeof WebAssembly.compileStreaming === "function") {\n' +
    '      Module.wasmModule = WebAssembly.compileStreaming(unpacked());\n' +
    '      Module.wasmModule.catch(function () {});  // instantiateWasm reports a failure\n' +
    '    }\n' +
    `  })("${packed.toString('base64')}");\n` +
    '</script>\n' +
    `<script>\n${checkInline(programJs, 'incline-lab.js')}\n</script>`;
  return page.replace(SCRIPT_TAG, () => inline);
}

// --- Smaller pages -------------------------------------------------------------------------------
// The page as sent is index.html without its comments and indentation; the source stays
// readable. Nothing the browser reads changes: a run of white space between tags or words stays
// one white-space character (a line break where it held one), and a script keeps its tokens,
// each as written, with a line break wherever one stood between two of them, so that no
// statement joins the next.

// A Node module from Node's module path (tools/web-build.sh sets NODE_PATH to Debian's
// node-acorn, which Emscripten needs too), or else from where Debian's package puts it.
function nodeModule(name, debianPath) {
  const require = createRequire(import.meta.url);
  try {
    return require(name);
  } catch {
    return require(debianPath);
  }
}

const acorn = () => nodeModule('acorn', '/usr/share/nodejs/acorn');

// Two tokens that would read as one, or as others, when written side by side.
function needsSpace(before, after) {
  const a = before[before.length - 1];
  const b = after[0];
  const word = /[\w$\\]/;
  if (word.test(a) && word.test(b)) return true;
  if ((a === '+' || a === '-') && (b === '+' || b === '-')) return true;
  if (a === '/' || b === '/') return true;  // a comment or a regular expression
  if (/[0-9]/.test(a) && b === '.') return true;
  return false;
}

export function minifyScript(js) {
  const { tokenizer } = acorn();
  let out = '';
  let end = 0;
  let last = '';
  for (const token of tokenizer(js, { ecmaVersion: 2022, allowHashBang: false })) {
    const text = js.slice(token.start, token.end);
    const gap = js.slice(end, token.start);
    // A line break stays only where automatic semicolons may hang on it.
    if (last && /[\n\r\u2028\u2029]/.test(gap.replace(/\/\*[\s\S]*?\*\//g, (c) => (/\n/.test(c) ? '\n' : ' ')))) {
      out += '\n';
    } else if (last && needsSpace(last, text)) {
      out += ' ';
    }
    out += text;
    last = text;
    end = token.end;
  }
  return out;
}

// terser (Debian's node-terser) renames a script's names and shortens its code. The page's
// scripts share one global scope, so only one of them, the program's (Emscripten's runtime and
// the backend's functions), has its top-level names renamed too, never to a name that another
// script declares or uses to reach the program (Module, which the page sets up for it).
const terser = () => nodeModule('terser', '/usr/share/nodejs/terser/dist/bundle.min.cjs');

export async function shrinkScript(js, { topLevelExcept = null } = {}) {
  const result = await terser().minify(js, {
    ecma: 2015,
    compress: { passes: 2 },
    mangle: topLevelExcept ? { toplevel: true, reserved: ['Module', ...topLevelExcept] } : true,
    format: { comments: false },
  });
  if (typeof result.code !== 'string') fail('terser gave no script');
  return result.code;
}

// The names that the inline scripts of `html` declare at their top level (global names).
export function topLevelNames(html) {
  const { parse } = acorn();
  const names = [];
  for (const match of html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/g)) {
    if (/\ssrc=/.test(match[1])) continue;
    for (const node of parse(match[2], { ecmaVersion: 2022 }).body) {
      if (node.type === 'VariableDeclaration') {
        for (const d of node.declarations) if (d.id.type === 'Identifier') names.push(d.id.name);
      } else if ((node.type === 'FunctionDeclaration' || node.type === 'ClassDeclaration') && node.id) {
        names.push(node.id.name);
      }
    }
  }
  return names;
}

// The page with each inline script shrunk (shrinkScript). Scripts with a src, and those inside
// a comment (the one-file form's own, which the page's tests read as written), stay as they are.
export async function shrinkPageScripts(html) {
  const parts = html.split(/(<!--[\s\S]*?-->|<script\b[^>]*>[\s\S]*?<\/script>)/);
  for (let i = 1; i < parts.length; i += 2) {
    if (parts[i].startsWith('<!--')) continue;
    const open = parts[i].slice(0, parts[i].indexOf('>') + 1);
    const body = parts[i].slice(open.length, parts[i].length - '</script>'.length);
    if (/\ssrc=/.test(open) || !body.trim()) continue;
    parts[i] = open + checkInline(await shrinkScript(body), 'a shrunk script') + '</script>';
  }
  return parts.join('');
}

export function minifyStyle(css) {
  return css
    .replace(/\/\*[\s\S]*?\*\//g, '')
    .replace(/\s+/g, ' ')
    .replace(/\s*([{};,])\s*/g, '$1')
    .replace(/:\s+/g, ':')
    .replace(/;}/g, '}')
    .trim();
}

// The page without its comments (the served and one-file marks are dealt with before), the
// indentation of its lines, and with its inline scripts and style made small.
export function minifyPage(html) {
  const parts = html.split(/(<script\b[^>]*>[\s\S]*?<\/script>|<style\b[^>]*>[\s\S]*?<\/style>)/);
  return parts.map((part, i) => {
    if (i % 2 === 0) {
      return part.replace(/<!--(?!\[)[\s\S]*?-->/g, '').replace(/[ \t]*\n\s*/g, '\n');
    }
    const open = part.slice(0, part.indexOf('>') + 1);
    const close = part.slice(part.lastIndexOf('<'));
    const body = part.slice(open.length, part.length - close.length);
    if (open.startsWith('<style')) return open + minifyStyle(body) + close;
    if (/\ssrc=/.test(open) || !body.trim()) return part;
    return open + minifyScript(body) + close;
  }).join('').replace(/\n{2,}/g, '\n');
}

async function main() {
  const [webDir, iconsDir, siteDir, textsFile] = process.argv.slice(2);
  if (!webDir || !iconsDir || !siteDir || !textsFile) {
    fail('usage: node build-site.mjs WEB_DIR ICONS_DIR SITE_DIR PAGE_TEXTS');
  }
  const read = (dir, name) => {
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) fail(`missing ${file}`);
    return fs.readFileSync(file);
  };
  const pageHtml = withPageTexts(read(webDir, 'index.html').toString('utf8'),
    read(path.dirname(textsFile), path.basename(textsFile)).toString('utf8'));
  // The one-file form's own scripts (in comments here) count among the page's.
  const pageNames = topLevelNames(pageHtml.replace(/<!--one-file ([\s\S]*?)-->/g, '$1'));
  const indexHtml = await shrinkPageScripts(pageHtml);
  const programJs = await shrinkScript(read(siteDir, 'incline-lab.js').toString('utf8'),
                                       { topLevelExcept: pageNames });
  fs.writeFileSync(path.join(siteDir, 'incline-lab.js'), programJs);
  const wasm = read(siteDir, 'incline-lab.wasm');
  const manifest = read(webDir, 'incline-lab.webmanifest');
  const icons = ['icon-192.png', 'icon-512.png'].map((name) => [name, read(iconsDir, name)]);

  fs.writeFileSync(path.join(siteDir, 'index.html'), minifyPage(
    indexHtml.replace(/<!--\/?served-->|<!--one-file [\s\S]*?-->/g, '')));
  fs.writeFileSync(path.join(siteDir, 'incline-lab.webmanifest'), manifest);
  fs.mkdirSync(path.join(siteDir, 'icons'), { recursive: true });
  for (const [name, bytes] of icons) fs.writeFileSync(path.join(siteDir, 'icons', name), bytes);

  const digest = crypto.createHash('sha256');
  for (const part of [indexHtml, programJs, wasm, manifest, ...icons.map(([, b]) => b)]) {
    digest.update(part);
  }
  const worker = read(webDir, 'service-worker.js').toString('utf8');
  if (!worker.includes('@VERSION@')) fail('service-worker.js has no @VERSION@');
  fs.writeFileSync(path.join(siteDir, 'service-worker.js'),
    worker.replace('@VERSION@', digest.digest('hex').slice(0, 16)));

  // The program's script goes in as shrunk above.
  const program = 'inclineLabProgramScript';
  fs.writeFileSync(path.join(siteDir, 'incline-lab.html'),
    minifyPage(oneFilePage(indexHtml, program, wasm))
      .replace(`<script>${program}</script>`, () => `<script>\n${programJs}\n</script>`));
}

if (process.argv[1] && path.resolve(process.argv[1]) === new URL(import.meta.url).pathname) {
  main().catch((error) => {
    console.error(error.message);
    process.exit(1);
  });
}
