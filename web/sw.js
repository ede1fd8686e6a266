// Keeps every file of one build of the page, so that after one visit it loads and plays with
// the network off. Each build has a cache of its own; a newer build's worker removes the
// older caches once it takes over. The build's script fills in the version and the files.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'morbrindle-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('morbrindle-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The build's own files come from its cache; anything else (a link the game opens) from the
// network as usual.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
