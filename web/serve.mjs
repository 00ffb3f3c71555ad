#!/usr/bin/env node
// Serves the browser build's site (build/web/site) for a desktop browser or a phone:
//   node web/serve.mjs [--dir build/web/site] [--host 127.0.0.1] [--port 8080] [--log 1]
// Only this machine can reach the default host; --host 0.0.0.0 lets a phone on the same
// network in (the addresses to open are printed). --port 0 takes any free port. The line
// "serving DIR at URL" tells scripts where it listens; --log 1 prints a line a request:
// "GET /path STATUS BYTES ENCODING".
//
// What it sends, and what any static host of the site needs to send the same:
// - The .br or .gz copy `make web` wrote beside a file when the browser accepts that encoding
//   (brotli first), with `Content-Encoding` and `Vary: Accept-Encoding`.
// - Files named by their content's hash (name.0123456789.ext) with
//   `Cache-Control: public, max-age=31536000, immutable`: they never change under that name.
// - Everything else (index.html, manifest.webmanifest, sw.js) with `Cache-Control: no-cache`,
//   so each visit asks whether a new build is out.
// - `ETag` and `Last-Modified` on every file, and `304 Not Modified` to a request whose
//   `If-None-Match` (or, without it, `If-Modified-Since`) still holds.
// - `Content-Type: application/wasm` for the program, which streaming compilation requires.
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';

const options = { dir: 'build/web/site', host: '127.0.0.1', port: 8080, log: '' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const name = argv[i].replace(/^--/, '');
  if (!(name in options) || argv[i + 1] === undefined) {
    console.error(`serve: unknown option ${argv[i]} (--dir, --host, --port, --log)`);
    process.exit(2);
  }
  options[name] = name === 'port' ? Number(argv[i + 1]) : argv[i + 1];
}
const root = resolve(options.dir);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.css': 'text/css; charset=utf-8',
};
const hashedName = /\.[0-9a-f]{10}\.[a-z]+$/;

try {
  await stat(join(root, 'index.html'));
} catch {
  console.error(`serve: there is no build in ${root}; run \`make web\` first`);
  process.exit(1);
}

// The encodings a request accepts, from its Accept-Encoding (q=0 refuses one).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)/.exec(p)).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) out.add(name);
  }
  return out;
}

// The copy to send: [path, encoding, stats] of the .br, the .gz or the file itself.
async function variant(file, acceptEncoding) {
  const ok = accepted(acceptEncoding);
  for (const [suffix, encoding] of [['.br', 'br'], ['.gz', 'gzip']]) {
    if (!ok.has(encoding)) continue;
    try {
      return [file + suffix, encoding, await stat(file + suffix)];
    } catch {
      // no such copy: the next one, or the file as it is
    }
  }
  return [file, '', await stat(file)];
}

const server = createServer(async (req, res) => {
  const log = (status, bytes, encoding) => {
    if (options.log) console.log(`${req.method} ${req.url} ${status} ${bytes} ${encoding || '-'}`);
  };
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(root, '.' + path);
  // Nothing outside the site's folder is served, whatever the address says.
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end();
    return;
  }
  let found;
  try {
    found = await variant(file, req.headers['accept-encoding']);
    if (!found[2].isFile()) throw new Error('not a file');
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    log(404, 0);
    return;
  }
  const [sent, encoding, info] = found;
  const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
  const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
  const headers = {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Cache-Control': hashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    ETag: etag,
    'Last-Modified': modified.toUTCString(),
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  const match = req.headers['if-none-match'];
  const since = Date.parse(req.headers['if-modified-since'] || '');
  const fresh = match !== undefined
    ? match.split(',').map((t) => t.trim().replace(/^W\//, '')).some((t) => t === etag || t === '*')
    : !Number.isNaN(since) && modified.getTime() <= since;
  if (fresh) {
    res.writeHead(304, headers).end();
    log(304, 0, encoding);
    return;
  }
  let body;
  try {
    body = await readFile(sent);
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    log(404, 0);
    return;
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
  log(200, body.length, encoding);
});

server.listen(options.port, options.host, () => {
  const { port } = server.address();
  const shown = options.host === '0.0.0.0' || options.host === '::' ? '127.0.0.1' : options.host;
  console.log(`serving ${root} at http://${shown}:${port}/`);
  if (shown !== options.host) {
    for (const list of Object.values(networkInterfaces())) {
      for (const a of list || []) {
        if (a.family === 'IPv4' && !a.internal) console.log(`  on this network: http://${a.address}:${port}/`);
      }
    }
  }
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
