// Starts the game on the page: checks what the browser offers, downloads the program with a
// loading bar, hands it the canvas, and gives tests and curious players `window.trailmaze`:
//   trailmaze.state()          the game's state, as the headless `state` command prints it
//   trailmaze.pieces()         where the waiting pieces are and where each belongs, and the
//                              Play and Next buttons when they can be tapped
//   trailmaze.frameTimes(r)    main-thread ms of the frames so far (r: start counting anew)
//   trailmaze.fetch(url, s)    a GET through the game's HTTP client: { ok, status, bytes, error }
//   trailmaze.audioStates()    the state of each audio context the game made (audioContexts()
//                              gives the contexts themselves)
//   trailmaze.toPage([x, y])   a point of the game's surface (origin bottom-left) in page px
//   trailmaze.firstFrameMs     ms after navigation when the first frame was drawn
//   trailmaze.build            this page's build id
//   trailmaze.saves            whether this tab saves the progress (one tab of the game does)
// `make web` writes window.trailmazeBuild into the page: the build id, the hashed names of the
// glue and the program, and the program's size.
'use strict';
(function () {
  const cover = document.getElementById('cover');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');
  const build = window.trailmazeBuild || { id: '', glue: 'trailmaze.js', program: 'trailmaze.wasm', programBytes: 0 };
  const api = (window.trailmaze = { ready: false, failed: null, firstFrameMs: null, build: build.id, saves: true });
  const plain = (text) => String(text).replace(/[<>&]/g, '');

  // A message over the game; with `button` a button under it ({ label, action }): every
  // failure offers a reload, since an installed game has no reload control of its own.
  function show(html, button) {
    cover.classList.add('failed');
    cover.style.display = 'flex';
    message.innerHTML = html;
    if (button) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = button.label;
      b.addEventListener('click', button.action);
      message.appendChild(b);
    }
  }
  const reload = { label: 'Reload', action: () => location.reload() };
  function fail(html, button = reload) {
    if (api.failed !== null) return;  // the first cause is the one to tell
    show(html, button);
    api.failed = message.firstChild ? message.textContent.replace(/Reload$/, '').trim() : '';
  }

  if (location.protocol === 'file:') {
    fail('This page cannot run from a file. Serve it with <code>make serve-web</code> ' +
         'in the game\'s folder and open the address it prints.', null);
    return;
  }
  const probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) {
    fail('Trail Maze needs WebGL 2, which this browser does not offer (or has switched off). ' +
         'A current Chrome, Firefox, Safari or Edge plays it.');
    return;
  }
  const lose = probe.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();

  // The program is built for WebAssembly tail calls (the routines hand over to each other by
  // them) and WebAssembly exceptions: tiny modules that use each tell, before any download,
  // whether this browser runs it.
  const features = {
    'tail calls': [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 6, 1, 4, 0, 18, 0, 11],
    exceptions: [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 8, 1, 6, 0, 6, 64, 25, 11, 11],
  };
  const missing = typeof WebAssembly === 'object'
    ? Object.keys(features).filter((f) => {
      try { return !WebAssembly.validate(new Uint8Array(features[f])); } catch (e) { return true; }
    })
    : ['WebAssembly'];
  if (missing.length) {
    fail('Trail Maze needs WebAssembly ' + (missing[0] === 'WebAssembly' ? '' : 'with ' + missing.join(' and ')) +
         ', which this browser does not offer. Chrome 112, Firefox 121, Safari 18.2 or a later one plays it.');
    return;
  }
  window.trailmazeFailed = function (what) {
    if (what === 'webgl2') {
      fail('Trail Maze could not get a WebGL 2 context from this browser.');
    } else {
      fail('Trail Maze stopped: ' + plain(what));
    }
  };

  // The screen's edges the system keeps, in CSS px: [top, right, bottom, left].
  const safe = document.getElementById('safe');
  window.trailmazeSafeArea = function () {
    const s = getComputedStyle(safe);
    return [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map((v) => parseFloat(v) || 0);
  };

  // Browsers start sound only after the player touches the page: every audio context the game
  // makes is resumed on the first touch, click or key. A hidden page is silent: its contexts
  // are suspended and come back when it shows again.
  const contexts = [];
  const Native = window.AudioContext || window.webkitAudioContext;
  if (Native) {
    const Tracked = function (options) {
      const context = new Native(options);
      contexts.push(context);
      if (document.hidden) context.suspend();
      return context;
    };
    Tracked.prototype = Native.prototype;
    window.AudioContext = window.webkitAudioContext = Tracked;
    api.audioContexts = function () { return contexts.slice(); };
    api.audioStates = function () { return contexts.map(function (c) { return c.state; }); };
    const resume = function () {
      if (document.hidden || !api.saves) return;  // hidden, or handed over to another tab
      for (const c of contexts) if (c.state === 'suspended') c.resume();
    };
    for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
      window.addEventListener(type, resume, { capture: true, passive: true });
    }
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) {
        for (const c of contexts) if (c.state === 'running') c.suspend();
      } else {
        resume();
      }
    });
  }

  // The program compiles while it downloads; the bar follows the unpacked bytes against the
  // size the build wrote into the page, so a server that compresses moves it just as well.
  async function compile(url, onProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    const total = build.programBytes ||
                  (!response.headers.get('Content-Encoding') && Number(response.headers.get('Content-Length'))) || 0;
    let body = response.body;
    if (body && total) {
      let received = 0;
      body = body.pipeThrough(new TransformStream({
        transform(chunk, controller) {
          received += chunk.length;
          onProgress(Math.min(1, received / total));
          controller.enqueue(chunk);
        },
      }));
    }
    const wasm = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
    const module = WebAssembly.compileStreaming ? await WebAssembly.compileStreaming(wasm)
                                                : await WebAssembly.compile(await wasm.arrayBuffer());
    const section = WebAssembly.Module.customSections(module, 'trailmaze-build')[0];
    const id = section ? new TextDecoder().decode(section) : '';
    if (build.id && id !== build.id) throw new Error('mismatch:' + id);
    return module;
  }
  const mismatch = () =>
    fail('This page and the game\'s program are of different versions (an update did not come ' +
         'through whole). Reload to get one version whole.');

  // ?scene=NAME starts in a named scene, ?skip-startup in the first world at once.
  const args = [];
  const query = new URLSearchParams(location.search);
  const scene = query.get('scene');
  if (scene && /^[A-Za-z0-9_ -]{1,40}$/.test(scene)) args.push('scene=' + scene);
  if (query.has('skip-startup')) args.push('skip-startup');

  window.trailmazeFirstFrame = function () {
    api.firstFrameMs = performance.now();
    cover.style.display = 'none';
    // The worker keeps the build for the next launches; registered only now, it takes the files
    // this visit already downloaded instead of fetching them a second time beside the page.
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('trailmaze: no offline copy: ' + e);
      });
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  };

  // A lost context: the game's progress is saved, so a reload goes on from it; when the
  // browser gives the context back, the page reloads by itself.
  const canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    fail('The graphics were reset by the browser. Reload to go on where you were.');
  });
  canvas.addEventListener('webglcontextrestored', function () { location.reload(); });

  // Engine lines come as "[Type] text" on standard error: each goes to the console at its level.
  function logLine(text) {
    const m = /^\[(\w+)\] /.exec(text);
    const type = m ? m[1] : '';
    if (type === 'Error' || type === 'Exception' || type === 'Assert') console.error(text);
    else if (type === 'Warning') console.warn(text);
    else console.log(text);
  }

  function start() {
    const compiled = compile(build.program, function (f) {
      fill.style.width = (f * 90).toFixed(1) + '%';
    });
    compiled.catch(function (e) {
      if (String(e.message).startsWith('mismatch:')) mismatch();
      else fail('The game could not be downloaded (' + plain(e.message || e) + '). Check the connection and reload.');
    });
    window.Module = {
      canvas: canvas,
      arguments: args,
      // The glue loads beside the program and takes it once compiled, if both are of this page's build.
      instantiateWasm: function (imports, done) {
        if (build.id && self.trailmazeGlueBuild !== build.id) {
          mismatch();
          return {};
        }
        compiled.then(function (module) { return WebAssembly.instantiate(module, imports); })
          .then(function (instance) { done(instance, null); })
          .catch(function (e) {
            if (!String(e.message).startsWith('mismatch:')) fail('Trail Maze could not start: ' + plain(e.message || e));
          });
        return {};
      },
      print: logLine,
      printErr: logLine,
      onAbort: function (what) { fail('Trail Maze stopped: ' + plain(what)); },
      onRuntimeInitialized: function () {
        fill.style.width = '100%';
        const call = function (name, args) {
          return Module.UTF8ToString(Module['_' + name].apply(null, args || []));
        };
        api.state = function () { return JSON.parse(call('trailmaze_state')); };
        api.pieces = function () { return JSON.parse(call('trailmaze_pieces')); };
        api.frameTimes = function (reset) {
          return JSON.parse(call('trailmaze_frame_times', [reset ? 1 : 0]));
        };
        // A GET through the game's own HTTP client; resolves to its outcome.
        api.fetch = async function (url, timeout) {
          Module.ccall('trailmaze_fetch', null, ['string', 'number'], [url, timeout || 2]);
          for (;;) {
            const r = JSON.parse(call('trailmaze_fetch_result'));
            if (!r.pending) return r;
            await new Promise((done) => setTimeout(done, 20));
          }
        };
        api.toPage = function (p) {
          const r = canvas.getBoundingClientRect();
          return [r.left + p[0] * r.width / canvas.width,
                  r.top + (canvas.height - p[1]) * r.height / canvas.height];
        };
        api.ready = true;
      },
    };
    const script = document.createElement('script');
    script.src = build.glue;
    script.onerror = function () { fail('The game\'s program could not be loaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }

  // One tab of the game saves the progress: the one holding the lock "trailmaze-progress". A
  // second tab asks first; "Play here" takes the lock over, and the tab that had it stops
  // saving (window.trailmazeSaves) and says so, so an older tab's play never writes over a
  // newer one's. Without Web Locks (a page not served securely) every tab plays and saves.
  function holdLock(steal) {
    return new Promise(function (resolve) {
      navigator.locks.request('trailmaze-progress', steal ? { steal: true } : { ifAvailable: true }, function (lock) {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise(function () {});  // held while the page lives
      }).catch(function () {
        // Taken over by another tab: this one saves no more and falls silent.
        api.saves = false;
        window.trailmazeSaves = false;
        for (const c of contexts) if (c.state === 'running') c.suspend();
        api.failed = null;
        fail('Trail Maze is now played in another tab, which saves your progress. This one stops here.',
             { label: 'Play here', action: () => location.reload() });
      });
    });
  }
  if (navigator.locks && navigator.locks.request) {
    holdLock(false).then(function (held) {
      if (held) {
        start();
        return;
      }
      api.saves = false;
      show('Trail Maze is open in another tab. Play here, and that tab stops saving?',
           { label: 'Play here', action: () => {
             cover.classList.remove('failed');
             message.innerHTML = '';
             holdLock(true).then(function () { api.saves = true; start(); });
           } });
      api.waiting = true;
    });
  } else {
    start();
  }
})();
