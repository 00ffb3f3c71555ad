// Keeps the game's files for play without a network: every file is fetched from the server
// when it answers (so a new build arrives at once) and from this cache when it does not.
'use strict';
const CACHE = 'trailmaze';
const FILES = ['./', 'index.html', 'page.js', 'trailmaze.js', 'trailmaze.wasm',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok && response.type === 'basic') {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true })
        .then((hit) => hit || Promise.reject(new Error('offline and not cached: ' + request.url)))));
});
