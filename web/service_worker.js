// The page's service worker: it keeps the page's own files, so that after
// one visit the page loads and runs with the network gone. The build puts
// two names in front of this text: `release`, a digest of the files, and
// `pageFiles`, the files to keep.
//
// Each load asks the network first and takes the kept copy only when the
// network fails, so a page that is served always shows what the server
// has. A new release is a new worker (its first line differs): it keeps
// the new files under the new release's name, takes over at once, and
// drops the files of every earlier release.

const keptPrefix = 'matrix-report-page-';
const kept = `${keptPrefix}${release}`;

self.addEventListener('install', (event) => {
  // Past the browser's own cache, so that the kept files are the server's.
  const fresh = pageFiles.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(
    caches
      .open(kept)
      .then((cache) => cache.addAll(fresh))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith(keptPrefix) && name !== kept)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

async function keptCopy(request) {
  const cache = await caches.open(kept);
  const copy = await cache.match(request, { ignoreSearch: true });
  if (copy) return copy;
  // A page address the release did not list (index.html?x, a folder
  // named otherwise) is still the page.
  if (request.mode === 'navigate') {
    const page = await cache.match('./');
    if (page) return page;
  }
  return Response.error();
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch(() => keptCopy(request)));
});
