// The web page: the pattern, its eighteen settings, its magic code in the address, and the
// picture, rendered by the same core as the desktop application over a pool of workers.
'use strict';

(() => {
  const kViewMax = 512;
  const kAnimationTickMs = 34;  // the application's tick: 30 steps a second, rounded up
  const kLocksKey = 'mirevo.locks';
  const $ = (id) => document.getElementById(id);

  // ---- the core on the page's own thread: settings, codes, texts, the random source -------
  const made = createMirevoCore();
  const coreReady = Promise.resolve(made.ready || made);
  let core;
  const text = (p) => core.UTF8ToString(p);
  const withString = (s, fn) => {
    const n = core.lengthBytesUTF8(s) + 1;
    const p = core._mirevo_alloc(n);
    core.stringToUTF8(s, p, n);
    try {
      return fn(p);
    } finally {
      core._mirevo_free(p);
    }
  };
  const currentBytes = () => Array.from({ length: 18 }, (_, i) => core._mirevo_byte(i));
  const setCoreBytes = (bytes) => bytes.forEach((b, i) => core._mirevo_set_byte(i, b));
  const sameBytes = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

  // ---- the worker pool: row bands, one wasm instance each, nothing shared ------------------
  class RenderPool {
    constructor(count) {
      const source = `var _scriptDir;\nvar createMirevoCore = ${createMirevoCore.toString()};\n` +
        `(${mirevoRenderWorker.toString()})(createMirevoCore);\n`;
      const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
      this.workers = Array.from({ length: count }, () => new Worker(url));
      this.idle = [...this.workers];
      this.queue = [];
      this.jobs = new Map();
      this.nextId = 1;
      for (const worker of this.workers) {
        worker.onmessage = (event) => this.finished(worker, event.data);
        worker.onerror = (event) => {
          event.preventDefault();
          this.finished(worker, { id: worker.currentJob, failed: true });
        };
      }
    }

    // The region of a pictureWidth x pictureHeight picture, premultiplied RGBA. A later render
    // under the same lane drops what this one has not started: only the latest matters there.
    render({ bytes, pictureWidth, pictureHeight, x = 0, y = 0, width = pictureWidth,
             height = pictureHeight, grayscale = false, lane = null, workers = this.workers.length }) {
      if (lane !== null) this.dropLane(lane);
      const id = this.nextId++;
      const bandRows = Math.max(1, Math.ceil(height / (workers * 4)));
      const bands = Math.ceil(height / bandRows);
      return new Promise((resolve, reject) => {
        const job = {
          id, lane, resolve, reject, width, height, pixels: new Uint8Array(width * height * 4),
          remaining: bands, started: performance.now(), limit: workers, running: 0,
        };
        this.jobs.set(id, job);
        for (let band = 0; band < bands; ++band) {
          const rows = Math.min(bandRows, height - band * bandRows);
          this.queue.push({ id, band, bandRows, message: {
            id, band, bytes, pictureWidth, pictureHeight, x, y: y + band * bandRows, width, rows,
            grayscale } });
        }
        this.pump();
      });
    }

    dropLane(lane) {
      for (const job of this.jobs.values()) {
        if (job.lane !== lane) continue;
        job.dropped = true;
        this.queue = this.queue.filter((q) => q.id !== job.id);
        if (job.running === 0) this.settle(job);
      }
    }

    pump() {
      for (let i = 0; i < this.queue.length && this.idle.length > 0;) {
        const task = this.queue[i];
        const job = this.jobs.get(task.id);
        if (job.running >= job.limit) {
          ++i;
          continue;
        }
        this.queue.splice(i, 1);
        const worker = this.idle.pop();
        worker.currentJob = task.id;
        worker.currentBandRows = task.bandRows;
        ++job.running;
        worker.postMessage(task.message);
      }
    }

    finished(worker, result) {
      const job = this.jobs.get(result.id);
      const bandRows = worker.currentBandRows;
      this.idle.push(worker);
      if (job) {
        --job.running;
        --job.remaining;
        if (result.failed) job.failed = true;
        else if (!job.dropped) job.pixels.set(result.pixels, result.band * bandRows * job.width * 4);
        if (job.remaining === 0 || (job.dropped && job.running === 0)) this.settle(job);
      }
      this.pump();
    }

    settle(job) {
      if (!this.jobs.delete(job.id)) return;
      if (job.dropped) job.reject(new Error('superseded'));
      else if (job.failed) job.reject(new Error('the render failed (not enough memory?)'));
      else job.resolve({ pixels: job.pixels, milliseconds: performance.now() - job.started });
    }
  }

  // ---- page state ----------------------------------------------------------------------------
  const undoStack = [];
  const redoStack = [];
  let bytes = [];
  let controls = [];
  let pool;
  let locks = 0;
  let tiled = false;
  let animating = null;  // { step, before } while the animation runs
  let dragBefore = null;  // the bytes before a slider drag began
  let viewSide = 256;
  let shown = null;  // what the view shows: { bytes, side, tile, pixels }

  const status = (message) => {
    $('status').textContent = message;
  };

  function loadLocks() {
    try {
      locks = Number(localStorage.getItem(kLocksKey)) >>> 0;
    } catch {
      locks = 0;
    }
  }
  function saveLocks() {
    try {
      localStorage.setItem(kLocksKey, String(locks));
    } catch {
      // Storage may be off (private windows, file:// in some browsers): locks last the visit.
    }
  }

  // ---- the settings palette ------------------------------------------------------------------
  const hsvToRgb = (h, s, v) => {
    const i = Math.floor(h * 6) % 6, f = h * 6 - Math.floor(h * 6);
    const p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    return [[v, t, p], [q, v, p], [p, v, t], [p, q, v], [t, p, v], [v, p, q]][i];
  };
  const hex = (rgb) => '#' + rgb.map((c) => Math.round(c * 255).toString(16).padStart(2, '0')).join('');
  const rgbToHue = (value) => {
    const [r, g, b] = [1, 3, 5].map((k) => parseInt(value.slice(k, k + 2), 16) / 255);
    const max = Math.max(r, g, b), min = Math.min(r, g, b), d = max - min;
    if (d === 0) return 0;
    let h = max === r ? (g - b) / d : max === g ? (b - r) / d + 2 : (r - g) / d + 4;
    h /= 6;
    return h < 0 ? h + 1 : h;
  };
  // The colour dots the application's palette shows for the two colour settings.
  const kColourTone = { 9: [0.95, 1.0], 10: [1.0, 0.35] };

  function buildPalette() {
    const list = $('settings');
    controls = [];
    for (let i = 0; i < 18; ++i) {
      const name = text(core._mirevo_setting_name(i));
      const style = core._mirevo_setting_style(i);
      const steps = core._mirevo_setting_steps(i);
      const row = document.createElement('div');
      row.className = 'setting';
      const id = `setting-${i}`;
      const label = document.createElement('label');
      label.htmlFor = id;
      label.textContent = name;
      const value = document.createElement('output');
      value.htmlFor = id;
      value.id = `${id}-text`;
      let input;
      if (style === 3) {
        input = document.createElement('select');
        for (let k = 0; k < steps; ++k) {
          const option = document.createElement('option');
          option.value = String(k);
          option.textContent = text(core._mirevo_display_value_at(i, k));
          input.append(option);
        }
      } else {
        input = document.createElement('input');
        input.type = 'range';
        input.min = '0';
        input.max = String(style === 2 ? steps - 1 : 255);
        input.step = '1';
      }
      input.id = id;
      input.setAttribute('aria-describedby', value.id);
      const lock = document.createElement('input');
      lock.type = 'checkbox';
      lock.className = 'lock';
      lock.id = `${id}-lock`;
      lock.setAttribute('aria-label', `Lock ${name}`);
      lock.title = `Keep ${name} when randomizing`;
      lock.checked = (locks >>> i) & 1;
      lock.addEventListener('change', () => {
        locks = lock.checked ? (locks | (1 << i)) >>> 0 : (locks & ~(1 << i)) >>> 0;
        saveLocks();
      });
      const lockLabel = document.createElement('label');
      lockLabel.className = 'lock-label';
      lockLabel.append(lock, document.createTextNode('Lock'));
      row.append(label, input, value);
      let colour = null;
      if (style === 4 && kColourTone[i]) {
        colour = document.createElement('input');
        colour.type = 'color';
        colour.className = 'colour';
        colour.setAttribute('aria-label', `Pick ${name}`);
        colour.addEventListener('input', () => {
          const b = Math.round(rgbToHue(colour.value) * 255);
          changeSetting(i, b, true);
        });
        colour.addEventListener('change', () => endDrag(name));
        row.append(colour);
      }
      row.append(lockLabel);
      input.addEventListener('input', () => changeSetting(i, Number(input.value), style !== 3));
      input.addEventListener('change', () => endDrag(name));
      list.append(row);
      controls.push({ input, value, style, steps, colour, lock });
    }
  }

  function refreshPalette() {
    bytes.forEach((b, i) => {
      const c = controls[i];
      const shownText = text(core._mirevo_display_value(i));
      if (c.style === 3) {
        // A byte beyond the named values renders as defined; the list names it as it is.
        let extra = c.input.querySelector('option[data-extra]');
        if (b >= c.steps) {
          if (!extra) {
            extra = document.createElement('option');
            extra.dataset.extra = '1';
            c.input.append(extra);
          }
          extra.value = String(b);
          extra.textContent = `${shownText} (byte ${b})`;
        } else if (extra) {
          extra.remove();
        }
        c.input.value = String(b);
      } else {
        if (c.style === 2) c.input.max = String(Math.max(c.steps - 1, b));
        c.input.value = String(b);
        c.input.setAttribute('aria-valuetext', shownText.trim());
      }
      c.value.textContent = shownText;
      if (c.colour) {
        const [s, v] = kColourTone[i];
        c.colour.value = hex(hsvToRgb(core._mirevo_normed_value(i) % 1, s, v));
      }
      c.lock.checked = (locks >>> i) & 1;
    });
  }

  // ---- changes and history -------------------------------------------------------------------
  function show(newBytes) {
    bytes = newBytes.slice();
    setCoreBytes(bytes);
    const code = text(core._mirevo_code());
    const summary = text(core._mirevo_summary());
    document.title = summary;
    $('summary').textContent = summary;
    const field = $('code');
    if (document.activeElement !== field || field.dataset.valid !== 'false') field.value = code;
    field.removeAttribute('aria-invalid');
    field.dataset.valid = 'true';
    const link = new URL(location.href);
    link.hash = code;
    $('link').href = link.href;
    $('link').textContent = link.href;
    if (decodeURIComponent(location.hash.slice(1)) !== code) {
      try {
        history.replaceState(null, '', link.href);
      } catch {
        location.replace(link.href);
      }
    }
    refreshPalette();
    $('back').disabled = $('undo').disabled = undoStack.length === 0;
    $('redo').disabled = redoStack.length === 0;
    renderView();
  }

  function commit(newBytes, what) {
    stopAnimation();
    if (sameBytes(newBytes, bytes)) return;
    undoStack.push(bytes.slice());
    redoStack.length = 0;
    show(newBytes);
    if (what) status(what);
  }

  // A slider drag is one step of the history, whatever number of values it passes through.
  function changeSetting(i, value, dragging) {
    stopAnimation();
    if (dragging) {
      if (!dragBefore) dragBefore = bytes.slice();
      const next = bytes.slice();
      next[i] = value;
      show(next);
    } else {
      const next = bytes.slice();
      next[i] = value;
      commit(next);
    }
  }

  function endDrag() {
    if (!dragBefore) return;
    if (!sameBytes(dragBefore, bytes)) {
      undoStack.push(dragBefore);
      redoStack.length = 0;
    }
    dragBefore = null;
    show(bytes);
  }

  function undo() {
    stopAnimation();
    if (undoStack.length === 0) return;
    redoStack.push(bytes.slice());
    show(undoStack.pop());
    status('Back to the pattern before');
  }

  function redo() {
    stopAnimation();
    if (redoStack.length === 0) return;
    undoStack.push(bytes.slice());
    show(redoStack.pop());
    status('Change made again');
  }

  function randomize() {
    setCoreBytes(bytes);
    core._mirevo_randomize(locks);
    commit(currentBytes(), 'Randomized');
  }

  function reset() {
    core._mirevo_reset();
    commit(currentBytes(), 'Reset to the defaults');
  }

  // The code as typed or pasted: either case, with or without dashes. A wrong one changes
  // nothing and says why.
  function applyCodeText(raw, from) {
    const code = raw.trim();
    const before = currentBytes();
    const result = withString(code, (p) => core._mirevo_apply_code(p));
    if (result === 0) {
      const next = currentBytes();
      setCoreBytes(before);
      commit(next, from === 'address' ? 'Pattern from the address' : 'Pattern from the code');
      return true;
    }
    const field = $('code');
    field.setAttribute('aria-invalid', 'true');
    field.dataset.valid = 'false';
    status(result === 2
      ? `Not a magic code of this version (version ${core._mirevo_record_version()})`
      : `Not a magic code: a code has ${core._mirevo_code_length()} characters, dashes included`);
    return false;
  }

  // ---- the animation -------------------------------------------------------------------------
  function startAnimation() {
    if (animating) return;
    animating = { step: 0, before: bytes.slice(), timer: 0, inFlight: false };
    $('animate').setAttribute('aria-pressed', 'true');
    status('Animating');
    tick();
  }

  function tick() {
    if (!animating || animating.inFlight) return;
    setCoreBytes(bytes);
    core._mirevo_animate_at_step(animating.step, core._mirevo_animation_loop_steps());
    animating.step = (animating.step + 1) % core._mirevo_animation_loop_steps();
    animating.inFlight = true;
    const frame = currentBytes();
    bytes = frame;
    renderView().finally(() => {
      if (!animating) return;
      animating.inFlight = false;
      animating.timer = setTimeout(tick, kAnimationTickMs);
    });
  }

  // The frame on screen is where the animation leaves the pattern: a step of its own.
  function stopAnimation() {
    if (!animating) return;
    clearTimeout(animating.timer);
    const before = animating.before;
    animating = null;
    $('animate').setAttribute('aria-pressed', 'false');
    if (!sameBytes(before, bytes)) {
      undoStack.push(before);
      redoStack.length = 0;
    }
    show(bytes);
    status('Animation stopped');
  }

  // ---- the view ------------------------------------------------------------------------------
  function measureView() {
    const box = $('view-box');
    const side = Math.max(64, Math.min(kViewMax, Math.floor(box.clientWidth)));
    if (side !== viewSide) {
      viewSide = side;
      renderView();
    }
  }

  async function renderView() {
    if (!pool) return;
    const side = viewSide;
    const tile = tiled ? Math.max(1, Math.floor(side / 3)) : side;
    const want = bytes.slice();
    let result;
    try {
      result = await pool.render({ bytes: want, pictureWidth: tile, pictureHeight: tile,
                                   grayscale: $('grayscale').checked, lane: 'view' });
    } catch (e) {
      if (e.message !== 'superseded') status(e.message);
      return;
    }
    const canvas = $('view');
    canvas.width = tiled ? tile * 3 : side;
    canvas.height = canvas.width;
    const context = canvas.getContext('2d');
    const image = new ImageData(MirevoPng.straightened(result.pixels), tile, tile);
    for (let ty = 0; ty < (tiled ? 3 : 1); ++ty)
      for (let tx = 0; tx < (tiled ? 3 : 1); ++tx) context.putImageData(image, tx * tile, ty * tile);
    canvas.setAttribute('aria-label', `${tiled ? 'Tiled 3 by 3: ' : ''}${text(core._mirevo_summary())}`);
    shown = { bytes: want, side: tile, tiled, grayscale: $('grayscale').checked,
              pixels: result.pixels, milliseconds: result.milliseconds };
    document.body.dataset.rendered = String((Number(document.body.dataset.rendered) || 0) + 1);
  }

  // ---- Download PNG --------------------------------------------------------------------------
  async function picturePng(side) {
    const result = await pool.render({ bytes: bytes.slice(), pictureWidth: side, pictureHeight: side,
                                       grayscale: $('grayscale').checked });
    setCoreBytes(bytes);
    const description = text(core._mirevo_summary());
    const code = text(core._mirevo_code());
    const png = await MirevoPng.encode(MirevoPng.straightened(result.pixels), side, side,
                                       { code, description });
    return { png, name: `${text(core._mirevo_stem())}.png`, pixels: result.pixels };
  }

  async function download() {
    const field = $('download-size');
    const side = Number(field.value);
    if (!Number.isInteger(side) || side < 1 || side > 10000) {
      field.setAttribute('aria-invalid', 'true');
      status('The size is a whole number of pixels, 1 to 10000');
      field.focus();
      return;
    }
    field.removeAttribute('aria-invalid');
    const button = $('download');
    button.disabled = true;
    status(`Rendering ${side} × ${side}…`);
    try {
      const { png, name } = await picturePng(side);
      const url = URL.createObjectURL(new Blob([png], { type: 'image/png' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      status(`Saved ${name}`);
    } catch (e) {
      status(`Could not make the picture: ${e.message}`);
    } finally {
      button.disabled = false;
    }
  }

  // ---- start ---------------------------------------------------------------------------------
  function codeFromAddress() {
    const hash = decodeURIComponent(location.hash.slice(1)).trim();
    return hash || null;
  }

  async function start() {
    core = await coreReady;
    loadLocks();
    const seed = crypto.getRandomValues(new Uint32Array(1))[0] & 0x7fffffff;
    core._mirevo_random_set_seed(seed || 1);
    buildPalette();
    const threads = Math.max(1, Math.min(16, navigator.hardwareConcurrency || 4));
    pool = new RenderPool(threads);

    const fromAddress = codeFromAddress();
    let ok = false;
    if (fromAddress) {
      ok = withString(fromAddress, (p) => core._mirevo_apply_code(p)) === 0;
      if (!ok) status('The address holds no magic code of this version: showing the defaults');
    }
    if (!fromAddress) core._mirevo_randomize(0);
    bytes = currentBytes();
    show(bytes);

    $('randomize').addEventListener('click', randomize);
    $('back').addEventListener('click', undo);
    $('undo').addEventListener('click', undo);
    $('redo').addEventListener('click', redo);
    $('reset').addEventListener('click', () => {
      if (confirm('Reset every setting to its default?')) reset();
    });
    $('animate').addEventListener('click', () => (animating ? stopAnimation() : startAnimation()));
    $('tiled').addEventListener('click', () => {
      tiled = !tiled;
      $('tiled').setAttribute('aria-pressed', String(tiled));
      renderView();
    });
    $('grayscale').addEventListener('change', renderView);
    $('code-form').addEventListener('submit', (event) => {
      event.preventDefault();
      applyCodeText($('code').value, 'field');
    });
    $('code').addEventListener('paste', () => setTimeout(() => applyCodeText($('code').value, 'field')));
    $('code').addEventListener('input', () => {
      // Applied as soon as it has a whole code's letters; Enter applies anything sooner.
      const letters = (s) => s.replace(/[\s-]/g, '').length;
      setCoreBytes(bytes);
      if (letters($('code').value) === letters(text(core._mirevo_code()))) applyCodeText($('code').value, 'field');
    });
    $('download-form').addEventListener('submit', (event) => {
      event.preventDefault();
      download();
    });
    window.addEventListener('hashchange', () => {
      const code = codeFromAddress();
      setCoreBytes(bytes);
      if (code && code !== text(core._mirevo_code())) applyCodeText(code, 'address');
    });
    document.addEventListener('keydown', (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
      if (event.target.matches('input[type=text], textarea')) return;
      const key = event.key.toLowerCase();
      if (key === 'z' && !event.shiftKey) undo();
      else if ((key === 'z' && event.shiftKey) || key === 'y') redo();
      else return;
      event.preventDefault();
    });
    new ResizeObserver(measureView).observe($('view-box'));
    measureView();
    document.body.dataset.ready = 'true';
  }

  // For the page's own tests and for scripts: the pattern and the pictures it makes.
  window.mirevoPage = {
    started: coreReady.then(() => new Promise((resolve) => {
      const wait = () => (document.body.dataset.ready === 'true' ? resolve() : setTimeout(wait, 10));
      wait();
    })),
    bytes: () => bytes.slice(),
    shown: () => shown,
    picturePng,
    render: (options) => pool.render(options),
    workerCount: () => pool.workers.length,
  };

  start().catch((e) => {
    status(`Mirevo could not start: ${e.message}`);
    throw e;
  });
})();
