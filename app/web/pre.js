// The page's side of the program, run before it starts: the options from the
// page's address, the drawing size that follows the page, the sound started
// by the player's first touch, the data folder kept in IndexedDB, a script of
// input fetched from beside the page, log lines on the console by level, and
// results handed back to the page.
//
//   index.html?seed=7&script=level1.jsonl&ads=fill=0&state
//
// Every name=value becomes --name value; a name alone becomes --name, except
// "state" (the state goes to the console and the element #state), "script"
// (a file served beside the page) and "pixel-ratio" (the most screen pixels
// drawn per page pixel, 2 unless asked). Without size the game draws at the
// canvas's size on the screen times that capped ratio, and follows it.
(function () {
  var DATA = '/data';
  var SCRIPT_FILE = '/tmp/script.jsonl';
  var STATE_FILE = '/tmp/state.json';
  var DEFAULT_PIXEL_RATIO = 2;
  var params = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var scriptUrl = null;
  var pixelRatioCap = DEFAULT_PIXEL_RATIO;
  var args = [];

  function message(text) {
    if (window.runnerMessage) window.runnerMessage(text);
  }
  // A line in the game's log once the program runs, on the console before.
  function gameLog(level, text) {
    if (Module.calledRun && Module.ccall) {
      Module.ccall('runner_page_log', null, ['number', 'string'], [level, text]);
    } else {
      (level >= 2 ? console.error : level === 1 ? console.warn : console.info)('page: ' + text);
    }
  }

  params.forEach(function (value, name) {
    if (name === 'script') {
      scriptUrl = value;
      args.push('--script', SCRIPT_FILE);
    } else if (name === 'state') {
      args.push('--state', STATE_FILE);
    } else if (name === 'pixel-ratio') {
      var cap = Number(value);
      if (value !== '' && cap >= 0.25 && cap <= 8) {
        pixelRatioCap = cap;
      } else {
        message('pixel-ratio wants a number from 0.25 to 8, not "' + value + '": the game draws at up to ' +
                DEFAULT_PIXEL_RATIO + ' screen pixels per page pixel.');
      }
    } else if (value === '') {
      args.push('--' + name);
    } else {
      args.push('--' + name, value);
    }
  });

  // The drawing size: fixed by the address's size, or the game's box on the
  // screen times the device's pixel ratio, capped (a phone's 3x costs twice
  // 2x's pixels for little to see). Asked again on every resize and turn.
  var fixed = /^(\d+)x(\d+)$/.exec(params.get('size') || '');
  function drawingSize() {
    var box = window.runnerLayout ? window.runnerLayout() : canvas.getBoundingClientRect();
    if (fixed) return [Number(fixed[1]), Number(fixed[2])];
    var ratio = Math.min(window.devicePixelRatio || 1, pixelRatioCap);
    return [Math.max(1, Math.round(box.width * ratio)), Math.max(1, Math.round(box.height * ratio))];
  }
  Module.runnerDrawingSize = drawingSize();
  if (!params.has('size')) args.push('--size', Module.runnerDrawingSize[0] + 'x' + Module.runnerDrawingSize[1]);
  function relayout() {
    Module.runnerDrawingSize = drawingSize();
  }
  window.addEventListener('resize', relayout);
  window.addEventListener('orientationchange', relayout);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', relayout);

  // Sound: browsers start an audio context only from a user's activation,
  // which a pointerup, touchend, click or keydown is (a touchstart is not).
  // The game opens its sound card on the first one (runner_page_touched),
  // so the context is made inside the touch and the start-up does not pay
  // for making it; every context the page makes is resumed on each until one
  // runs.
  var contexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Base = window[name];
    if (!Base) return;
    var Tracked = function (options) {
      var context = options === undefined ? new Base() : new Base(options);
      contexts.push(context);
      return context;
    };
    Tracked.prototype = Base.prototype;
    window[name] = Tracked;
  });
  var GESTURES = ['pointerup', 'touchend', 'click', 'keydown'];
  var soundStarted = false;
  function soundRuns(event) {
    if (soundStarted) return;
    soundStarted = true;
    gameLog(0, 'Audio: the sound started on the first ' + event.type);
    GESTURES.forEach(function (type) { document.removeEventListener(type, startSound, true); });
  }
  function startSound(event) {
    Module.runnerTouched = true;  // a game not yet running opens its card at once
    if (Module.calledRun && Module.ccall) Module.ccall('runner_page_touched', null, [], []);
    contexts.forEach(function (context) {
      if (context.state === 'running') return soundRuns(event);
      context.resume().then(function () {
        if (context.state === 'running') soundRuns(event);
      }, function () {});
    });
  }
  GESTURES.forEach(function (type) { document.addEventListener(type, startSound, true); });
  Module.runnerAudioState = function () {
    return contexts.length ? contexts[contexts.length - 1].state : 'none';
  };

  // Log lines on the console by their level ("[12:00:00.000] [warning] ...").
  function byLevel(text) {
    var level = /^\[[^\]]*\] \[(\w+)\]/.exec(text);
    var name = level ? level[1] : '';
    if (name === 'error' || name === 'critical') console.error(text);
    else if (name === 'warning') console.warn(text);
    else if (name === 'info' || name === 'debug' || name === 'trace') console.info(text);
    else console.warn(text);  // the program's own lines on stderr
  }
  Module.print = function (text) { console.info(text); };
  Module.printErr = byLevel;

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
      if (err) {
        console.warn('runner: cannot load the data folder from IndexedDB (progress stays in this page): ' + err);
        message('Your progress cannot be kept in this browser (' + err + '): it lasts as long as this page.');
      }
      loaded = !err;
      removeRunDependency('runner-data');
    });
  }

  // A script that cannot be fetched is told and left out: the game starts
  // as a player's would.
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
        console.warn('runner: cannot fetch the script ' + scriptUrl + ': ' + err.message);
        message('The script "' + scriptUrl + '" could not be fetched (' + err.message + '): the game starts without it.');
        var at = args.indexOf(SCRIPT_FILE);
        if (at > 0) args.splice(at - 1, 2);
      })
      .finally(function () {
        removeRunDependency('runner-script');
      });
  }

  Module.arguments = args;
  Module.canvas = canvas;
  Module.preRun = (Module.preRun || []).concat([mountData, fetchScript]);
  Module.runnerPersist = persist;
  Module.runnerMessage = message;
  // A crash of the program (a trap, memory exhausted) stops the page's game.
  Module.onAbort = function (what) {
    message('The game stopped (' + what + '). Reload the page to start it again.');
  };
  // True once nothing is waiting to be written to IndexedDB.
  Module.runnerSaved = function () {
    return !saving && !saveAgain;
  };
  Module.runnerPublish = function (name, text) {
    console.info(name + ': ' + text);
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
