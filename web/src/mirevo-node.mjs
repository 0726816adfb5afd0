#!/usr/bin/env node
// The command line's render --raw and code, over the core compiled for the web: the same words,
// the same bytes, so a test can hold the two builds side by side.
import { createRequire } from 'node:module';
import { writeFileSync, renameSync, unlinkSync, writeSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const here = dirname(fileURLToPath(import.meta.url));
let core = require(join(here, 'mirevo-core-node.cjs'))();
if (core.ready) core = await core.ready;

const kSettings = core._mirevo_setting_count();
const kMaxSide = 10000, kMaxRegionWholeSide = 100000, kDefaultSide = 600;
const str = (p) => core.UTF8ToString(p);

class UsageError extends Error {}
const quoted = (s) => s.replace(/[\x00-\x1f\x7f]/g, (c) => '\\x' + c.charCodeAt(0).toString(16).padStart(2, '0'));

// --name value, --name=value, -o value; flags take none.
function parseOptions(args, valued, flags) {
  const given = new Map();
  for (let i = 0; i < args.length; ++i) {
    let a = args[i];
    if (a === '-o') a = '--output';
    if (a === '-q') a = '--quiet';
    if (!a.startsWith('--')) throw new UsageError(`unexpected argument '${quoted(a)}'`);
    let name = a.slice(2), value;
    const eq = name.indexOf('=');
    if (eq >= 0) { value = name.slice(eq + 1); name = name.slice(0, eq); }
    if (valued.includes(name)) {
      if (value === undefined) {
        if (i + 1 >= args.length) throw new UsageError(`--${name} needs a value`);
        value = args[++i];
      }
    } else if (flags.includes(name)) {
      if (value !== undefined) throw new UsageError(`--${name} takes no value`);
      value = true;
    } else {
      throw new UsageError(`unknown option --${name}`);
    }
    given.set(name, value);
  }
  return given;
}

const wholeNumber = (s, max = Number.MAX_SAFE_INTEGER) =>
  /^[0-9]{1,20}$/.test(s) && Number(s) <= max ? Number(s) : undefined;

function withString(text, fn) {
  const n = core.lengthBytesUTF8(text) + 1, p = core._mirevo_alloc(n);
  core.stringToUTF8(text, p, n);
  try { return fn(p); } finally { core._mirevo_free(p); }
}

const settingName = (i) => str(core._mirevo_setting_name(i));

function parseLocks(list) {
  let mask = 0;
  for (const raw of list.split(',')) {
    const item = raw.trim();
    let found = wholeNumber(item, kSettings - 1);
    if (found === undefined)
      for (let i = 0; i < kSettings; ++i) if (settingName(i).toLowerCase() === item.toLowerCase()) found = i;
    if (found === undefined) {
      const names = Array.from({ length: kSettings }, (_, i) => settingName(i)).join(', ');
      throw new UsageError(`--lock: '${quoted(item)}' is not a setting; use an index 0..17 or one of: ${names}`);
    }
    mask |= 1 << found;
  }
  return mask >>> 0;
}

// The pattern options, as the command line applies them: one of --code, --bytes, --random
// (none: the defaults), then --randomize with its locks.
function applyPattern(given) {
  const chosen = ['code', 'bytes', 'random'].filter((n) => given.has(n));
  if (given.has('from-image')) throw new UsageError('--from-image is not available here');
  if (chosen.length > 1) throw new UsageError(`give only one PATTERN option (--${chosen[0]} and --${chosen[1]} given)`);
  core._mirevo_reset();
  const name = chosen[0], value = name && given.get(name);
  if (name === 'code') {
    const code = value === '-' ? '' : value;
    if (withString(code, (p) => core._mirevo_apply_code(p)) !== 0)
      throw new UsageError(`--code: '${quoted(code)}' is not a magic code (${core._mirevo_code_length()} characters, version ${core._mirevo_record_version()})`);
  } else if (name === 'bytes') {
    const parts = value.split(',').map((s) => s.trim());
    if (parts.length !== kSettings)
      throw new UsageError(`--bytes needs ${kSettings} comma-separated numbers 0..255, got ${parts.length} items`);
    const bytes = parts.map((p, i) => {
      const v = wholeNumber(p, 255);
      if (v === undefined) throw new UsageError(`--bytes item ${i} ('${p}') is not a number 0..255`);
      return v;
    });
    bytes.forEach((b, i) => core._mirevo_set_byte(i, b));
  } else if (name === 'random') {
    const state = wholeNumber(value, 0xffffffff);
    if (state === undefined) throw new UsageError(`--random: '${quoted(value)}' is not a random state 0..4294967295`);
    core._mirevo_random_set_seed(state);
    core._mirevo_randomize(0);
  }
  if (given.has('randomize')) {
    const value = given.get('randomize');
    const state = wholeNumber(value, 0xffffffff);
    if (state === undefined) throw new UsageError(`--randomize: '${quoted(value)}' is not a random state 0..4294967295`);
    const mask = given.has('lock') ? parseLocks(given.get('lock')) : 0;
    core._mirevo_random_set_seed(state);
    core._mirevo_randomize(mask);
  } else if (given.has('lock')) {
    throw new UsageError('--lock keeps settings through --randomize STATE; give it');
  }
}

function rangeNotes() {
  const notes = [];
  for (let i = 0; i < kSettings; ++i) {
    const style = core._mirevo_setting_style(i);
    if (style !== 2 && style !== 3) continue;
    const steps = core._mirevo_setting_steps(i), b = core._mirevo_byte(i);
    if (steps === 0 || b < steps) continue;
    notes.push(`setting ${i} (${settingName(i)}) is ${b}, beyond its range 0..${steps - 1}`);
  }
  return notes;
}

const kPatternOptions = ['code', 'bytes', 'random', 'randomize', 'lock', 'from-image'];

function parseSize(text, maxSide) {
  const x = text.search(/[xX]/);
  const w = wholeNumber(x < 0 ? text : text.slice(0, x));
  const h = x < 0 ? w : wholeNumber(text.slice(x + 1));
  if (w === undefined || h === undefined || w < 1 || h < 1 || w > maxSide || h > maxSide)
    throw new UsageError(`--size must be N or WxH with whole numbers 1..${maxSide}, got '${quoted(text)}'`);
  return [w, h];
}

function parseRegion(text, wholeW, wholeH) {
  const parts = text.split(',').map((s) => wholeNumber(s));
  if (parts.length !== 4 || parts.some((v) => v === undefined))
    throw new UsageError(`--region must be X,Y,W,H in whole pixels, got '${text}'`);
  const [x, y, w, h] = parts;
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
    throw new UsageError(`--region's W and H must be 1..${kMaxSide}, got '${text}'`);
  if (x + w > wholeW || y + h > wholeH)
    throw new UsageError(`--region '${text}' reaches outside the ${wholeW}x${wholeH} picture`);
  return { x, y, w, h };
}

// Written whole to a new name beside the file, then renamed over it: a failed write leaves what
// was there.
function writeOut(path, chunks) {
  if (path === '-') {
    for (const c of chunks) for (let at = 0; at < c.length;) at += writeSync(1, c, at);
    return;
  }
  const temporary = `${path}.${process.pid}.part`;
  try {
    writeFileSync(temporary, Buffer.concat(chunks));
    renameSync(temporary, path);
  } catch (e) {
    try { unlinkSync(temporary); } catch {}
    const error = new Error(`cannot write '${path}'`);
    error.io = true;
    throw error;
  }
}

function render(args) {
  const given = parseOptions(args,
    ['code', 'bytes', 'random', 'randomize', 'lock', 'from-image', 'size', 'region', 'output',
     'animation-step', 'animation-steps', 'threads'],
    ['grayscale', 'raw', 'quiet']);
  if (!given.has('raw')) throw new UsageError('this build writes raw bytes only: give --raw');
  let step, steps = core._mirevo_animation_loop_steps();
  if (given.has('animation-step')) {
    step = wholeNumber(given.get('animation-step'));
    if (step === undefined) throw new UsageError(`--animation-step must be a whole number, got '${quoted(given.get('animation-step'))}'`);
  }
  if (given.has('animation-steps')) {
    steps = wholeNumber(given.get('animation-steps'));
    if (steps === undefined) throw new UsageError(`--animation-steps must be a whole number, got '${quoted(given.get('animation-steps'))}'`);
    if (step === undefined) throw new UsageError('--animation-steps needs --animation-step');
  }
  applyPattern(given);
  const output = given.get('output');
  if (!output) throw new UsageError('no output file given (-o FILE)');
  const hasRegion = given.has('region');
  const [width, height] = given.has('size')
    ? parseSize(given.get('size'), hasRegion ? kMaxRegionWholeSide : kMaxSide)
    : [kDefaultSide, kDefaultSide];
  const region = hasRegion ? parseRegion(given.get('region'), width, height) : { x: 0, y: 0, w: width, h: height };
  if (step !== undefined) core._mirevo_animate_at_step(step, steps);
  if (!given.has('quiet')) for (const note of rangeNotes()) process.stderr.write(`mirevo render: note: ${note}\n`);

  // A band of rows at a time, as the command line does: the picture is never whole in memory.
  const rowBytes = region.w * 4;
  const bandRows = Math.max(1, Math.min(region.h, Math.floor((4 << 20) / rowBytes)));
  const band = core._mirevo_alloc(bandRows * rowBytes);
  if (!band) throw Object.assign(new Error(`not enough memory for a ${region.w}x${region.h} picture`), { io: true });
  const chunks = [];
  for (let y = 0; y < region.h; y += bandRows) {
    const rows = Math.min(bandRows, region.h - y);
    core._mirevo_render(band, width, height, region.x, region.y + y, region.w, rows, given.has('grayscale') ? 1 : 0);
    chunks.push(Buffer.from(core.HEAPU8.subarray(band, band + rows * rowBytes)));
  }
  core._mirevo_free(band);
  writeOut(output, chunks);
}

function code(args) {
  const given = parseOptions(args, ['code', 'bytes', 'random', 'randomize', 'lock', 'from-image'], ['json', 'quiet']);
  applyPattern(given);
  if (!given.has('quiet')) for (const note of rangeNotes()) process.stderr.write(`mirevo code: note: ${note}\n`);
  const magic = str(core._mirevo_code());
  if (!given.has('json')) {
    process.stdout.write(magic + '\n');
    return;
  }
  const bytes = Array.from({ length: kSettings }, (_, i) => core._mirevo_byte(i));
  const settings = bytes.map((b, i) => ({
    byte: b,
    name: settingName(i),
    text: str(core._mirevo_display_value(i)),
    value: core._mirevo_normed_value(i),
  }));
  const description = str(core._mirevo_description(0)).split('\n').slice(0, -1);
  const version = core._mirevo_record_version();
  // The keys in the order the command line's JSON writer sorts them.
  const object = {
    bytes,
    code: magic,
    description,
    record: [version, ...bytes],
    settings,
    stem: str(core._mirevo_stem()),
    summary: str(core._mirevo_summary()),
    version,
  };
  process.stdout.write(JSON.stringify(object) + '\n');
}

const commands = { render, code };
const [command, ...rest] = process.argv.slice(2);
try {
  if (!commands[command]) throw new UsageError(`unknown command '${quoted(command ?? '')}' (render, code)`);
  commands[command](rest);
} catch (e) {
  const where = commands[command] ? `mirevo ${command}` : 'mirevo';
  if (e instanceof UsageError) {
    process.stderr.write(`${where}: ${e.message}\n`);
    process.exitCode = 2;
  } else if (e.io) {
    process.stderr.write(`${where}: ${e.message}\n`);
    process.exitCode = 1;
  } else {
    throw e;
  }
}
