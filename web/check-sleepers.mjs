// Checks the functions the page keeps out of the unwinding code that lets the key loops sleep
// (WEB_ASYNCIFY_REMOVE in screen/backends/web/web.cmake): none of them may reach a sleep by
// direct calls. LINK_LOG is the output of linking incline-lab-sleepers, which Emscripten links
// with every call through a pointer taken as one that cannot sleep and with its account of what
// it instruments (ASYNCIFY_ADVISE): each function it names reaches lab_sleep by direct calls.
//   node web/check-sleepers.mjs LINK_LOG REMOVE_LIST
import fs from 'node:fs';
import path from 'node:path';

// Names as written in the account: "\28" for "(", "\2c" for ",", "\20" for a space.
const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));

// The functions that reach a sleep, or null when the log holds no account.
export function sleepers(log) {
  if (!/\[asyncify\] lab_sleep is an import that can change the state/.test(log)) return null;
  return [...log.matchAll(/\[asyncify\] (\S+) can change the state due to /g)].map((m) => unescape(m[1]));
}

// A pattern as Emscripten reads it: '*' stands for any text, the rest for itself.
function matcher(pattern) {
  const text = unescape(pattern).split('*').map((part) => part.replace(/[.+?^${}()|[\]\\]/g, '\\$&'));
  return new RegExp(`^${text.join('.*')}$`);
}

// [function, pattern] for each function that sleeps and is kept out of the unwinding code.
export function misplaced(names, patterns) {
  const found = [];
  for (const pattern of patterns) {
    const re = matcher(pattern);
    for (const name of names) if (re.test(name)) found.push([name, pattern]);
  }
  return found;
}

function main() {
  const [logFile, listFile] = process.argv.slice(2);
  if (!logFile || !listFile) throw new Error('usage: node check-sleepers.mjs LINK_LOG REMOVE_LIST');
  const names = sleepers(fs.readFileSync(logFile, 'utf8'));
  if (!names) throw new Error(`${logFile} holds no account of the unwinding code (was it linked again?)`);
  const patterns = fs.readFileSync(listFile, 'utf8').split('\n').filter(Boolean);
  const wrong = misplaced(names, patterns);
  for (const [name, pattern] of wrong) {
    console.error(`check-sleepers: ${name} reaches a sleep, but "${pattern}" keeps it out of the unwinding code`);
  }
  if (wrong.length) process.exit(1);
  console.log(`check-sleepers: ${names.length} functions reach a sleep, none of them kept out of the unwinding code`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === new URL(import.meta.url).pathname) {
  try {
    main();
  } catch (error) {
    console.error(`check-sleepers: ${error.message}`);
    process.exit(1);
  }
}
