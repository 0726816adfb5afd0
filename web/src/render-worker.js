// A render worker's body. The page starts each worker from a blob made of the core's factory
// and this function's text (file:// pages may not load worker scripts), so it must stand on
// its own: one wasm instance per worker, rows handed in and out as transferred buffers.
'use strict';

function mirevoRenderWorker(createCore) {
  const made = createCore();
  const ready = Promise.resolve(made.ready || made);
  let buffer = 0;
  let capacity = 0;

  self.onmessage = async (event) => {
    const core = await ready;
    const job = event.data;
    for (let i = 0; i < job.bytes.length; ++i) core._mirevo_set_byte(i, job.bytes[i]);
    const size = job.width * job.rows * 4;
    if (size > capacity) {
      if (buffer) core._mirevo_free(buffer);
      buffer = core._mirevo_alloc(size);
      capacity = buffer ? size : 0;
    }
    if (!buffer) {
      self.postMessage({ id: job.id, band: job.band, failed: true });
      return;
    }
    const started = performance.now();
    const done = core._mirevo_render(buffer, job.pictureWidth, job.pictureHeight, job.x, job.y,
                                     job.width, job.rows, job.grayscale ? 1 : 0);
    const pixels = core.HEAPU8.slice(buffer, buffer + size);
    self.postMessage({ id: job.id, band: job.band, failed: !done, pixels,
                       milliseconds: performance.now() - started }, [pixels.buffer]);
  };
}
