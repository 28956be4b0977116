// The served page kept on this device by its service worker, where the
// browser allows it (a page from this machine or over https), so that after
// one visit it loads from what is kept, whatever the network does. A new
// release, which the worker takes in the background, is said in a word
// with a button that loads it.

function showNewVersion() {
  document.getElementById('new-version').hidden = false;
}

export function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  const note = document.getElementById('offline-note');
  const workers = navigator.serviceWorker;
  // A page that a worker already gave is an older release when another
  // worker takes it over.
  const keptBefore = workers.controller !== null;
  workers.addEventListener('controllerchange', () => {
    if (keptBefore) showNewVersion();
  });
  document.getElementById('load-new-version').addEventListener('click', () => window.location.reload());
  window.addEventListener('load', () => {
    workers
      .register('service_worker.js')
      .then(() => workers.ready)
      .then(() => {
        note.textContent = 'This page is kept on this device: it loads and runs without the network too.';
      })
      .catch((error) => {
        note.textContent = `This page could not be kept for use without the network: ${error.message}`;
      });
  });
}
