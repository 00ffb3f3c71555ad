#!/usr/bin/env node
// Lays out the browser build's site from the linked program and web/ (run by `make web`):
//   node web/package.mjs --program DIR --page web --out build/web [--stamp TEXT]
// DIR holds trailmaze.js and trailmaze.wasm as the linker wrote them.
//
// - One build id for the whole build, from the bytes of every file in it (and --stamp, which
//   tests use to make a second build of the same program). The glue starts by naming it
//   (self.trailmazeGlueBuild) and the program carries it in a custom section
//   "trailmaze-build", so the page can refuse a glue and a program of different builds.
// - The program, its glue, page.js and the icons are named by a hash of their content
//   (trailmaze.1a2b3c4d5e.wasm) and never change under their name: a server sends them
//   with `Cache-Control: immutable`. index.html, manifest.webmanifest and sw.js keep their
//   names and are asked for again on each visit.
// - index.html gets the build id, the hashed names and the program's size (the loading bar
//   counts the unpacked bytes, whatever the server compresses); sw.js gets the build id and
//   the list of files the service worker keeps.
// - Every file that compresses gets a .br and a .gz copy beside it for the server to send.
// - Hashed files of earlier builds are removed from --out.
// Prints one line a file: its name, bytes, gzip and brotli bytes.
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const options = { program: '', page: '', out: '', stamp: '' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const name = argv[i].replace(/^--/, '');
  if (!(name in options) || argv[i + 1] === undefined) {
    console.error(`package: unknown option ${argv[i]} (--program, --page, --out, --stamp)`);
    process.exit(2);
  }
  options[name] = argv[i + 1];
}
for (const name of ['program', 'page', 'out']) {
  if (!options[name]) {
    console.error(`package: --${name} is needed`);
    process.exit(2);
  }
}

const read = (dir, name) => readFileSync(join(dir, name));
const hash = (...parts) => {
  const h = createHash('sha256');
  for (const p of parts) h.update(p);
  return h.digest('hex');
};

const glue = read(options.program, 'trailmaze.js');
const program = read(options.program, 'trailmaze.wasm');
const pageScript = read(options.page, 'page.js');
const pageTemplate = read(options.page, 'index.html').toString('utf8');
const workerTemplate = read(options.page, 'sw.js').toString('utf8');
const manifestTemplate = read(options.page, 'manifest.webmanifest').toString('utf8');
const icons = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
const screenshots = readdirSync(options.page).filter((n) => /^screenshot-.*\.png$/.test(n)).sort();

const build = hash(glue, program, pageScript, pageTemplate, workerTemplate, manifestTemplate,
                   ...icons.map((n) => read(options.page, n)), options.stamp).slice(0, 12);

// A WebAssembly custom section: id 0, its size, the name and the payload.
function leb(n) {
  const out = [];
  do {
    let b = n & 0x7f;
    n >>>= 7;
    if (n) b |= 0x80;
    out.push(b);
  } while (n);
  return Buffer.from(out);
}
function customSection(name, payload) {
  const body = Buffer.concat([leb(Buffer.byteLength(name)), Buffer.from(name), payload]);
  return Buffer.concat([Buffer.from([0]), leb(body.length), body]);
}

const files = new Map();  // name on the site -> bytes
const hashed = (stem, ext, bytes) => {
  const name = `${stem}.${hash(bytes).slice(0, 10)}.${ext}`;
  files.set(name, bytes);
  return name;
};
const names = {
  glue: hashed('trailmaze', 'js', Buffer.concat([Buffer.from(`self.trailmazeGlueBuild = "${build}";\n`), glue])),
  program: hashed('trailmaze', 'wasm', Buffer.concat([program, customSection('trailmaze-build', Buffer.from(build))])),
  page: hashed('page', 'js', pageScript),
};
const iconNames = Object.fromEntries(icons.map((n) => [n, hashed(n.replace(/\.png$/, ''), 'png', read(options.page, n))]));
// Screenshots are for the install dialog only: they keep their names and the worker skips them.
for (const n of screenshots) files.set(n, read(options.page, n));

const fill = (template, values) => template.replace(/\{\{([a-zA-Z0-9.-]+)\}\}/g, (whole, key) => {
  if (!(key in values)) throw new Error(`package: no value for ${whole}`);
  return values[key];
});
const values = {
  build, glue: names.glue, program: names.program, page: names.page,
  programBytes: String(files.get(names.program).length),
  ...Object.fromEntries(Object.entries(iconNames)),
};
files.set('index.html', Buffer.from(fill(pageTemplate, values)));
const manifest = JSON.parse(fill(manifestTemplate, values));
manifest.screenshots = screenshots.map((n) => {
  const png = read(options.page, n);
  const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
  return { src: n, sizes: `${w}x${h}`, type: 'image/png', form_factor: w > h ? 'wide' : 'narrow' };
});
files.set('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 2) + '\n'));
// The worker keeps everything a launch needs: the page under both its names, and each hashed file.
const kept = ['./', 'index.html', 'manifest.webmanifest', names.page, names.glue, names.program,
              ...Object.values(iconNames)];
files.set('sw.js', Buffer.from(`const BUILD = ${JSON.stringify(build)};\n` +
                               `const FILES = ${JSON.stringify(kept)};\n` + workerTemplate));

// Earlier builds' hashed files and their compressed copies go.
const isHashed = (n) => /\.[0-9a-f]{10}\.(js|wasm|png)(\.br|\.gz)?$/.test(n);
for (const n of readdirSync(options.out)) {
  const base = n.replace(/\.(br|gz)$/, '');
  if ((isHashed(n) && !files.has(base)) || n === 'trailmaze.js' || n === 'trailmaze.wasm') {
    rmSync(join(options.out, n));
  }
}

const compressible = /\.(html|js|wasm|webmanifest|json|css|svg)$/;
const rows = [];
for (const [name, bytes] of files) {
  const path = join(options.out, name);
  // Unchanged files keep their time stamp, so a server's Last-Modified stays true.
  const same = existsSync(path) && readFileSync(path).equals(bytes);
  if (!same) writeFileSync(path, bytes);
  let gz = 0, br = 0;
  if (compressible.test(name)) {
    const gzipped = gzipSync(bytes, { level: 9 });
    const brotli = brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    });
    gz = gzipped.length;
    br = brotli.length;
    if (!same || !existsSync(path + '.gz')) writeFileSync(path + '.gz', gzipped);
    if (!same || !existsSync(path + '.br')) writeFileSync(path + '.br', brotli);
  }
  rows.push({ name, bytes: bytes.length, gzip: gz, brotli: br });
}
writeFileSync(join(options.out, 'build.json'), JSON.stringify({ build, files: rows }, null, 2) + '\n');
console.log(`package: build ${build}`);
for (const r of rows) {
  console.log(`  ${r.name.padEnd(36)} ${String(r.bytes).padStart(9)}` +
              (r.gzip ? `  gzip ${String(r.gzip).padStart(8)}  br ${String(r.brotli).padStart(8)}` : ''));
}
