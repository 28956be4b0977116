// The page's service worker: it keeps the page's own files, so that after
// one visit the page loads and runs whatever the network does. The build
// puts two names in front of this text: `release`, a digest of the files,
// and `pageFiles`, the files to keep.
//
// Each load takes the kept copy at once, and asks the network only for a
// file that is not kept: a server that is slow, or that never answers,
// holds nothing up. A new release is a new worker (its first line
// differs), which the browser finds when it checks the worker in the
// background: it keeps the new files under the new release's name, takes
// over at once (the page then offers to load the new version), and drops
// the files of every earlier release.

const keptPrefix = 'matrix-report-page-';
const kept = `${keptPrefix}${release}`;

// On a first visit the page has just fetched its files, and the browser's
// own cache still holds them: they are taken from there, so that each is
// fetched once. A new release's files come past that cache, from the
// server.
async function keepFiles() {
  const names = await caches.keys();
  const earlier = names.some((name) => name.startsWith(keptPrefix) && name !== kept);
  const mode = earlier ? 'reload' : 'force-cache';
  const cache = await caches.open(kept);
  await cache.addAll(pageFiles.map((file) => new Request(file, { cache: mode })));
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepFiles().then(() => self.skipWaiting()));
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

// A file not kept comes from the network; a page address that the release
// did not list (a folder named otherwise, say), when the network fails, is
// still the page.
async function answer(request) {
  const cache = await caches.open(kept);
  const url = new URL(request.url);
  const page = url.pathname === new URL('index.html', self.registration.scope).pathname;
  const copy = await cache.match(page ? './' : request, { ignoreSearch: true });
  if (copy) return copy;
  try {
    return await fetch(request);
  } catch (error) {
    const folder = request.mode === 'navigate' ? await cache.match('./') : undefined;
    if (folder) return folder;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
