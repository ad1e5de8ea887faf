// The page's side of the program, run before it starts: the options from the
// page's address, the data folder kept in IndexedDB, a script of input
// fetched from beside the page, and results handed back to the page.
//
//   index.html?seed=7&script=level1.jsonl&ads=fill=0&state
//
// Every name=value becomes --name value; a name alone becomes --name, except
// "state" (the state goes to the console and the element #state) and
// "script" (a file served beside the page). Without size the game draws at
// the canvas's size in the screen's pixels.
(function () {
  var DATA = '/data';
  var SCRIPT_FILE = '/tmp/script.jsonl';
  var STATE_FILE = '/tmp/state.json';
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var scriptUrl = null;
  var args = [];

  params.forEach(function (value, name) {
    if (name === 'script') {
      scriptUrl = value;
      args.push('--script', SCRIPT_FILE);
    } else if (name === 'state') {
      args.push('--state', STATE_FILE);
    } else if (value === '') {
      args.push('--' + name);
    } else {
      args.push('--' + name, value);
    }
  });
  // The phone on a desktop screen takes the shape of the size asked for.
  var asked = /^(\d+)x(\d+)$/.exec(params.get('size') || '');
  var phone = document.getElementById('phone');
  if (asked && phone) phone.style.aspectRatio = asked[1] + ' / ' + asked[2];
  if (!params.has('size') && canvas) {
    var rect = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(rect.width * ratio));
    var h = Math.max(1, Math.round(rect.height * ratio));
    args.push('--size', w + 'x' + h);
  }

  // Only one write to IndexedDB at a time; asks made meanwhile become one more.
  // Nothing is written before the stored folder has been read: a write of the
  // still empty folder would delete the player's progress.
  var loaded = false;
  var saving = false;
  var saveAgain = false;
  function persist() {
    if (!loaded) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (err) {
      if (err) console.error('runner: cannot save the data folder to IndexedDB: ' + err);
      saving = false;
      if (saveAgain) {
        saveAgain = false;
        persist();
      }
    });
  }

  function mountData() {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('runner-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('runner: cannot load the data folder from IndexedDB (progress stays in this page): ' + err);
      loaded = !err;
      removeRunDependency('runner-data');
    });
  }

  function fetchScript() {
    if (!scriptUrl) return;
    addRunDependency('runner-script');
    fetch(scriptUrl)
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.text();
      })
      .then(function (text) {
        FS.writeFile(SCRIPT_FILE, text);
      })
      .catch(function (err) {
        console.error('runner: cannot fetch the script ' + scriptUrl + ': ' + err);
      })
      .finally(function () {
        removeRunDependency('runner-script');
      });
  }

  Module.arguments = args;
  Module.canvas = canvas;
  Module.preRun = (Module.preRun || []).concat([mountData, fetchScript]);
  Module.runnerPersist = persist;
  // True once nothing is waiting to be written to IndexedDB.
  Module.runnerSaved = function () {
    return !saving && !saveAgain;
  };
  Module.runnerPublish = function (name, text) {
    console.log(name + ': ' + text);
    var element = document.getElementById(name);
    if (!element) {
      element = document.createElement('pre');
      element.id = name;
      element.hidden = true;
      document.body.appendChild(element);
    }
    element.textContent = text;
  };
  // The log and the analytics files change without a set of the store.
  window.addEventListener('pagehide', persist);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') persist();
  });
  setInterval(persist, 5000);
})();
