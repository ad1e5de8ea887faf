// The offline copy of the game: one build's page and files, cached whole when
// this worker installs, under a name of its own. The page comes from the
// network while there is one (so a new build shows at the next load) and
// from this cache without; the files' names carry their content's hash, so
// they come from the cache first. A build's page only ever meets its own
// files: a cache is filled from one build and the caches of others go.
var VERSION = '{{version}}';
var CACHE = 'runner-' + VERSION;
var FILES = {{files}};

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(['index.html'].concat(FILES)).then(function () {
      return cache.match('index.html');
    }).then(function (page) {
      return page.text();
    }).then(function (text) {
      // A page of another build (the server was updated meanwhile) would
      // name files this cache does not hold.
      if (text.indexOf('"version": "' + VERSION + '"') < 0) {
        return caches.delete(CACHE).then(function () {
          throw new Error('the page is of another build than ' + VERSION);
        });
      }
    });
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('runner-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(function () {
      return caches.open(CACHE).then(function (cache) {
        return cache.match('index.html');
      });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
