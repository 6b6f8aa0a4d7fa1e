// The page's script, written at the end of index.html as the site is built, beside `tapmoorSite` (the site's version and
// the sizes of the game's files). It downloads the game while it shows how far that has come, says so when a download
// fails and offers to try again, and then hands the files to Emscripten's loader. It also keeps the page's notices.
'use strict';

var Module = (function () {
  const texts = {
    failed: {
      en: 'The game could not start: ',
      pl: 'Gra nie mogła się uruchomić: ',
      ru: 'Игра не запустилась: ',
    },
    loading: {en: 'Loading', pl: 'Wczytywanie', ru: 'Загрузка'},
    downloadFailed: {
      en: 'The game could not be downloaded. Check your connection and try again.',
      pl: 'Nie udało się pobrać gry. Sprawdź połączenie i spróbuj ponownie.',
      ru: 'Не удалось загрузить игру. Проверьте подключение и попробуйте снова.',
    },
    retry: {en: 'Try again', pl: 'Spróbuj ponownie', ru: 'Повторить'},
  };
  const spoken = (navigator.language || 'en').slice(0, 2);
  const language = spoken in texts.retry ? spoken : 'en';
  const kPassingMilliseconds = 8000;

  // Each kind of notice has a line of its own, so that one going leaves the others. `lasting` keeps it until unsaid.
  const passing = {};
  function say(kind, text, lasting) {
    const notices = document.getElementById('notice');
    let line = notices.querySelector('[data-kind="' + kind + '"]');
    if (!line) {
      line = document.createElement('p');
      line.dataset.kind = kind;
      notices.appendChild(line);
    }
    line.textContent = text;
    notices.hidden = false;
    clearTimeout(passing[kind]);
    if (!lasting) passing[kind] = setTimeout(function () { unsay(kind); }, kPassingMilliseconds);
  }
  function unsay(kind) {
    const notices = document.getElementById('notice');
    const line = notices.querySelector('[data-kind="' + kind + '"]');
    if (line) line.remove();
    notices.hidden = notices.childElementCount === 0;
  }

  // Every file of one page comes from one version of the site: the service worker keeps each version apart.
  function address(name) {
    return name + '?v=' + tapmoorSite.version;
  }

  const names = ['tapmoor.js', 'tapmoor.wasm', 'tapmoor.data'];
  const total = names.reduce(function (sum, name) { return sum + tapmoorSite.sizes[name]; }, 0);
  const received = {};
  const files = {};
  let failed = false;

  function showProgress() {
    let sum = 0;
    for (const name of names) sum += received[name] || 0;
    const share = Math.min(sum / total, 1);
    document.getElementById('progress-fill').style.width = (share * 100).toFixed(1) + '%';
    document.getElementById('progress-text').textContent = texts.loading[language] + ' ' + Math.floor(share * 100) +
        '%';
    // While a failure is said, the downloads that go on are not shown beside it.
    document.getElementById('progress').hidden = failed;
  }

  // The whole file, as the host sent it; its body is counted as it comes (after the browser has undone any
  // compression, so against the file's own size).
  function download(name) {
    received[name] = 0;
    return fetch(address(name)).then(function (reply) {
      if (!reply.ok) throw new Error(name + ': ' + reply.status);
      const reader = reply.body.getReader();
      const parts = [];
      function next() {
        return reader.read().then(function (part) {
          if (part.done) return;
          parts.push(part.value);
          received[name] += part.value.length;
          showProgress();
          return next();
        });
      }
      return next().then(function () {
        const whole = new Uint8Array(received[name]);
        let at = 0;
        for (const part of parts) {
          whole.set(part, at);
          at += part.length;
        }
        return whole;
      });
    });
  }

  function failedDownload(error) {
    console.warn('Tapmoor: a download failed:', String(error));
    if (failed) return;
    failed = true;
    showFailure(texts.downloadFailed[language], function () {
      failed = false;
      fetchAll();
    });
  }

  // The failure's message stays; `retry` runs when the player touches the button.
  function showFailure(text, retry) {
    const failure = document.getElementById('failure');
    document.getElementById('failure-text').textContent = text;
    const button = document.getElementById('retry');
    button.textContent = texts.retry[language];
    button.onclick = function () {
      failure.hidden = true;
      document.getElementById('progress').hidden = false;
      retry();
    };
    document.getElementById('progress').hidden = true;
    failure.hidden = false;
  }

  // What has come stays; what failed is asked for again.
  function fetchAll() {
    const waits = names.filter(function (name) { return !files[name]; }).map(function (name) {
      return download(name).then(function (bytes) { files[name] = bytes; }, failedDownload);
    });
    showProgress();
    Promise.all(waits).then(function () {
      if (names.every(function (name) { return files[name]; })) run();
    });
  }

  // Emscripten's loader runs once all is here: it takes the packed file system and the game from what was downloaded.
  function run() {
    document.getElementById('progress').hidden = true;
    const game = WebAssembly.compile(files['tapmoor.wasm']);
    const script = document.createElement('script');
    script.textContent = new TextDecoder().decode(files['tapmoor.js']) + '\n//# sourceURL=tapmoor.js';
    Module.getPreloadedPackage = function () {
      const data = files['tapmoor.data'].buffer;
      files['tapmoor.data'] = true;
      return data;
    };
    Module.instantiateWasm = function (imports, receive) {
      game.then(function (compiled) {
        return WebAssembly.instantiate(compiled, imports).then(function (instance) { receive(instance, compiled); });
      }).catch(function (error) { Module.tapmoorLoader.failed(String(error)); });
      files['tapmoor.wasm'] = true;
      return {};
    };
    files['tapmoor.js'] = true;
    document.body.appendChild(script);
  }

  const loader = {
    language: language,
    say: say,
    unsay: unsay,
    // The game could not start: that is said until the player tries again, which loads the page anew.
    failed: function (reason) {
      document.body.dataset.state = 'failed';
      showFailure(texts.failed[language] + reason, function () { location.reload(); });
    },
  };

  fetchAll();
  return {
    tapmoorLoader: loader,
    onAbort: function (reason) { loader.failed(String(reason)); },
  };
})();
