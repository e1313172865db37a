// The picture of the screen as a PNG file, made in the browser (linked into incline-lab.js with
// --pre-js): 8-bit indexed, one palette entry per colour, as the replay runner's snapshots are.
// The zlib stream comes from CompressionStream("deflate") where the browser has it, else it is
// written as stored (uncompressed) blocks.
var inclineLabPng = (function () {
  "use strict";
  // Made at the first picture saved, not while the page starts.
  var crcTable = null;
  function crc32(bytes) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (var n = 0; n < 256; n++) {
        var c = n;
        for (var k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c >>> 0;
      }
    }
    var crc = 0xffffffff;
    for (var i = 0; i < bytes.length; i++) crc = crcTable[(crc ^ bytes[i]) & 255] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  function adler32(bytes) {
    var a = 1, b = 0;
    for (var i = 0; i < bytes.length; i++) {
      a = (a + bytes[i]) % 65521;
      b = (b + a) % 65521;
    }
    return ((b << 16) | a) >>> 0;
  }

  // A zlib stream of stored blocks: valid everywhere, only not smaller.
  function storedZlib(raw) {
    var blocks = Math.max(1, Math.ceil(raw.length / 65535));
    var out = new Uint8Array(2 + raw.length + blocks * 5 + 4);
    var at = 0;
    out[at++] = 0x78;
    out[at++] = 0x01;
    for (var i = 0; i < blocks; i++) {
      var part = raw.subarray(i * 65535, Math.min(raw.length, (i + 1) * 65535));
      out[at++] = i === blocks - 1 ? 1 : 0;
      out[at++] = part.length & 255;
      out[at++] = part.length >>> 8;
      out[at++] = ~part.length & 255;
      out[at++] = (~part.length >>> 8) & 255;
      out.set(part, at);
      at += part.length;
    }
    var check = adler32(raw);
    out[at++] = check >>> 24;
    out[at++] = (check >>> 16) & 255;
    out[at++] = (check >>> 8) & 255;
    out[at++] = check & 255;
    return Promise.resolve(out);
  }

  function zlib(raw) {
    if (typeof CompressionStream !== "function") return storedZlib(raw);
    var stream = new Blob([raw]).stream().pipeThrough(new CompressionStream("deflate"));
    return new Response(stream).arrayBuffer().then(function (buffer) {
      return new Uint8Array(buffer);
    }, function () {
      return storedZlib(raw);
    });
  }

  function chunk(type, body) {
    var out = new Uint8Array(12 + body.length);
    var view = new DataView(out.buffer);
    view.setUint32(0, body.length);
    for (var i = 0; i < 4; i++) out[4 + i] = type.charCodeAt(i);
    out.set(body, 8);
    view.setUint32(8 + body.length, crc32(out.subarray(4, 8 + body.length)));
    return out;
  }

  // pixels: width * height palette indices, row by row; palette: 3 bytes (r, g, b) an entry.
  // Gives a Promise of the PNG file's bytes.
  function indexed(pixels, width, height, palette) {
    var header = new Uint8Array(13);
    var view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header[8] = 8;  // bits a pixel
    header[9] = 3;  // palette indices
    var raw = new Uint8Array((width + 1) * height);  // each row: filter 0, then the indices
    for (var y = 0; y < height; y++) {
      raw.set(pixels.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
    }
    return zlib(raw).then(function (data) {
      var parts = [new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header),
                   chunk("PLTE", palette), chunk("IDAT", data), chunk("IEND", new Uint8Array(0))];
      var size = 0;
      parts.forEach(function (p) { size += p.length; });
      var file = new Uint8Array(size);
      var at = 0;
      parts.forEach(function (p) { file.set(p, at); at += p.length; });
      return file;
    });
  }

  return { indexed: indexed, crc32: crc32, storedZlib: storedZlib };
})();
