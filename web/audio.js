// The game's sound through Web Audio. A browser lets a page sound only after
// a touch, so the first one starts it: from then on the game (PageSound in
// the wasm) mixes its clips, engines and music, and a script node pulls the
// samples as the audio device asks for them. A hidden page is silent.
"use strict";

window.throttleAudio = (function () {
  const rate = 44100;   // the game's clips are made at this rate
  const block = 2048;   // frames a pull: about 46 ms
  let context = null;
  let loudest = 0;      // the largest sample sent since the last look
  let pulls = 0;        // blocks the device has asked for

  function pull(game, e) {
    const out = e.outputBuffer, n = out.length;
    ++pulls;
    const at = game.soundRender(n) >> 2;
    if (!at) return;
    const left = Module.HEAPF32.subarray(at, at + n), right = Module.HEAPF32.subarray(at + n, at + 2 * n);
    out.getChannelData(0).set(left);
    out.getChannelData(1).set(right);
    for (let i = 0; i < n; ++i) loudest = Math.max(loudest, Math.abs(left[i]), Math.abs(right[i]));
  }

  // From a touch's handler: the browser allows it there.
  function start(game) {
    if (context) {
      if (context.state === "suspended" && !document.hidden) context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    context = new Context({ sampleRate: rate });
    game.soundStart();
    const node = context.createScriptProcessor(block, 0, 2);
    node.onaudioprocess = (e) => pull(game, e);
    node.connect(context.destination);
    context.resume();
  }

  function hidden(away) {
    if (!context) return;
    if (away) context.suspend(); else context.resume();
  }

  return {
    start,
    hidden,
    started: () => context !== null,
    pulls: () => pulls,
    // The loudest sample since the last call (the browser tests listen with it).
    loudest: () => { const l = loudest; loudest = 0; return l; },
  };
})();
