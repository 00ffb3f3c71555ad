#!/usr/bin/env node
// Serves the browser build (build/web) for a desktop browser or a phone:
//   node web/serve.mjs [--dir build/web] [--host 127.0.0.1] [--port 8080]
// Only this machine can reach the default host; --host 0.0.0.0 lets a phone on the same
// network in (the addresses to open are printed). --port 0 takes any free port. The line
// "serving DIR at URL" tells scripts where it listens.
import { createServer } from 'node:http';
import { networkInterfaces } from 'node:os';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';

const options = { dir: 'build/web', host: '127.0.0.1', port: 8080 };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const name = argv[i].replace(/^--/, '');
  if (!(name in options) || argv[i + 1] === undefined) {
    console.error(`serve: unknown option ${argv[i]} (--dir, --host, --port)`);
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

try {
  await stat(join(root, 'index.html'));
} catch {
  console.error(`serve: there is no build in ${root}; run \`make web\` first`);
  process.exit(1);
}

const server = createServer(async (req, res) => {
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
  // Nothing outside the build folder is served, whatever the address says.
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end();
    return;
  }
  try {
    const body = await readFile(file);
    res.writeHead(200, {
      'Content-Type': types[extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      // Every visit asks again, so a new build shows at once; the service worker keeps the
      // copy for play without a network.
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    res.end(req.method === 'HEAD' ? undefined : body);
  } catch {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  }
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
