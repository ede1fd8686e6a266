// Runs inside the game's generated script, before the game starts: what the game's C++ side
// asks of the page, and the hooks the page and its tests read the game through.

// Progress lives in the browser's IndexedDB. The save folder is loaded from it before main()
// runs, so the very first frame already knows the language and the unlocked levels. A
// browser without IndexedDB plays on without saving; the page says so once.
Module.noSaves = (function () {
  try { return !window.indexedDB; } catch (e) { return true; }
})();
Module.preRun = [].concat(Module.preRun || [], function () {
  FS.mkdir('/save');
  if (Module.noSaves) return;
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('morbrindle-save');
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn('Morbrindle: this browser keeps no progress (' + err + '); the game plays on');
      Module.noSaves = true;
    }
    removeRunDependency('morbrindle-save');
  });
});

// One write-through at a time: a save made while one is under way goes out right after it.
(function () {
  var writing = false, again = false;
  Module.morbrindleFlushSaves = function () {
    if (Module.noSaves) return;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('Morbrindle: the progress could not be kept in this browser (' + err + ')');
      if (again) { again = false; Module.morbrindleFlushSaves(); }
    });
  };
  // True while a save has not yet reached IndexedDB.
  Module.morbrindleSaving = function () { return writing || again; };
})();

// Where the Clipboard API is missing or refuses, a selected hidden text field is copied.
Module.morbrindleCopyByHand = function (text) {
  var field = document.createElement('textarea');
  field.value = text;
  field.setAttribute('readonly', '');
  field.style.position = 'fixed';
  field.style.opacity = '0';
  document.body.appendChild(field);
  field.select();
  var ok = false;
  try { ok = document.execCommand('copy'); } catch (e) { ok = false; }
  document.body.removeChild(field);
  return ok;
};

Module.morbrindleFirstFrame = function () {
  Module.firstFrameAt = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame();
};
Module.morbrindleGoodbye = function (lang) { if (Module.onGoodbye) Module.onGoodbye(lang); };

// The game's state as the headless run prints it; kinds is a comma-separated list of kinds
// whose instances to list.
Module.morbrindleState = function (kinds) {
  return JSON.parse(Module.ccall('morbrindle_state', 'string', ['string'], [kinds || '']));
};
Module.morbrindleTiming = function () {
  return JSON.parse(Module.ccall('morbrindle_timing', 'string', [], []));
};
