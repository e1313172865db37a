// A plain reporter for Node's test runner: one line per test, the error of a failed one, the
// measurements that tests report, and a closing "N passed, N failed" line.
export default async function* report(source) {
  let passed = 0;
  let failed = 0;
  const failures = [];
  for await (const event of source) {
    const data = event.data ?? {};
    const indent = '  '.repeat(data.nesting ?? 0);
    const isSuite = data.details?.type === 'suite';
    switch (event.type) {
      case 'test:pass':
        if (isSuite) break;
        passed++;
        yield `${indent}ok    ${data.name} (${Math.round(data.details?.duration_ms ?? 0)} ms)\n`;
        break;
      case 'test:fail': {
        if (isSuite) break;
        failed++;
        const error = data.details?.error;
        const cause = error?.cause ?? error;
        const text = String(cause?.message ?? cause ?? 'failed');
        failures.push(`${data.name}\n${text}`);
        yield `${indent}FAIL  ${data.name}\n${text.replace(/^/gm, `${indent}      `)}\n`;
        break;
      }
      case 'test:diagnostic':
        if ((data.nesting ?? 0) > 0) yield `${indent}      ${data.message}\n`;
        break;
      case 'test:stderr':
      case 'test:stdout':
        yield data.message;
        break;
      default:
        break;
    }
  }
  if (failures.length) yield `\nFailed:\n${failures.map((f) => `- ${f}`).join('\n')}\n`;
  yield `\nbrowser tests: ${passed} passed, ${failed} failed\n`;
}
