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
'use strict';
(function () {
  const cover = document.getElementById('cover');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');

  function fail(html) {
    cover.classList.add('failed');
    cover.style.display = 'flex';
    message.innerHTML = html;
    window.trailmaze.failed = message.textContent;
  }
  const api = (window.trailmaze = { ready: false, failed: null, firstFrameMs: null });

  if (location.protocol === 'file:') {
    fail('This page cannot run from a file. Serve it with <code>make serve-web</code> ' +
         'in the game\'s folder and open the address it prints.');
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
  window.trailmazeFailed = function (what) {
    if (what === 'webgl2') {
      fail('Trail Maze could not get a WebGL 2 context from this browser.');
    } else {
      fail('Trail Maze stopped: ' + String(what).replace(/[<>&]/g, ''));
    }
  };

  // Browsers start sound only after the player touches the page: every audio context the game
  // makes is resumed on the first touch, click or key.
  const contexts = [];
  const Native = window.AudioContext || window.webkitAudioContext;
  if (Native) {
    const Tracked = function (options) {
      const context = new Native(options);
      contexts.push(context);
      return context;
    };
    Tracked.prototype = Native.prototype;
    window.AudioContext = window.webkitAudioContext = Tracked;
    api.audioContexts = function () { return contexts.slice(); };
    api.audioStates = function () { return contexts.map(function (c) { return c.state; }); };
    const resume = function () {
      for (const c of contexts) if (c.state === 'suspended') c.resume();
    };
    for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
      window.addEventListener(type, resume, { capture: true, passive: true });
    }
  }

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('trailmaze: no offline copy: ' + e);
    });
  }

  // The program compiles while it downloads; the bar follows the bytes as they come.
  async function compile(url, onProgress) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    const total = Number(response.headers.get('Content-Length')) || 0;
    const plain = !response.headers.get('Content-Encoding');
    let body = response.body;
    if (body && total && plain) {
      let received = 0;
      body = body.pipeThrough(new TransformStream({
        transform(chunk, controller) {
          received += chunk.length;
          onProgress(Math.min(1, received / total));
          controller.enqueue(chunk);
        },
      }));
    } else {
      onProgress(0.5);
    }
    const wasm = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
    if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(wasm);
    return WebAssembly.compile(await wasm.arrayBuffer());
  }

  // ?scene=NAME starts in a named scene, ?skip-startup in the first world at once.
  const args = [];
  const query = new URLSearchParams(location.search);
  const scene = query.get('scene');
  if (scene && /^[A-Za-z0-9_ -]{1,40}$/.test(scene)) args.push('scene=' + scene);
  if (query.has('skip-startup')) args.push('skip-startup');

  window.trailmazeFirstFrame = function () {
    api.firstFrameMs = performance.now();
    cover.style.display = 'none';
  };

  // A lost context does not come back by itself (the GPU was reset, or the tab was long in
  // the background on a phone): the game's progress is saved, so a reload goes on from it.
  document.getElementById('canvas').addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    fail('The graphics were reset by the browser. Reload the page to go on where you were.');
  });

  const compiled = compile('trailmaze.wasm', function (f) {
    fill.style.width = (f * 90).toFixed(1) + '%';
  });
  compiled.catch(function (e) {
    fail('The game could not be downloaded (' + String(e.message || e).replace(/[<>&]/g, '') +
         '). Check the connection and reload.');
  });
  {
    const canvas = document.getElementById('canvas');
    window.Module = {
      canvas: canvas,
      arguments: args,
      // The glue loads beside the program and takes it once compiled.
      instantiateWasm: function (imports, done) {
        compiled.then(function (module) { return WebAssembly.instantiate(module, imports); })
          .then(function (instance) { done(instance, null); })
          .catch(function (e) {
            fail('Trail Maze could not start: ' + String(e.message || e).replace(/[<>&]/g, ''));
          });
        return {};
      },
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      onAbort: function (what) { fail('Trail Maze stopped: ' + String(what).replace(/[<>&]/g, '')); },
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
    script.src = 'trailmaze.js';
    script.onerror = function () { fail('The game\'s program could not be loaded.'); };
    document.body.appendChild(script);
  }
})();
