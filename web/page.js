// The page's side of the game: each frame's drawing replayed on the canvas
// (the commands page_tick hands back, see src/app/window/recording_canvas.h),
// text measured for the game with the canvas's own font, and touches, keys,
// the page hidden and the page left handed to the game.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const ctx = canvas.getContext("2d");
  const typing = document.getElementById("typing");
  // ?speed=N runs the game's clock N times as fast (the browser tests race with it).
  const speed = Math.max(1, Math.min(50, Number(new URLSearchParams(location.search).get("speed")) || 1));

  let game = null;  // the game's functions, once it runs
  let last = 0;
  let heed = 0;     // the last frame's flags for the page: 1 a field is typed into, 2 the tilt would steer, 4 an ad is up

  // What is shown and where, asked of the game when wanted (the browser tests find things by it).
  window.throttlePage = { shown: () => (game ? JSON.parse(game.state()) : null) };

  function size() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(window.innerWidth * ratio);
    canvas.height = Math.round(window.innerHeight * ratio);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (game) game.resize(window.innerWidth, window.innerHeight);
  }

  // ---- text: the game measures with these, so it lays out what the canvas draws ----

  const family = '"DejaVu Sans", "Noto Sans", Roboto, "Helvetica Neue", Arial, sans-serif';
  const fontOf = (size, bold) => (bold ? "bold " : "") + size + "px " + family;
  const measurer = document.createElement("canvas").getContext("2d");
  const ascents = new Map();  // a font's ascent, by the font

  function lineMetrics(font) {
    let m = ascents.get(font);
    if (!m) {
      measurer.font = font;
      const t = measurer.measureText("Hg");
      const ascent = t.fontBoundingBoxAscent !== undefined ? t.fontBoundingBoxAscent : t.actualBoundingBoxAscent;
      const descent = t.fontBoundingBoxDescent !== undefined ? t.fontBoundingBoxDescent : t.actualBoundingBoxDescent;
      m = { ascent, height: ascent + descent };
      ascents.set(font, m);
    }
    return m;
  }

  window.Module = window.Module || {};
  Module.throttleText = {
    advance(codePoint, size, bold) {
      measurer.font = fontOf(size, bold);
      return measurer.measureText(String.fromCodePoint(codePoint)).width;
    },
    lineHeight: (size, bold) => lineMetrics(fontOf(size, bold)).height,
  };

  // ---- the frame's commands ----

  const Op = { Clear: 1, Fill: 2, Line: 3, Band: 4, Polygon: 5, Disc: 6, Ring: 7, Text: 8, Clip: 9, Unclip: 10,
               ImageBegin: 11, ImageEnd: 12, ImageDraw: 13, ImageDrop: 14, ImageTurned: 15 };
  const styles = new Map();  // 0xAABBGGRR to its CSS colour
  function style(c) {
    let s = styles.get(c);
    if (s === undefined) {
      s = "rgba(" + (c & 255) + "," + ((c >>> 8) & 255) + "," + ((c >>> 16) & 255) + "," + ((c >>> 24) / 255).toFixed(3) + ")";
      styles.set(c, s);
    }
    return s;
  }
  const images = new Map();  // the game's pictures, by id
  const decoder = new TextDecoder();

  function path(f, at, n, close) {
    ctx2.beginPath();
    ctx2.moveTo(f[at], f[at + 1]);
    for (let k = 1; k < n; ++k) ctx2.lineTo(f[at + 2 * k], f[at + 2 * k + 1]);
    if (close) ctx2.closePath();
  }

  let ctx2 = ctx;  // where the commands draw now: the screen, or a picture being painted

  function replay(at) {
    const u = Module.HEAPU32, f = Module.HEAPF32;
    const info = at >> 2;
    let i = u[info] >> 2;
    const end = i + u[info + 1];
    const bytes = Module.HEAPU8.subarray(u[info + 2], u[info + 2] + u[info + 3]);
    const screens = [];
    ctx2 = ctx;
    while (i < end) {
      switch (u[i++]) {
        case Op.Clear: {
          ctx2.fillStyle = style(u[i]);
          ctx2.fillRect(0, 0, ctx2.canvas.width, ctx2.canvas.height);
          i += 1;
          break;
        }
        case Op.Fill:
          ctx2.fillStyle = style(u[i]);
          ctx2.fillRect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
          i += 5;
          break;
        case Op.Line:
          ctx2.strokeStyle = style(u[i]);
          ctx2.lineWidth = 1;
          ctx2.beginPath();
          ctx2.moveTo(f[i + 1], f[i + 2]);
          ctx2.lineTo(f[i + 3], f[i + 4]);
          ctx2.stroke();
          i += 5;
          break;
        case Op.Band: {
          const n = u[i + 3];
          ctx2.strokeStyle = style(u[i]);
          ctx2.lineWidth = f[i + 1];
          ctx2.lineJoin = "round";
          ctx2.lineCap = "butt";
          path(f, i + 4, n, u[i + 2] !== 0);
          ctx2.stroke();
          i += 4 + 2 * n;
          break;
        }
        case Op.Polygon: {
          const n = u[i + 1];
          ctx2.fillStyle = style(u[i]);
          path(f, i + 2, n, true);
          ctx2.fill();
          i += 2 + 2 * n;
          break;
        }
        case Op.Disc:
          ctx2.fillStyle = style(u[i]);
          ctx2.beginPath();
          ctx2.arc(f[i + 1], f[i + 2], f[i + 3], 0, 2 * Math.PI);
          ctx2.fill();
          i += 4;
          break;
        case Op.Ring: {
          const width = Math.min(f[i + 4], f[i + 3]);
          ctx2.strokeStyle = style(u[i]);
          ctx2.lineWidth = width;
          ctx2.beginPath();
          ctx2.arc(f[i + 1], f[i + 2], f[i + 3] - width / 2, 0, 2 * Math.PI);
          ctx2.stroke();
          i += 5;
          break;
        }
        case Op.Text: {
          const font = fontOf(f[i + 3], u[i + 4]);
          ctx2.font = font;
          ctx2.fillStyle = style(u[i]);
          ctx2.textAlign = "left";
          ctx2.textBaseline = "alphabetic";
          const s = decoder.decode(bytes.subarray(u[i + 5], u[i + 5] + u[i + 6]));
          ctx2.fillText(s, f[i + 1], f[i + 2] + lineMetrics(font).ascent);
          i += 7;
          break;
        }
        case Op.Clip:
          ctx2.save();
          ctx2.beginPath();
          ctx2.rect(f[i], f[i + 1], f[i + 2], f[i + 3]);
          ctx2.clip();
          i += 4;
          break;
        case Op.Unclip:
          ctx2.restore();
          break;
        case Op.ImageBegin: {
          const picture = document.createElement("canvas");
          picture.width = u[i + 1];
          picture.height = u[i + 2];
          images.set(u[i], picture);
          screens.push(ctx2);
          ctx2 = picture.getContext("2d");
          i += 3;
          break;
        }
        case Op.ImageEnd:
          ctx2 = screens.pop() || ctx;
          break;
        case Op.ImageDraw: {
          const picture = images.get(u[i]);
          if (picture && f[i + 3] > 0 && f[i + 4] > 0)
            ctx2.drawImage(picture, f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], f[i + 7], f[i + 8]);
          i += 9;
          break;
        }
        case Op.ImageTurned: {
          // The picture turned about its point `at`, which lands on the middle of `to`.
          const picture = images.get(u[i]);
          const [tx, ty, tw, th] = [f[i + 5], f[i + 6], f[i + 7], f[i + 8]];
          ctx2.save();
          ctx2.beginPath();
          ctx2.rect(tx, ty, tw, th);
          ctx2.clip();
          ctx2.fillStyle = style(u[i + 9]);
          ctx2.fillRect(tx, ty, tw, th);
          if (picture && f[i + 3] > 0) {
            ctx2.translate(tx + tw / 2, ty + th / 2);
            ctx2.rotate(-f[i + 4]);  // anticlockwise on a screen whose y runs down
            ctx2.scale(f[i + 3], f[i + 3]);
            ctx2.drawImage(picture, -f[i + 1], -f[i + 2]);
          }
          ctx2.restore();
          i += 10;
          break;
        }
        case Op.ImageDrop:
          images.delete(u[i]);
          i += 1;
          break;
        default:
          throw new Error("a drawing command the page does not know: " + u[i - 1]);
      }
    }
  }

  function frame(now) {
    const ms = last ? now - last : 0;
    last = now;
    const drawn = game.tick(ms, speed);
    replay(drawn);
    heed = Module.HEAPU32[(drawn >> 2) + 4];
    if (heed & 1) { if (document.activeElement !== typing) typing.focus(); }
    else if (document.activeElement === typing) typing.blur();
    throttleFullScreen.covered((heed & 4) !== 0);
    requestAnimationFrame(frame);
  }

  // ---- input ----

  const fingers = new Map();  // a pointer's id to the game's finger 0..9
  function finger(id) {
    if (!fingers.has(id)) {
      for (let f = 0; f < 10; ++f) if (![...fingers.values()].includes(f)) { fingers.set(id, f); break; }
    }
    return fingers.has(id) ? fingers.get(id) : -1;
  }

  function listen() {
    canvas.addEventListener("pointerdown", (e) => {
      e.preventDefault();
      canvas.setPointerCapture(e.pointerId);
      // What a browser allows only from a touch.
      throttleAudio.start(game);
      throttleFullScreen.touched();
      throttleTilt.touched(game, { tilt: (heed & 2) !== 0 });
      game.touchStart(finger(e.pointerId), e.clientX, e.clientY);
    });
    canvas.addEventListener("pointermove", (e) => {
      if (fingers.has(e.pointerId)) game.touchMove(fingers.get(e.pointerId), e.clientX, e.clientY);
    });
    const up = (e) => {
      if (!fingers.has(e.pointerId)) return;
      game.touchEnd(fingers.get(e.pointerId), e.clientX, e.clientY);
      fingers.delete(e.pointerId);
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    // Text comes through the hidden field (the phone's keyboard, an input method), a piece at a time.
    typing.addEventListener("input", () => {
      if (typing.value) game.text(typing.value);
      typing.value = "";
    });
    const keys = { Enter: "press", Backspace: "erase", Escape: "back" };
    document.addEventListener("keydown", (e) => {
      if (keys[e.key]) { e.preventDefault(); game.key(keys[e.key]); }
    });
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) game.hidden();
      throttleAudio.hidden(document.hidden);
      last = 0;
    });
    window.addEventListener("pagehide", () => game.leave());
    window.addEventListener("resize", size);
    window.addEventListener("orientationchange", size);
  }

  Object.assign(Module, {
    canvas,
    onRuntimeInitialized() {
      const returns = { page_tick: "number", page_state: "string" };
      const call = (name, args) => Module.cwrap(name, returns[name] || null, args);
      game = {
        start: call("page_start", ["number", "number"]),
        resize: call("page_resize", ["number", "number"]),
        touchStart: call("page_touch_start", ["number", "number", "number"]),
        touchMove: call("page_touch_move", ["number", "number", "number"]),
        touchEnd: call("page_touch_end", ["number", "number", "number"]),
        text: call("page_text", ["string"]),
        key: call("page_key", ["string"]),
        hidden: call("page_hidden", []),
        leave: call("page_leave", []),
        tick: call("page_tick", ["number", "number"]),
        state: call("page_state", []),
        tilt: call("page_tilt", ["number"]),
        soundStart: call("page_sound_start", []),
        soundRender: Module.cwrap("page_sound_render", "number", ["number"]),
      };
      document.getElementById("loading").remove();
      size();
      game.start(window.innerWidth, window.innerHeight);
      listen();
      throttleTilt.start(game);
      requestAnimationFrame(frame);
    },
  });
})();
