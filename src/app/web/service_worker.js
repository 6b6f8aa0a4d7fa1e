// Keeps the site for a start with no network. Each version of the site, named by a hash of its files, is kept in a
// cache of its own, and is installed only once every one of its files has come with the contents that the site was
// built with. A page is served wholly from one version: the page names its version in the address of each of its
// files, and each start takes the newest version that is installed. The site's tools write `site` as it is built.
'use strict';

const site = @SITE@;
const kCachePrefix = 'tapmoor-';
const cacheName = kCachePrefix + site.version;
const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (byte) { return byte.toString(16).padStart(2, '0'); }).join('');
}

// A file that has come with other contents than this version's (the host is already serving another) fails the
// install, and the version that is installed stays.
// Asked for at the address that the page of this version used, the browser may have it already.
function fetchChecked(name) {
  return fetch(new URL(name + '?v=' + site.version, scope), {cache: 'no-cache'}).then(function (reply) {
    if (!reply.ok) throw new Error(name + ': ' + reply.status);
    return reply.clone().arrayBuffer().then(function (body) {
      return crypto.subtle.digest('SHA-256', body);
    }).then(function (digest) {
      if (hex(digest) !== site.files[name]) throw new Error(name + ' is not of version ' + site.version);
      return reply;
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.delete(cacheName).then(function () {
    return Promise.all(Object.keys(site.files).map(function (name) {
      return fetchChecked(name).then(function (reply) { return {name: name, reply: reply}; });
    }));
  }).then(function (replies) {
    return caches.open(cacheName).then(function (cache) {
      return Promise.all(replies.map(function (got) { return cache.put(new URL(got.name, scope), got.reply); }));
    });
  }).then(function () {
    // Installed whole: the next start takes it. A page already open goes on with its own version's files.
    return self.skipWaiting();
  }));
});

// The version before this one stays too, for a page that started with it and is still loading; older ones go.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    const ours = names.filter(function (name) { return name.startsWith(kCachePrefix); });
    const before = ours.filter(function (name) { return name !== cacheName; });
    const kept = new Set([cacheName, before[before.length - 1]]);
    return Promise.all(ours.filter(function (name) { return !kept.has(name); }).map(function (name) {
      return caches.delete(name);
    }));
  }));
});

function fromVersion(version, name, request) {
  return caches.open(kCachePrefix + version).then(function (cache) {
    return cache.match(new URL(name, scope));
  }).then(function (kept) {
    return kept || fetch(request);
  });
}

self.addEventListener('fetch', function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'index.html';
  if (request.mode === 'navigate') {
    if (name === 'index.html') event.respondWith(fromVersion(site.version, name, request));
  } else if (name in site.files) {
    event.respondWith(fromVersion(url.searchParams.get('v') || site.version, name, request));
  }
  // Anything else, settings.json among it, is the host's to answer.
});
