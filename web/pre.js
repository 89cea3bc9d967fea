// Runs in the page before the game's program: the game's arguments from the page's address, one tab
// at a time, the data folder read from the browser's storage (IndexedDB) before the game reads it,
// and sound resumed by the player's first click or key (browsers start sound only after one).
(function () {
  // ?language=EN&seed=3&frame-stats: options of the game, as on the desktop's command line.
  var args = ["--data-dir", "/data", "--assets", "/assets"];
  var allowed = { "language": true, "seed": true, "frame-stats": false };
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (!(key in allowed)) return;
    args.push("--" + key);
    if (allowed[key]) args.push(value);
  });
  Module.arguments = args;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency("airport-tab");
    var startStorage = function () {
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      FS.syncfs(true, function (err) {
        if (err) console.error("the saved game could not be read from the browser's storage: " + err);
        if (airportUnstash()) airportFlush();
        removeRunDependency("airport-tab");
      });
    };
    // The lock is held until the tab closes or reloads; a second tab waits at the notice.
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request("airport-tycoon-data", { ifAvailable: true }, function (lock) {
        if (!lock) {
          if (Module.showNotice) Module.showNotice("The game is already open in another tab of this browser. Close that tab, then reload this one.");
          console.error("the data folder is in use by another tab of this browser");
          return undefined;
        }
        startStorage();
        return new Promise(function () {});
      });
    } else {
      console.warn("this browser cannot tell whether another tab plays; two tabs would share one saved game");
      startStorage();
    }
  });

})();

// SDL's audio asks Emscripten's runtime for this helper, which Emscripten 3.1.6 does not have yet:
// the audio context starts suspended (browsers' rule) and is resumed by the player's first click,
// touch or key on the page.
function autoResumeAudioContext(ctx, elements) {
  var events = ["pointerdown", "mousedown", "touchend", "keydown"];
  var resume = function () {
    events.forEach(function (e) { window.removeEventListener(e, resume, true); });
    if (ctx.state !== "suspended") return;
    ctx.resume().then(function () { console.log("sound started after the first click"); });
  };
  events.forEach(function (e) { window.addEventListener(e, resume, true); });
}

// SDL's audio calls Emscripten's dynCall from the page's sound callback, which this version of
// Emscripten does not put in the page.
function dynCall(sig, ptr, args) {
  return wasmTable.get(ptr).apply(null, args || []);
}

// Leaving the page gives no time for IndexedDB: a write started then is dropped with the page. So the
// game saves, and the store file is put in the page's synchronous storage as well; the next start
// takes it from there when it is newer than IndexedDB's copy, and it is removed once a copy to
// IndexedDB that began after it has ended.
var AIRPORT_STASH = "airport-tycoon-last-save";
var AIRPORT_STASHED_FILES = ["/data/prefs.sqlite3"];

function airportStash() {
  try {
    var files = {};
    AIRPORT_STASHED_FILES.forEach(function (path) {
      var bytes = FS.readFile(path);
      var text = "";
      for (var i = 0; i < bytes.length; i += 32768) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
      files[path] = btoa(text);
    });
    localStorage.setItem(AIRPORT_STASH, JSON.stringify({ time: Date.now(), files: files }));
  } catch (e) {
    console.error("the last save could not be kept while the page closed: " + e);
  }
}

function airportUnstash() {
  var text = null;
  try { text = localStorage.getItem(AIRPORT_STASH); } catch (e) {}
  if (!text) return false;
  try {
    var stash = JSON.parse(text);
    Object.keys(stash.files).forEach(function (path) {
      var raw = atob(stash.files[path]);
      var bytes = new Uint8Array(raw.length);
      for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
      FS.writeFile(path, bytes);
    });
    console.log("the save made as the page last closed is taken back");
    return true;
  } catch (e) {
    console.error("the save kept as the page last closed is unreadable and left aside: " + e);
    return false;
  }
}

/** After a copy to IndexedDB that began at `began` ended: a stash older than it is no longer needed. */
function airportCopied(began) {
  try {
    var text = localStorage.getItem(AIRPORT_STASH);
    if (text && JSON.parse(text).time < began) localStorage.removeItem(AIRPORT_STASH);
  } catch (e) {}
}

(function () {
  var hidden = false;
  var leave = function () {
    if (hidden || !Module.airportStarted || !Module._airport_page_hidden) return;
    hidden = true;
    Module._airport_page_hidden();
    airportStash();
  };
  window.addEventListener("pagehide", leave);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") {
      leave();
    } else if (hidden && Module._airport_page_shown) {
      hidden = false;
      Module._airport_page_shown();
    }
  });
})();

// Copies the data folder to IndexedDB. One copy at a time: a copy asked for while one runs is made
// once it ends, so the last save always reaches the storage. IDBFS writes every changed file in one
// IndexedDB transaction, and the game writes only between frames, so a copy never holds half a save.
function airportFlush() {
  if (Module.airportFlushing) {
    Module.airportFlushAgain = true;
    return;
  }
  Module.airportFlushing = true;
  var began = Date.now();
  var done = function (err) {
    if (err) console.error("the saved game could not be copied to the browser's storage: " + err);
    else airportCopied(began);
    if (Module.airportFlushAgain) {
      Module.airportFlushAgain = false;
      began = Date.now();
      FS.syncfs(false, done);
      return;
    }
    Module.airportFlushing = false;
    Module.airportFlushes = (Module.airportFlushes || 0) + 1;
  };
  FS.syncfs(false, done);
}
