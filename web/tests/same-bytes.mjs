// Runs the native command and the web build's Node command on one table of patterns and
// compares what they write, byte for byte: raw renders (sizes, regions, grey scale, animation
// steps) and code --json (every setting at every byte, random states, locks).
// node same-bytes.mjs MIREVO MIREVO_NODE_MJS
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir, cpus } from 'node:os';
import { join } from 'node:path';

const [native, web] = process.argv.slice(2);
if (!native || !web) {
  console.error('usage: same-bytes.mjs MIREVO MIREVO_NODE_MJS');
  process.exit(2);
}
if (!existsSync(web)) {
  console.log(`${web} is not built (scripts/web.sh builds it): skipped`);
  process.exit(77);
}
const home = mkdtempSync(join(tmpdir(), 'mirevo-same-bytes-'));
const env = { ...process.env, XDG_CONFIG_HOME: home, MIREVO_THREADS: '1' };

// A small fixed generator, so the table is the same on every run.
let state = 20270101;
const below = (n) => {
  state = (Math.imul(state, 1103515245) + 12345) >>> 0;
  return (state >>> 8) % n;
};
const randomBytes = () => {
  const b = Array.from({ length: 18 }, () => below(256));
  b[0] = below(8) === 0 ? below(256) : below(65);  // mostly the catalogue, 64 and beyond too
  if (below(2)) b[7] = 127;                           // swirl at rest
  if (below(2)) b[6] = 0;                             // no lens bulge
  if (below(3) === 0) b[13] = below(4);               // few tiles
  return b.join(',');
};

const cases = [];
const renderCase = (pattern, extra, size) => cases.push({ kind: 'render', args: [...pattern, ...extra, '--size', size, '--raw', '-q'] });
const codeCase = (pattern) => cases.push({ kind: 'code', args: [...pattern, '--json', '-q'] });

const sizes = ['1', '37x23', '129x7', '5x64', '64'];
for (let i = 0; i < 120; ++i) {
  const pattern = ['--bytes', randomBytes()];
  const extra = [];
  if (i % 7 === 3) extra.push('--grayscale');
  if (i % 11 === 5) extra.push('--animation-step', String(below(200)));
  if (i % 5 === 4) {
    const w = 40 + below(60), h = 30 + below(40), rw = 1 + below(w), rh = 1 + below(h);
    extra.push('--region', `${below(w - rw + 1)},${below(h - rh + 1)},${rw},${rh}`);
    renderCase(pattern, extra, `${w}x${h}`);
  } else {
    renderCase(pattern, extra, sizes[i % sizes.length]);
  }
  codeCase(pattern);
}
// The same byte in every setting: every display text of every setting, and bytes beyond.
for (let k = 0; k < 256; ++k) codeCase(['--bytes', Array(18).fill(k).join(',')]);
for (let k = 0; k < 256; k += 17) renderCase(['--bytes', Array(18).fill(k).join(',')], [], '31x17');
// Random states, alone and randomized again with locks.
for (let i = 0; i < 60; ++i) {
  const s = String(below(0x7fffffff) * 2 + (i % 2));
  codeCase(['--random', s]);
  if (i % 3 === 0) renderCase(['--random', s], [], '47x29');
  if (i % 4 === 1) {
    const locks = ['zoom,0', 'Function,Light Color,17', '9,10,11'][i % 3];
    const again = ['--random', s, '--randomize', String(below(100000)), '--lock', locks];
    codeCase(again);
    renderCase(again, [], '33x21');
  }
}
for (const s of ['0', '1', '4294967295', '2147483647', '2147483648']) codeCase(['--random', s]);
// Codes, as typed: either case, dashes or none.
codeCase(['--code', 'CAEP-ADAA-DDDF-AAAA-JXAE-XHAS-AAAA-AAAA-AAAA-AA']);
codeCase(['--code', 'caepadaadddfaaaajxaexhasaaaaaaaaaaaaaa']);

function run(command, args) {
  return new Promise((resolve) => {
    const child = spawn(command[0], [...command.slice(1), ...args], { env });
    const out = [];
    const err = [];
    child.stdout.on('data', (d) => out.push(d));
    child.stderr.on('data', (d) => err.push(d));
    child.on('close', (status) => resolve({ status, out: Buffer.concat(out), err: Buffer.concat(err).toString() }));
  });
}

let failures = 0, compared = 0, renders = 0;
async function check(c, index) {
  const args = [c.kind, ...c.args, ...(c.kind === 'render' ? ['-o', '-'] : [])];
  const [a, b] = await Promise.all([run([native], args), run([process.execPath, web], args)]);
  const same = a.status === 0 && b.status === 0 && a.out.equals(b.out);
  if (!same) {
    ++failures;
    console.error(`different: ${args.join(' ')}\n  native ${a.status} ${a.out.length} bytes ${a.err.trim()}\n  web    ${b.status} ${b.out.length} bytes ${b.err.trim()}`);
  }
  ++compared;
  if (c.kind === 'render') ++renders;
}

const width = Math.max(2, Math.min(8, cpus().length));
let next = 0;
await Promise.all(Array.from({ length: width }, async () => {
  while (next < cases.length) {
    const i = next++;
    await check(cases[i], i);
  }
}));
rmSync(home, { recursive: true, force: true });
console.log(`${compared} cases compared (${renders} raw renders, ${compared - renders} code --json)`);
console.log(`${compared - failures} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
