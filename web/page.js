// The page around the game: its words in the player's language, the loading bar, the
// landscape canvas on an upright phone and the picture that asks to turn it, fullscreen,
// sound unlocking, the goodbye and failure pages. Runs before the game's script.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var full = document.getElementById('fullscreen');
  var turn = document.getElementById('turn');
  var notice = document.getElementById('notice');

  var texts = {
    ENG: {
      loading: 'Loading…', thanks: 'Thanks for playing!', again: 'Play again', retry: 'Try again',
      download: 'The game could not be downloaded. Check the connection and try again.',
      start: 'The game could not start in this browser.',
      turn: 'Turn your phone', fullscreen: 'Fullscreen',
      nosave: 'This browser keeps no progress: the game plays on without saving.'
    },
    POR: {
      loading: 'Carregando…', thanks: 'Obrigado por jogar!', again: 'Jogar de novo', retry: 'Tentar de novo',
      download: 'Não foi possível baixar o jogo. Verifique a conexão e tente de novo.',
      start: 'O jogo não pôde começar neste navegador.',
      turn: 'Gire o seu telefone', fullscreen: 'Tela cheia',
      nosave: 'Este navegador não guarda o progresso: o jogo continua sem salvar.'
    },
    SPA: {
      loading: 'Cargando…', thanks: '¡Gracias por jugar!', again: 'Jugar de nuevo', retry: 'Intentar de nuevo',
      download: 'No se pudo descargar el juego. Comprueba la conexión e inténtalo de nuevo.',
      start: 'El juego no pudo iniciarse en este navegador.',
      turn: 'Gira tu teléfono', fullscreen: 'Pantalla completa',
      nosave: 'Este navegador no guarda el progreso: el juego sigue sin guardar.'
    }
  };
  var htmlLang = { ENG: 'en', POR: 'pt', SPA: 'es' };

  // The language the player chose in the game, else the browser's.
  function browserLang() {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (var i = 0; i < list.length; ++i) {
      var code = String(list[i]).toLowerCase();
      if (code.indexOf('pt') === 0) return 'POR';
      if (code.indexOf('es') === 0) return 'SPA';
      if (code.indexOf('en') === 0) return 'ENG';
    }
    return 'ENG';
  }
  function playerLang() {
    var chosen = '';
    try { if (Module.firstFrameAt && Module._morbrindle_lang) chosen = Module.UTF8ToString(Module._morbrindle_lang()); } catch (e) { chosen = ''; }
    return texts[chosen] ? chosen : browserLang();
  }
  function words(lang) {
    var t = texts[lang] || texts.ENG;
    document.documentElement.lang = htmlLang[lang] || 'en';
    document.getElementById('status').textContent = t.loading;
    document.getElementById('thanks').textContent = t.thanks;
    document.getElementById('again').textContent = t.again;
    document.getElementById('retry').textContent = t.retry;
    document.getElementById('turn-words').textContent = t.turn;
    full.title = t.fullscreen;
    full.setAttribute('aria-label', t.fullscreen);
    return t;
  }
  words(browserLang());

  function show(id) {
    ['loading', 'goodbye', 'failed'].forEach(function (other) {
      document.getElementById(other).style.display = other === id ? 'flex' : 'none';
    });
  }
  function say(text) {
    notice.textContent = text;
    notice.style.display = 'block';
    setTimeout(function () { notice.style.display = 'none'; }, 6000);
  }

  // The game is played in landscape. Upright, the canvas keeps the shape the screen has when
  // turned, across the middle; on a touch screen a picture asks to turn the phone and the
  // game pauses under it. This runs before the game's own resize handler, which then reads
  // the canvas's new size.
  var touch = (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) || navigator.maxTouchPoints > 0;
  var covered = false;
  function fit() {
    var w = window.innerWidth, h = window.innerHeight;
    var upright = h > w;
    if (upright) {
      var tall = Math.round(w * w / h);
      canvas.style.height = tall + 'px';
      canvas.style.top = Math.round((h - tall) / 2) + 'px';
    } else {
      canvas.style.height = '';
      canvas.style.top = '';
    }
    var cover = upright && touch && !Module.goneAt;
    if (cover !== covered) {
      covered = cover;
      turn.style.display = cover ? 'flex' : 'none';
      full.style.visibility = cover ? 'hidden' : '';
      if (cover) {
        words(playerLang());
        if (Module.firstFrameAt && Module._morbrindle_pause) Module._morbrindle_pause();
      }
    }
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);

  // Browsers keep sound off until the player does something; the first click, tap or key
  // lets the game's sound start. A resume that is still pending when the game closes its
  // sound (the goodbye) is turned down by the browser, which is no fault.
  function unlockSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx || ctx.state !== 'suspended') return;
    try {
      var p = ctx.resume();
      if (p && p.catch) p.catch(function () {});
    } catch (e) { /* closed meanwhile */ }
  }
  ['pointerdown', 'pointerup', 'touchend', 'keydown', 'click'].forEach(function (type) {
    window.addEventListener(type, unlockSound, true);
  });

  var root = document.documentElement;
  var canFullscreen = !!(root.requestFullscreen || root.webkitRequestFullscreen);
  // In fullscreen a phone is asked to stay in landscape, where the browser allows it.
  function lockLandscape() {
    try {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    } catch (e) { /* not allowed here */ }
  }
  full.addEventListener('click', function () {
    var on = document.fullscreenElement || document.webkitFullscreenElement;
    if (on) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      var p = (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
      if (p && p.then) p.then(lockLandscape, function () {});
      else lockLandscape();
    }
    // The game's keys must not press this button again.
    full.blur();
    canvas.focus();
  });

  document.getElementById('again').addEventListener('click', function () { location.reload(); });
  document.getElementById('retry').addEventListener('click', function () { location.reload(); });

  function failed(what) {
    if (Module.failedAt) return;
    Module.failedAt = performance.now();
    var t = words(browserLang());
    var download = /download|fetch|not found|network|failed to load|404/i.test(String(what || ''));
    document.getElementById('why').textContent = download ? t.download : t.start;
    // The detail is for whoever looks into it, not for the player.
    console.warn('Morbrindle could not start: ' + what);
    canvas.style.display = 'none';
    turn.style.display = 'none';
    show('failed');
  }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    // Emscripten reports the data's download as "Downloading data... (done/total)"; its other
    // words are not for the player.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = Math.min(100, 100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    onFirstFrame: function () {
      document.getElementById('loading').style.display = 'none';
      if (canFullscreen) full.style.display = 'block';
      canvas.focus();
      if (Module.noSaves) say(words(playerLang()).nosave);
      // Once the game runs, a service worker keeps this build's files for playing offline.
      if ('serviceWorker' in navigator && window.isSecureContext) {
        navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('Morbrindle: no offline copy (' + e + ')'); });
      }
      // A phone already upright at the start pauses the first level it opens too.
      covered = false;
      fit();
    },
    onGoodbye: function (lang) {
      Module.goneAt = performance.now();
      words(texts[lang] ? lang : playerLang());
      canvas.style.display = 'none';
      full.style.display = 'none';
      turn.style.display = 'none';
      show('goodbye');
    },
    onAbort: failed
  };
  window.addEventListener('error', function (e) {
    if (!Module.firstFrameAt) failed(e.message || 'a script failed');
  });
  fit();
})();
