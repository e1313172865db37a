// Keeps the page's files for use without a network: the first visit stores them, later visits
// are answered from the store. The build writes the version, a digest of the files, so that a
// new build replaces the stored files and the old store is dropped.
"use strict";
var VERSION = "@VERSION@";
var CACHE = "incline-lab-" + VERSION;
var FILES = ["./", "index.html", "incline-lab.js", "incline-lab.wasm", "incline-lab.webmanifest",
             "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "reload" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf("incline-lab-") === 0 && n !== CACHE;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
