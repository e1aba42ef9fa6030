// sw.js -- keeps the page's files, so that a page visited once starts offline too
'use strict';

var Kept  = 'life50-site';
var Files = ['index.html', 'inputs.js', 'page.js', 'page.css', 'icon.svg', 'icon-184.png',
             'icon-552.png', 'manifest.webmanifest',
             'life50.js', 'life50.wasm', 'examples/pair.rle', 'examples/pairs.rle',
             'examples/scatter.rle', 'examples/growth.rle'];

self.addEventListener('install', function(event) {
    event.waitUntil(caches.open(Kept).then(function(kept) { return kept.addAll(Files); })
                        .then(function() { return self.skipWaiting(); }));
});
self.addEventListener('activate', function(event) { event.waitUntil(self.clients.claim()); });

// The network first, so a rebuilt site never meets yesterday's program; the kept files when
// there is no network. The boards are in the browser's storage, not here.
self.addEventListener('fetch', function(event) {
    var request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(fetch(request).then(function(answer) {
        if (answer.ok) {
            var copy = answer.clone();
            event.waitUntil(caches.open(Kept).then(function(kept) { return kept.put(request, copy); })
                                .catch(function() {}));
        }
        return answer;
    }, function() {
        return caches.match(request, {ignoreSearch: true}).then(function(kept) {
            return kept || Response.error();
        });
    }));
});
