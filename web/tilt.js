// Steering by tilting the phone, when the player chose the device's control:
// the device's orientation, read as the screen is held (portrait or either
// landscape), handed to the game, which heeds it only then. A browser that
// asks the player first (a permission prompt) is asked on a touch while the
// game wants the tilt, as it allows the prompt only from a touch.
"use strict";

window.throttleTilt = (function () {
  let asked = false;

  // Degrees the phone leans to the right of the screen as it is held.
  function rightward(e) {
    const angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    switch ((angle + 360) % 360) {
      case 90: return e.beta;
      case 180: return -e.gamma;
      case 270: return -e.beta;
      default: return e.gamma;
    }
  }

  function start(game) {
    window.addEventListener("deviceorientation", (e) => {
      if (e.beta === null || e.gamma === null) return;
      game.tilt(rightward(e));
    });
  }

  const asks = () => window.DeviceOrientationEvent && typeof DeviceOrientationEvent.requestPermission === "function";

  // From a touch's handler, with the frame the game showed last.
  function touched(game, shown) {
    if (!shown || !shown.tilt || asked || !asks()) return;
    asked = true;
    // Refused, the events never come and a dragged finger steers as before.
    DeviceOrientationEvent.requestPermission().catch(() => {});
  }

  return { start, touched };
})();
