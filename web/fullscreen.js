// Full screen on the first tap, where the browser allows it, and a button in
// the corner to leave it (a phone's back gesture leaves it too). Turning the
// phone resizes the page, and the game lays itself out again.
"use strict";

window.throttleFullScreen = (function () {
  const leave = document.getElementById("leave-full-screen");
  let tried = false, covered = false;

  const full = () => document.fullscreenElement || document.webkitFullscreenElement;

  // Hidden under a full-screen ad too: it would sit over the ad's own close box.
  function show() { leave.hidden = !full() || covered; }
  function cover(now) { if (now !== covered) { covered = now; show(); } }

  function touched() {
    if (tried) return;
    tried = true;
    const root = document.documentElement;
    const ask = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!ask) return;
    try {
      const asked = ask.call(root, { navigationUI: "hide" });
      if (asked && asked.catch) asked.catch(() => {});
    } catch (e) { /* refused: the page plays as it is */ }
  }

  leave.addEventListener("click", () => {
    const exit = document.exitFullscreen || document.webkitExitFullscreen;
    if (full() && exit) exit.call(document);
  });
  document.addEventListener("fullscreenchange", show);
  document.addEventListener("webkitfullscreenchange", show);
  show();

  return { touched, covered: cover, full: () => !!full() };
})();
