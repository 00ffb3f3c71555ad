#!/usr/bin/env node
// Draws the page's icons in the game's look: a small board of stone tiles on green sides seen
// from the game's angle, the lit trail from the start ring to the purple end, on the first
// world's pale green. Writes web/icon-192.png and web/icon-512.png, and web/icon-maskable-512.png
// with the drawing shrunk into the middle circle that every launcher's mask keeps (committed;
// run again after changing the drawing: node web/make-icon.mjs).
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const hex = (h) => [(h >> 16) & 255, (h >> 8) & 255, h & 255];
const colours = {
  sky: hex(0xbfe3a8), top: hex(0xa3a79a), topLit: hex(0xb4b8aa), left: hex(0x5e9e3f),
  right: hex(0x477a2f), trail: hex(0xffe45c), glow: hex(0xfff6b0), end: hex(0x8e44c9),
  endRim: hex(0x6b2f9c), ring: hex(0x2fae6a), white: hex(0xffffff),
};

// `zoom` below 1 shrinks the drawing about its middle (256, 292 in 512 units).
function draw(size, zoom = 1) {
  const px = new Float32Array(size * size * 3);
  for (let i = 0; i < size * size; ++i) px.set(colours.sky, i * 3);
  const s = (size / 512) * zoom;
  const ox = zoom === 1 ? 0 : size / 2 - 256 * s;
  const oy = zoom === 1 ? 0 : size / 2 - 292 * s;
  // Paints `inside(x, y)` (in 512 units) with 4 x 4 samples a pixel for smooth edges.
  const paint = (box, inside, colour, alpha = 1) => {
    const [x0, y0, x1, y1] = [box[0] * s + ox, box[1] * s + oy, box[2] * s + ox, box[3] * s + oy];
    for (let y = Math.max(0, Math.floor(y0)); y < Math.min(size, Math.ceil(y1)); ++y) {
      for (let x = Math.max(0, Math.floor(x0)); x < Math.min(size, Math.ceil(x1)); ++x) {
        let hit = 0;
        for (let sy = 0; sy < 4; ++sy) {
          for (let sx = 0; sx < 4; ++sx) {
            if (inside((x + (sx + 0.5) / 4 - ox) / s, (y + (sy + 0.5) / 4 - oy) / s)) ++hit;
          }
        }
        if (!hit) continue;
        const a = (alpha * hit) / 16;
        const o = (y * size + x) * 3;
        for (let c = 0; c < 3; ++c) px[o + c] = px[o + c] * (1 - a) + colour[c] * a;
      }
    }
  };
  const polygon = (points, colour, alpha) => {
    const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
    const inside = (x, y) => {
      let odd = false;
      for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
        const [xi, yi] = points[i], [xj, yj] = points[j];
        if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) odd = !odd;
      }
      return odd;
    };
    paint([Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)], inside, colour, alpha);
  };
  const ellipse = (cx, cy, rx, ry, colour, alpha) =>
    paint([cx - rx, cy - ry, cx + rx, cy + ry],
          (x, y) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, colour, alpha);
  const segment = (a, b, width, colour, alpha) => {
    const dx = b[0] - a[0], dy = b[1] - a[1], l = Math.hypot(dx, dy);
    const nx = (-dy / l) * width / 2, ny = (dx / l) * width / 2;
    polygon([[a[0] + nx, a[1] + ny], [b[0] + nx, b[1] + ny], [b[0] - nx, b[1] - ny], [a[0] - nx, a[1] - ny]], colour, alpha);
    ellipse(b[0], b[1], width / 2, width / 2, colour, alpha);
  };

  // The game's view: x to the lower right, z to the lower left, y up.
  const unit = 86, cx = 256, cy = 150;
  const at = (x, y, z) => [cx + (x - z) * unit * 0.866, cy + (x + z) * unit * 0.5 - y * unit];
  const trail = [[0, 0], [1, 0], [1, 1], [1, 2], [2, 2]];
  const onTrail = (i, j) => trail.some(([a, b]) => a === i && b === j);
  const gap = 0.08, depth = 0.32;
  for (let sum = 0; sum <= 4; ++sum) {
    for (let i = 0; i <= 2; ++i) {
      const j = sum - i;
      if (j < 0 || j > 2) continue;
      const x0 = i + gap, x1 = i + 1 - gap, z0 = j + gap, z1 = j + 1 - gap;
      polygon([at(x0, 0, z1), at(x1, 0, z1), at(x1, -depth, z1), at(x0, -depth, z1)], colours.left);
      polygon([at(x1, 0, z0), at(x1, 0, z1), at(x1, -depth, z1), at(x1, -depth, z0)], colours.right);
      polygon([at(x0, 0, z0), at(x1, 0, z0), at(x1, 0, z1), at(x0, 0, z1)],
              onTrail(i, j) ? colours.topLit : colours.top);
    }
  }
  const centre = ([i, j]) => at(i + 0.5, 0, j + 0.5);
  for (let k = 1; k < trail.length; ++k) {
    segment(centre(trail[k - 1]), centre(trail[k]), 34, colours.glow, 0.55);
  }
  for (let k = 1; k < trail.length; ++k) {
    segment(centre(trail[k - 1]), centre(trail[k]), 16, colours.trail);
  }
  const [sx, sy] = centre(trail[0]);
  ellipse(sx, sy, 34, 20, colours.ring);
  ellipse(sx, sy, 22, 12.5, colours.white);
  ellipse(sx, sy, 12, 7, colours.trail);
  const [ex, ey] = centre(trail[trail.length - 1]);
  ellipse(ex, ey + 4, 36, 21, colours.endRim);
  ellipse(ex, ey, 36, 21, colours.end);
  ellipse(ex, ey - 2, 24, 13, hex(0xb07be0));
  return px;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
function png(size, px) {
  const raw = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; ++y) {
    raw[y * (size * 3 + 1)] = 0;
    for (let x = 0; x < size * 3; ++x) {
      raw[y * (size * 3 + 1) + 1 + x] = Math.max(0, Math.min(255, Math.round(px[y * size * 3 + x])));
    }
  }
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc32(body), body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const here = dirname(fileURLToPath(import.meta.url));
for (const size of [192, 512]) {
  writeFileSync(join(here, `icon-${size}.png`), png(size, draw(size)));
}
// A mask may cut everything outside the circle of 40 % of the side around the middle: the
// drawing's farthest corner lands at 35 %.
writeFileSync(join(here, 'icon-maskable-512.png'), png(512, draw(512, 0.8)));
