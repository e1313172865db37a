// The size of every function in a WebAssembly file with a name section (linked with
// --profiling-funcs), largest first: where the page's bytes go (docs/web.md, "Sizes").
//   node web/function-sizes.mjs FILE.wasm | c++filt | head -40
import fs from 'fs';
const b = fs.readFileSync(process.argv[2]);
let p = 8;
function uleb() { let r = 0, s = 0, x; do { x = b[p++]; r |= (x & 0x7f) << s; s += 7; } while (x & 0x80); return r >>> 0; }
let imports = 0, code = [], names = new Map();
while (p < b.length) {
  const id = b[p++]; const size = uleb(); const end = p + size;
  if (id === 2) { const n = uleb(); for (let i = 0; i < n; i++) { let l = uleb(); p += l; l = uleb(); p += l; const k = b[p++];
      if (k === 0) { uleb(); imports++; } else if (k === 1) { p++; const f = uleb(); uleb(); if (f & 1) uleb(); } else if (k === 2) { const f = uleb(); uleb(); if (f & 1) uleb(); } else if (k === 3) { p += 2; } } }
  else if (id === 10) { const n = uleb(); for (let i = 0; i < n; i++) { const s = uleb(); code.push(s); p += s; } }
  else if (id === 0) { const nl = uleb(); const nm = b.slice(p, p + nl).toString(); p += nl;
    if (nm === 'name') { while (p < end) { const sid = b[p++]; const ss = uleb(); const se = p + ss;
        if (sid === 1) { const n = uleb(); for (let i = 0; i < n; i++) { const idx = uleb(); const l = uleb(); names.set(idx, b.slice(p, p + l).toString()); p += l; } }
        p = se; } } }
  p = end;
}
const rows = code.map((s, i) => [s, names.get(i + imports) || ('f' + (i + imports))]);
rows.sort((a, b) => b[0] - a[0]);
let tot = 0; for (const r of rows) tot += r[0];
console.log('total code', tot, 'funcs', rows.length);
for (const r of rows) console.log(r[0] + '\t' + r[1]);
