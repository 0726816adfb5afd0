// PNG files as Mirevo writes them: straight RGBA rows, the magic code as a PNG text entry and
// as the XMP property mirevo:MagicCode, the description and the resolution. Deflate is the
// browser's own (CompressionStream), so nothing is fetched.
'use strict';

const MirevoPng = (() => {
  const kCrcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes, crc = 0xffffffff) {
    for (let i = 0; i < bytes.length; ++i) crc = kCrcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return crc;
  }

  const latin1 = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
  const utf8 = (text) => new TextEncoder().encode(text);

  function chunk(type, data) {
    const out = new Uint8Array(12 + data.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    out.set(latin1(type), 4);
    out.set(data, 8);
    view.setUint32(8 + data.length, (crc32(out.subarray(4, 8 + data.length)) ^ 0xffffffff) >>> 0);
    return out;
  }

  const concat = (parts) => {
    const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.length;
    }
    return out;
  };

  const textChunk = (key, value) => chunk('tEXt', concat([latin1(key), [0], latin1(value)]));
  // Uncompressed international text: keyword, 0, flag 0, method 0, no language, no translation.
  const itxtChunk = (key, value) => chunk('iTXt', concat([latin1(key), [0, 0, 0, 0, 0], utf8(value)]));

  // The XMP packet as exiv2 writes it for the application's pictures, padding included.
  function xmpPacket(code) {
    return '<?xpacket begin="\ufeff" id="W5M0MpCehiHzreSzNTczkc9d"?>\n' +
      '<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="XMP Core 4.4.0-Exiv2">\n' +
      ' <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">\n' +
      '  <rdf:Description rdf:about=""\n' +
      '    xmlns:mirevo="http://mirevo.org/ns/1.0/"\n' +
      `   mirevo:MagicCode="${code}"/>\n` +
      ' </rdf:RDF>\n' +
      '</x:xmpmeta>\n' +
      (' '.repeat(100) + '\n').repeat(20) + ' '.repeat(27) + '\n' +
      '<?xpacket end="w"?>';
  }

  // The straight (unpremultiplied) form of premultiplied RGBA bytes: each colour rounded to the
  // nearest, so premultiplying it again (rounded to the nearest) gives the bytes back.
  function straightened(premultiplied) {
    const out = new Uint8ClampedArray(premultiplied.length);
    for (let i = 0; i < premultiplied.length; i += 4) {
      const a = premultiplied[i + 3];
      if (a === 255) {
        out[i] = premultiplied[i];
        out[i + 1] = premultiplied[i + 1];
        out[i + 2] = premultiplied[i + 2];
      } else if (a !== 0) {
        for (let k = 0; k < 3; ++k) out[i + k] = Math.floor((premultiplied[i + k] * 510 + a) / (2 * a));
      }
      out[i + 3] = a;
    }
    return out;
  }

  async function deflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // A PNG of width x height straight RGBA pixels carrying the pattern's code and description.
  async function encode(straight, width, height, { code, description, dotsPerInch = 100 }) {
    const rows = new Uint8Array(height * (width * 4 + 1));
    for (let y = 0; y < height; ++y) {
      // Filter 0 on every row: the pixels are what matters, not the last few percent of size.
      rows.set(straight.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
    }
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA, deflate, no filter kinds, no interlace
    const phys = new Uint8Array(9);
    const dpm = Math.round(dotsPerInch / 0.0254);
    new DataView(phys.buffer).setUint32(0, dpm);
    new DataView(phys.buffer).setUint32(4, dpm);
    phys[8] = 1;
    return concat([
      new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]),
      chunk('IHDR', header),
      itxtChunk('Description', description),
      itxtChunk('XML:com.adobe.xmp', xmpPacket(code)),
      chunk('pHYs', phys),
      textChunk('Author', 'Mirevo'),
      textChunk('MagicCode', code),
      textChunk('Software', 'Mirevo, https://mirevo.org'),
      textChunk('Title', 'Mirevo'),
      chunk('IDAT', await deflate(rows)),
      chunk('IEND', new Uint8Array(0)),
    ]);
  }

  return { encode, straightened, xmpPacket, crc32 };
})();
