// Keeps one whole build of the game for launches without a network, and for fast ones with it.
// `make web` writes BUILD (the build's id) and FILES (what a launch needs) above this text.
//
// - install fills this build's own cache with every file or fails whole, so a download cut
//   half-way leaves the build before it in charge, untouched.
// - activate deletes every other build's cache once this one is complete.
// - Hashed files (named by their content) come from the cache first. The page comes from the
//   network, with a 3 s time-out, then from the cache; a page of another build than this
//   worker's is not shown: the cached page of this build is, and the worker of the new build
//   installs beside it, taking over once it holds its build whole.
'use strict';
const PREFIX = 'trailmaze-';
const CACHE = PREFIX + BUILD;
const PAGE_TIMEOUT_MS = 3000;
const buildOf = (html) => (/<meta name="trailmaze-build" content="([^"]*)"/.exec(html) || [])[1];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      // The page must be this build's: a server that already has a newer one fails the install.
      const page = await fetch('./', { cache: 'no-cache' });
      const html = await page.clone().text();
      if (!page.ok || buildOf(html) !== BUILD) throw new Error('the page on the server is of another build');
      await cache.put('./', page.clone());
      await cache.put('index.html', page);
      // Hashed files never change under their name: the copies the page just downloaded serve.
      await cache.addAll(FILES.filter((f) => f !== './' && f !== 'index.html'));
    } catch (e) {
      console.warn('trailmaze: build ' + BUILD + ' could not be kept whole: ' + e);
      await caches.delete(CACHE);
      throw e;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function fromCache(request) {
  const cache = await caches.open(CACHE);
  return cache.match(request, { ignoreSearch: true });
}

// The network's page when it answers within the time-out and is of this build; otherwise the
// cached one (and a newer build on the server starts this worker's update).
async function page(request) {
  const cached = fromCache('./');
  let timer;
  const late = new Promise((done) => { timer = setTimeout(done, PAGE_TIMEOUT_MS, null); });
  let other = null;  // a page of another build, shown only when this build has none cached
  const network = fetch(request, { cache: 'no-cache' }).then(async (response) => {
    if (!response.ok) return null;
    const html = await response.clone().text();
    if (buildOf(html) === BUILD) return response;
    other = response;
    self.registration.update().catch(() => {});
    return null;
  }).catch(() => null);
  const answer = await Promise.race([network, late]);
  clearTimeout(timer);
  return answer || (await cached) || (await network) || other || Response.error();
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (!FILES.includes(name)) return;  // the network's, as without a worker
  event.respondWith(fromCache(request).then((hit) => hit || fetch(request)));
});
