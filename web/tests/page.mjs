// Opens the built page in headless Chromium from file://, as someone would open a saved copy,
// and holds what it computes against the native command: the picture in the view, the
// downloaded PNG's decoded pixels and its magic code, the title, and the address after a change.
// node page.mjs MIREVO [WEB_DIST]
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';
import { Chromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const native = process.argv[2];
const dist = resolve(process.argv[3] ?? join(here, '..', 'dist'));
const browserPath = process.env.MIREVO_CHROMIUM ?? '/usr/bin/chromium';
if (!existsSync(join(dist, 'index.html')) || !existsSync(browserPath)) {
  console.log(`${existsSync(browserPath) ? dist + '/index.html' : browserPath} is missing: skipped`);
  process.exit(77);
}

const work = mkdtempSync(join(tmpdir(), 'mirevo-page-'));
const env = { ...process.env, XDG_CONFIG_HOME: join(work, 'config') };
const mirevo = (...args) =>
  execFileSync(native, args, { env, maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'ignore'] });
// A title's runs of white space read as one space.
const asTitle = (s) => s.replace(/\s+/g, ' ').trim();

let failures = 0, passes = 0;
const check = (ok, what) => {
  if (ok) ++passes;
  else {
    ++failures;
    console.error(`FAILED: ${what}`);
  }
};

// PNG to straight RGBA: every chunk's CRC is not checked here, the decoder below is whole.
function decodePng(file) {
  const sig = file.subarray(0, 8).toString('hex');
  if (sig !== '89504e470d0a1a0a') throw new Error('not a PNG');
  let at = 8, width = 0, height = 0;
  const idat = [], texts = {};
  while (at < file.length) {
    const n = file.readUInt32BE(at), type = file.toString('latin1', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + n);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 6 || body[12] !== 0) throw new Error('not 8-bit RGBA');
    } else if (type === 'IDAT') idat.push(body);
    else if (type === 'tEXt') {
      const z = body.indexOf(0);
      texts[body.toString('latin1', 0, z)] = body.toString('latin1', z + 1);
    } else if (type === 'iTXt') {
      const z = body.indexOf(0);
      let p = z + 3;
      p = body.indexOf(0, p) + 1;
      p = body.indexOf(0, p) + 1;
      texts[body.toString('latin1', 0, z)] = body.toString('utf8', p);
    }
    at += 12 + n;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * 4, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= 4 ? out[y * stride + x - 4] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? out[(y - 1) * stride + x - 4] : 0;
      const paeth = () => {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      };
      const predicted = [0, a, b, (a + b) >> 1, paeth()][filter];
      out[y * stride + x] = (v + predicted) & 0xff;
    }
  }
  return { width, height, pixels: out, texts };
}

// Straight back to premultiplied, each colour rounded to the nearest: the exact inverse of the
// page's unpremultiply, so the result must be the render's own bytes.
function premultiplied(straight) {
  const out = Buffer.alloc(straight.length);
  for (let i = 0; i < straight.length; i += 4) {
    const a = straight[i + 3];
    for (let k = 0; k < 3; ++k) out[i + k] = Math.floor((straight[i + k] * a * 2 + 255) / 510);
    out[i + 3] = a;
  }
  return out;
}

const firstDifference = (a, b) => {
  for (let i = 0; i < Math.min(a.length, b.length); ++i) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : Math.min(a.length, b.length);
};

const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${join(work, 'profile')}`,
  '--allow-file-access-from-files', '--window-size=1200,900'];
// Chromium's sandbox cannot start as root; anyone else keeps it.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = Chromium.launch(browserPath, args);
try {
  const page = await browser.newPage();
  const requests = [];
  page.on((method, params) => {
    if (method === 'Network.requestWillBeSent') requests.push(params.request.url);
    else if (method === 'Runtime.consoleAPICalled' && params.type === 'error')
      console.error('page:', params.args.map((a) => a.value ?? a.description).join(' '));
    else if (method === 'Runtime.exceptionThrown')
      console.error('page error:', params.exceptionDetails.exception?.description ?? params.exceptionDetails.text);
  });
  const downloads = join(work, 'downloads');
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

  const patterns = [
    ['--random', '7'],                                                  // opaque
    ['--bytes', '12,3,120,60,9,4,30,200,3,40,230,4,2,1,20,40,90,2'],   // transparent, bordered
    ['--bytes', '70,9,255,255,255,255,255,255,9,255,0,7,9,7,255,255,255,5'], // beyond the names
  ];
  for (const [p, value] of patterns) {
    const json = JSON.parse(mirevo('code', p, value, '--json', '-q').toString());
    const url = pathToFileURL(join(dist, 'index.html')).href + '#' + json.code;
    await page.goto(url);
    await page.evaluate(() => window.mirevoPage.started);
    await page.waitFor((code) => {
      const s = window.mirevoPage.shown();
      return s && location.hash === '#' + code && s.bytes.join() === window.mirevoPage.bytes().join();
    }, 30000, json.code);
    const shown = await page.evaluate(() => {
      const s = window.mirevoPage.shown();
      return { side: s.side, pixels: Array.from(s.pixels) };
    });
    const expected = mirevo('render', '--code', json.code, '--size', String(shown.side), '--raw', '-q', '-o', '-');
    const d = firstDifference(Buffer.from(shown.pixels), expected);
    check(d < 0, `${p} ${value}: the view's ${shown.side}² pixels are the native render's (first difference at byte ${d})`);
    check(await page.title() === asTitle(json.summary), `${p} ${value}: the title is the summary (${await page.title()})`);

    // The Download PNG button, at an odd size.
    const side = 37 + patterns.findIndex((q) => q[1] === value) * 30;
    await page.evaluate((v) => { document.querySelector('#download-size').value = v; }, String(side));
    rmSync(downloads, { recursive: true, force: true });
    await page.evaluate(() => document.querySelector('#download').click());
    let file;
    for (let t = 0; t < 300 && !file; ++t) {
      await new Promise((r) => setTimeout(r, 100));
      const names = existsSync(downloads) ? readdirSync(downloads).filter((n) => n.endsWith('.png')) : [];
      if (names.length) file = join(downloads, names[0]);
    }
    check(file && file.endsWith(`${json.stem}.png`), `${p} ${value}: the download is named after the pattern (${file})`);
    if (file) {
      const png = decodePng(readFileSync(file));
      const raw = mirevo('render', '--code', json.code, '--size', String(side), '--raw', '-q', '-o', '-');
      const e = firstDifference(premultiplied(png.pixels), raw);
      check(png.width === side && png.height === side && e < 0,
            `${p} ${value}: the PNG's decoded ${side}² pixels are the native render's (first difference at byte ${e})`);
      check(png.texts.MagicCode === json.code, `${p} ${value}: the PNG's MagicCode text`);
      check((png.texts['XML:com.adobe.xmp'] ?? '').includes(`mirevo:MagicCode="${json.code}"`), `${p} ${value}: the PNG's XMP code`);
      // The desktop's own reader finds the code in it.
      check(mirevo('code', '--from-image', file).toString().trim() === json.code, `${p} ${value}: mirevo code --from-image reads the download`);
    }
  }

  // A change through the page's own controls: the address and the title follow.
  // As a user's choice arrives: the value, then input and change.
  await page.evaluate(() => {
    const select = document.querySelector('#setting-0');
    select.value = '5';
    for (const type of ['input', 'change']) select.dispatchEvent(new Event(type, { bubbles: true }));
  });
  await page.waitFor(() => window.mirevoPage.bytes()[0] === 5, 30000);
  const bytesNow = await page.evaluate(() => window.mirevoPage.bytes());
  const after = JSON.parse(mirevo('code', '--bytes', bytesNow.join(','), '--json', '-q').toString());
  check(await page.evaluate(() => location.hash) === '#' + after.code, 'a changed setting puts its code in the address');
  check(await page.title() === asTitle(after.summary), 'a changed setting retitles the page');
  await page.evaluate(() => document.querySelector('#undo').click());
  await page.waitFor(() => window.mirevoPage.bytes()[0] !== 5, 30000);
  check(true, 'undo takes the change back');

  // A code typed into the field: a wrong one changes nothing and says so; a right one is the
  // pattern, in the address too.
  const typedFrom = JSON.parse(mirevo('code', '--random', '11', '--json', '-q').toString());
  const beforeTyping = await page.evaluate(() => window.mirevoPage.bytes().join());
  await page.evaluate(() => { document.querySelector('#code').value = ''; });
  await page.type('#code', 'caep-not-a-code');
  await page.pressEnter();
  check(await page.evaluate(() => document.querySelector('#code').getAttribute('aria-invalid')) === 'true' &&
        await page.evaluate(() => window.mirevoPage.bytes().join()) === beforeTyping,
        'a wrong code is marked and changes nothing');
  await page.evaluate(() => { document.querySelector('#code').value = ''; });
  await page.type('#code', typedFrom.code.toUpperCase().replace(/-/g, ''));
  await page.waitFor((b) => window.mirevoPage.bytes().join() === b, 10000, typedFrom.bytes.join());
  check(await page.evaluate(() => location.hash) === '#' + typedFrom.code, 'a typed code is the pattern and the address');

  const foreign = requests.filter((u) => !/^(file|data|blob):/.test(u));
  check(foreign.length === 0, `the page requests nothing from the network (${foreign.join(', ')})`);
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
