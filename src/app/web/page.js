// The page's side of the game: persistent storage, the settings beside the page, hiding and showing, sound after the
// first touch, the on-screen keyboard, a notice when storage is unavailable, and the site kept for a start with no
// network. Emscripten puts it before its own code; the page's loader (loader.js) has run before it.
'use strict';

Module.tapmoorPage = (function () {
  const notices = {
    storage: {
      en: 'Your progress cannot be stored in this browser window, so it will be lost when the page closes.',
      pl: 'W tym oknie przeglądarki nie można zapisać postępów, więc znikną po zamknięciu strony.',
      ru: 'В этом окне браузера прогресс не сохраняется и пропадёт, когда страница закроется.',
    },
    otherTab: {
      en: 'Tapmoor is open in another tab or window. It starts here once that one is closed.',
      pl: 'Tapmoor jest otwarty w innej karcie lub oknie. Uruchomi się tutaj, gdy tamto zostanie zamknięte.',
      ru: 'Tapmoor открыт в другой вкладке или окне. Здесь он запустится, когда то закроется.',
    },
  };
  const loader = Module.tapmoorLoader;
  const language = loader.language;
  let storageWorks = true;
  let storageNoticeShown = false;
  let retryTimer = 0;
  const kRetryMilliseconds = 2000;

  function storageFailed(error) {
    console.warn('Tapmoor: storing the save failed and will be tried again:', error);
    if (!storageNoticeShown) {
      storageNoticeShown = true;
      loader.say('storage', notices.storage[language]);
    }
  }

  // No storage, or one that could not be read: this page plays on without it, and says so for as long as it is open.
  // It never writes, either: a save that it could not read would be overwritten by a new game's.
  function withoutStorage(error) {
    storageWorks = false;
    console.warn('Tapmoor: the save cannot be read or kept here, so progress will not be kept:', String(error));
    loader.say('storage', notices.storage[language], true);
  }

  // Copies what changed under /data from memory into IndexedDB, in one transaction that is committed at once. It reads
  // nothing back first: what the storage holds is known here, as the time of each file and folder last stored. So a
  // page that is closing, which runs no further than its handlers, never leaves a write waiting behind a read that
  // would have needed the page to run on. While IndexedDB refuses, the writes wait for the next try, and only the
  // first refusal is reported.
  const kSaveFile = '/data/tapmoor/preferences.json';
  let stored = null;  // path -> time in milliseconds, once known
  let failing = false;
  function localTimes() {
    return internals.localTimes('/data');
  }
  function storedAgain() {
    if (failing) console.info('Tapmoor: the save is stored again');
    failing = false;
  }
  // The next try reads back what the storage holds, through a new connection: the browser may have closed this one.
  function refused(error) {
    if (!failing) storageFailed(error);
    failing = true;
    stored = null;
    internals.dropConnection('/data');
    clearTimeout(retryTimer);
    retryTimer = setTimeout(function () {
      retryTimer = 0;
      store();
    }, kRetryMilliseconds);
  }
  // The game writes its save several times a second, and each copy into IndexedDB leaves objects that the browser
  // gives back only when it next collects its garbage, megabytes of them within minutes. So a copy follows a write at
  // once, but the writes of the next second wait for one copy at its end. `leaving`: the page is going, so the copy
  // starts now, whatever waits.
  const kStorePauseMilliseconds = 1000;
  let lastStored = -Infinity;
  let pauseTimer = 0;
  function store(leaving) {
    const wait = lastStored + kStorePauseMilliseconds - performance.now();
    if (!leaving && wait > 0) {
      if (!pauseTimer) {
        pauseTimer = setTimeout(function () {
          pauseTimer = 0;
          store();
        }, wait);
      }
      return;
    }
    clearTimeout(pauseTimer);
    pauseTimer = 0;
    lastStored = performance.now();
    copyToStorage(leaving);
  }

  let comparing = false;
  function copyToStorage(leaving) {
    if (!storageWorks || ((retryTimer || comparing) && !leaving)) return;
    const database = internals.connection('/data');
    let transaction = null;
    try {
      const now = localTimes();
      if (!database || stored === null) {
        // Storage that was not there at the start: the whole file system is compared with it.
        comparing = true;
        FS.syncfs(false, function (error) {
          comparing = false;
          if (error) return refused(error);
          if (internals.connection('/data')) stored = now;
          storedAgain();
        });
        return;
      }
      transaction = database.transaction([internals.storeName], 'readwrite');
      const files = transaction.objectStore(internals.storeName);
      // The save is written each time: a file written twice within a millisecond keeps its time.
      for (const path of Object.keys(now).sort()) {
        if (stored[path] === now[path] && path !== kSaveFile) continue;
        internals.loadEntry(path, function (error, entry) {
          if (error) throw error;
          files.put(entry, path);
        });
      }
      for (const path of Object.keys(stored).sort().reverse()) {
        if (!(path in now)) files.delete(path);
      }
      transaction.oncomplete = function () {
        for (const path in stored) if (!(path in now)) delete stored[path];
        Object.assign(stored, now);
        storedAgain();
      };
      transaction.onabort = function () { refused(transaction.error || 'the write was aborted'); };
      if (transaction.commit) transaction.commit();
    } catch (error) {
      // Half a write is none: what it held is written again at the next try.
      if (transaction) transaction.onabort = null;
      try {
        if (transaction) transaction.abort();
      } catch (ignored) {
        // It had ended already.
      }
      refused(error);
    }
  }

  // What the page uses of Emscripten's file system beyond its documented calls, all of it here: the pieces of its
  // IndexedDB back end that let a write copy only what changed, and its table of names. Each is looked for as the page
  // starts, and one that a new Emscripten has changed stops the start (this is null), naming it, rather than lose saves
  // later.
  function emscriptenInternals() {
    const missing = [];
    function need(owner, name, kind) {
      const value = owner === 'IDBFS' ? (typeof IDBFS !== 'undefined' && IDBFS[name]) : FS[name];
      if (typeof value !== kind) missing.push(owner + '.' + name);
    }
    need('IDBFS', 'getLocalSet', 'function');
    need('IDBFS', 'loadLocalEntry', 'function');
    need('IDBFS', 'dbs', 'object');
    need('IDBFS', 'DB_STORE_NAME', 'string');
    need('FS', 'hashRemoveNode', 'function');
    need('FS', 'rename', 'function');
    if (missing.length) {
      const why = 'this build of the page lacks what it uses of its file system: ' + missing.join(', ');
      console.error('Tapmoor: ' + why);
      loader.failed(why);
      return null;
    }
    return {
      // Path -> the time in milliseconds of each file and folder under the storage mounted at `folder`, as it is in
      // memory. Emscripten works this out at once, though it hands it over through a callback.
      localTimes: function (folder) {
        let times = null;
        IDBFS.getLocalSet(FS.lookupPath(folder).node.mount, function (error, local) {
          if (error) throw error;
          times = {};
          for (const path in local.entries) times[path] = local.entries[path].timestamp.getTime();
        });
        return times;
      },
      // The open connection to the storage of that folder, if any; dropped, the next sync opens a new one.
      connection: function (folder) { return IDBFS.dbs[folder]; },
      dropConnection: function (folder) {
        const database = IDBFS.dbs[folder];
        if (!database) return;
        delete IDBFS.dbs[folder];
        database.close();
      },
      storeName: IDBFS.DB_STORE_NAME,
      // The record that the storage keeps of that file or folder.
      loadEntry: function (path, then) { IDBFS.loadLocalEntry(path, then); },
      // Emscripten's file system, renaming a file over another, keeps the one replaced in its table of names, and
      // with it all that the file held, for as long as the page lives: each save of the game would be kept, several
      // a second.
      forgetReplacedFiles: function () {
        const rename = FS.rename;
        FS.rename = function (from, to) {
          let replaced = null;
          try {
            replaced = FS.lookupPath(to).node;
          } catch (absent) {
            // Nothing to replace.
          }
          rename(from, to);
          if (replaced && replaced !== FS.lookupPath(to).node) FS.hashRemoveNode(replaced);
        };
      },
    };
  }
  let internals = null;

  // Some private windows have no IndexedDB at all.
  function mountStorage() {
    FS.mkdir('/data');
    if (typeof indexedDB === 'undefined' || !indexedDB) return withoutStorage('there is no IndexedDB');
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (error) {
      return withoutStorage(error);
    }
    addRunDependency('tapmoor-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        withoutStorage(error);
      } else {
        stored = localTimes();
      }
      removeRunDependency('tapmoor-storage');
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
  }

  // Two pages of the game would each overwrite the other's save, so the second waits for the first to close, as a
  // second game on the desktop refuses to start. Only then does it read the save (`then`), which by then holds all
  // that the first stored as it closed. Browsers have the locks only on https and on this machine.
  function holdTheSave(then) {
    if (!navigator.locks) return then();
    let held = false;
    addRunDependency('tapmoor-lock');
    navigator.locks.request('tapmoor-save', function () {
      held = true;
      loader.unsay('otherTab');
      then();
      removeRunDependency('tapmoor-lock');
      return new Promise(function () {});
    });
    // A page that is reloading lets go of it a moment later.
    setTimeout(function () { if (!held) loader.say('otherTab', notices.otherTab[language], true); }, 1500);
  }

  // The site is kept for a start with no network (service-worker.js), where the browser has service workers: on
  // https and on this machine. Once the game runs, so that it takes nothing from the game's own download.
  let worker = null;
  function keepSiteOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register('service-worker.js', {updateViaCache: 'none'}).then(function (registration) {
      worker = registration;
      // The browser looks for a new version of it only now and then; the page looks at each start.
      if (registration.active) lookForNewVersion();
    }).catch(function (error) {
      console.warn('Tapmoor: the site cannot be kept for a start offline:', String(error));
    });
  }
  // A new version of the site, looked for at the start and as the page is hidden, is installed whole then and taken
  // at the next start.
  function lookForNewVersion() {
    if (worker) worker.update().catch(function () {});
  }

  // A settings.json beside the page names the web services, as --settings does on the desktop.
  function fetchSettings() {
    addRunDependency('tapmoor-settings');
    fetch('settings.json', {cache: 'no-store'})
      .then(function (reply) { return reply.ok ? reply.text() : null; })
      .catch(function () { return null; })
      .then(function (text) {
        if (text !== null) FS.writeFile('/settings.json', text);
        removeRunDependency('tapmoor-settings');
      });
  }

  let soundUnlocked = false;
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function unlockSound() {
    if (!soundUnlocked) {
      soundUnlocked = true;
      Module._tapmoor_first_touch();
    }
    const context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
  }

  // The game takes the touches and keys that have come and saves; then what it wrote is stored, while the page lasts.
  function hide() {
    Module._tapmoor_hidden(1);
    store(true);
    lookForNewVersion();
  }

  function hiddenChanged() {
    const hidden = document.visibilityState === 'hidden';
    if (hidden) hide();
    else Module._tapmoor_hidden(0);
    const context = audioContext();
    if (context) {
      if (hidden) context.suspend();
      else if (soundUnlocked) context.resume();
    }
  }

  // The phone's keyboard comes up for a focused text field: this one, hidden, carries what is typed to the game.
  let keyboard = null;
  let typed = '';
  function sendDifference() {
    const now = keyboard.value;
    const before = Array.from(typed);
    const after = Array.from(now);
    let same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) ++same;
    for (let index = same; index < before.length; ++index) Module._tapmoor_key(0);
    const inserted = after.slice(same).join('');
    if (inserted) {
      const bytes = lengthBytesUTF8(inserted) + 1;
      const text = _malloc(bytes);
      stringToUTF8(inserted, text, bytes);
      Module._tapmoor_type(text);
      _free(text);
    }
    typed = now;
  }
  function makeKeyboard() {
    keyboard = document.getElementById('keyboard');
    keyboard.addEventListener('input', function (event) {
      if (event.isComposing) return;
      sendDifference();
    });
    keyboard.addEventListener('compositionend', sendDifference);
    keyboard.addEventListener('keydown', function (event) {
      if (event.key === 'Enter') {
        event.preventDefault();
        Module._tapmoor_key(1);
      } else if (event.key === 'Backspace' && keyboard.value === '') {
        // Nothing left in the field here, but there may be in the game's.
        Module._tapmoor_key(0);
      }
    });
  }

  function blockGestures() {
    const canvas = document.getElementById('canvas');
    const stop = function (event) { event.preventDefault(); };
    // No scrolling, zooming, selection or long-press menu: every touch belongs to the game.
    for (const name of ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'gesturestart', 'dblclick']) {
      canvas.addEventListener(name, stop, {passive: false});
    }
    document.addEventListener('contextmenu', stop);
    // SDL has queued the finger's lifting by now; the game handles it at once.
    canvas.addEventListener('touchend', function () { Module._tapmoor_touch_ended(); });
    canvas.addEventListener('mouseup', function () { Module._tapmoor_touch_ended(); });
    // Only these count as the player's consent to sound; a context made before one stays silent.
    for (const name of ['pointerup', 'touchend', 'click', 'keydown']) {
      document.addEventListener(name, unlockSound, true);
    }
  }

  // The game stands upright. A phone held sideways, whose primary pointer is a finger, is asked to turn upright, on a
  // card in the game's colours over the whole page; a window with a mouse keeps the game upright within it, as before.
  const kTurnStyle = `
    #turn { position: fixed; inset: 0; z-index: 2; display: flex; align-items: center; justify-content: center;
      background: #2a1a5e; touch-action: none; }
    #turn[hidden] { display: none; }
    #turn .card { display: flex; align-items: center; gap: 1.2em; max-width: 80vw; padding: 1.1em 1.6em;
      background: #3b2a6b; border: 4px solid #1d1233; border-radius: 1.4em; box-shadow: 0 0.35em 0 #1d1233; }
    #turn svg { flex: none; width: 6em; height: 6em; }
    #turn .phone { transform-box: view-box; transform-origin: 64px 66px; animation: tapmoor-turn 2.4s ease-in-out infinite; }
    #turn p { margin: 0; color: #fff; font: bold 24px sans-serif; line-height: 1.25;
      text-shadow: -2px -2px 0 #1d1233, 2px -2px 0 #1d1233, -2px 2px 0 #1d1233, 2px 2px 0 #1d1233, 0 3px 0 #1d1233; }
    @keyframes tapmoor-turn { 0%, 25% { transform: rotate(-90deg); } 60%, 100% { transform: rotate(0deg); } }
  `;
  // A phone that turns from sideways to upright, under an arrow that says which way.
  const kTurnIcon = `
    <svg viewBox="0 0 128 128" aria-hidden="true">
      <path d="M24 34 A52 52 0 0 1 104 34" fill="none" stroke="#1d1233" stroke-width="14" stroke-linecap="round"/>
      <path d="M24 34 A52 52 0 0 1 104 34" fill="none" stroke="#ffc928" stroke-width="7" stroke-linecap="round"/>
      <path d="M94 18 L114 36 L90 44 Z" fill="#ffc928" stroke="#1d1233" stroke-width="4" stroke-linejoin="round"/>
      <g class="phone">
        <rect x="42" y="30" width="44" height="74" rx="9" fill="#7a5be0" stroke="#1d1233" stroke-width="6"/>
        <rect x="49" y="40" width="30" height="48" rx="4" fill="#38b6ff" stroke="#1d1233" stroke-width="3"/>
        <circle cx="64" cy="96" r="3.5" fill="#1d1233"/>
      </g>
    </svg>`;
  const kTurnText = {
    en: 'Turn your phone upright to play',
    pl: 'Obróć telefon pionowo, aby grać',
    ru: 'Поверните телефон вертикально, чтобы играть',
  };
  let turnNotice = null;
  function showTurnNotice() {
    const sideways = window.innerWidth > window.innerHeight && matchMedia('(pointer: coarse)').matches;
    if (!turnNotice) {
      if (!sideways || !document.body) return;
      const style = document.createElement('style');
      style.textContent = kTurnStyle;
      document.head.appendChild(style);
      turnNotice = document.createElement('div');
      turnNotice.id = 'turn';
      turnNotice.setAttribute('role', 'alert');
      turnNotice.innerHTML = '<div class="card">' + kTurnIcon + '<p></p></div>';
      turnNotice.querySelector('p').textContent = kTurnText[language];
      turnNotice.addEventListener('touchstart', function (event) { event.preventDefault(); }, {passive: false});
      document.body.appendChild(turnNotice);
    }
    turnNotice.hidden = !sideways;
  }
  function watchTurning() {
    showTurnNotice();
    window.addEventListener('resize', showTurnNotice);
    window.addEventListener('orientationchange', showTurnNotice);
  }
  watchTurning();

  // The phone's Back and the browser's: one entry of the page's history lies above the game's own, so that Back comes
  // here first, as a popstate. The game presses the back or close button on top, and the entry is put back; on the
  // start screen, with nothing over it, the page goes back as Back would have. Chromium passes over an entry that a page
  // added before the player touched it, so the entry is added at a touch; after a reload it is still there.
  const kBackEntry = 'tapmoor-back';
  const kLeaves = 2;  // what the game answers when Back leaves it
  let backGuarded = false;
  function guardBack() {
    if (backGuarded) return;
    backGuarded = true;
    if (history.state !== kBackEntry) history.pushState(kBackEntry, '');
  }
  function backPressed(event) {
    if (event.state === kBackEntry) {
      backGuarded = true;  // forward again, onto the entry above the game's
      return;
    }
    backGuarded = false;
    if (Module._tapmoor_back() === kLeaves) {
      history.back();
    } else {
      guardBack();
    }
  }
  function watchBack() {
    backGuarded = history.state === kBackEntry;
    window.addEventListener('popstate', backPressed);
    for (const name of ['pointerup', 'touchend', 'keydown']) document.addEventListener(name, guardBack, true);
  }

  return {
    preRun: function () {
      internals = emscriptenInternals();
      if (!internals) return addRunDependency('tapmoor-file-system');
      internals.forgetReplacedFiles();
      holdTheSave(mountStorage);
      fetchSettings();
    },
    started: function () {
      document.body.dataset.state = 'running';
      document.addEventListener('visibilitychange', hiddenChanged);
      window.addEventListener('pagehide', hide);
      window.addEventListener('pageshow', function () { if (!document.hidden) Module._tapmoor_hidden(0); });
      // A phone may freeze a hidden page and then drop it without another word.
      document.addEventListener('freeze', function () { store(true); });
      makeKeyboard();
      blockGestures();
      watchBack();
      // SDL fits a resizable window to the page when the page resizes.
      window.dispatchEvent(new Event('resize'));
      keepSiteOffline();
    },
    failed: loader.failed,
    store: store,
    showKeyboard: function (shown) {
      if (!keyboard) return;
      if (shown) {
        keyboard.value = '';
        typed = '';
        keyboard.focus({preventScroll: true});
      } else {
        keyboard.blur();
        // The field would keep its caret as the page's selection, which the browser then works out again in every
        // frame, leaving objects behind for its collector each time.
        const selection = window.getSelection();
        if (selection) selection.removeAllRanges();
      }
    },
    openLink: function (url) {
      window.open(url, '_blank', 'noopener');
    },
  };
})();

Module.preRun = (Module.preRun || []).concat([Module.tapmoorPage.preRun]);
Module.canvas = document.getElementById('canvas');
