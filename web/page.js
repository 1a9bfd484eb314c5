// The page's side of the game: the canvas drawn from what the game shows
// (the JSON text page_tick returns, see src/app/web/page.h), and touches,
// keys, the page hidden and the page left handed to the game.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const ctx = canvas.getContext("2d");
  const typing = document.getElementById("typing");
  // ?speed=N runs the game's clock N times as fast (the browser tests race with it).
  const speed = Math.max(1, Math.min(50, Number(new URLSearchParams(location.search).get("speed")) || 1));

  const colours = {
    back: "#10141c", panel: "#1c2433", edge: "#3a4a66", text: "#e8ecf4", dim: "#8a94a8",
    button: "#2d5fa8", focus: "#f0b429", unusable: "#39404d", track: "#4a5160", player: "#f0b429",
    rider: "#d0d6e0", warning: "#e05a47", good: "#5fbf6b",
  };

  let game = null;  // the game's functions, once it runs
  let last = 0;
  let shown = null; // the latest frame's JSON
  let trackPoints = null;  // the race's track as the game sent it
  let track = null;        // ...fitted to the canvas

  window.throttlePage = { shown: () => shown };

  function size() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(window.innerWidth * ratio);
    canvas.height = Math.round(window.innerHeight * ratio);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (game) game.resize(window.innerWidth, window.innerHeight);
    track = null;
  }

  // ---- drawing ----

  function font(px, bold) { ctx.font = (bold ? "bold " : "") + Math.max(6, px) + "px sans-serif"; }

  function text(s, x, y, px, colour, align, maxWidth) {
    font(px);
    ctx.fillStyle = colour;
    ctx.textAlign = align || "left";
    ctx.textBaseline = "middle";
    if (maxWidth) ctx.fillText(s, x, y, maxWidth); else ctx.fillText(s, x, y);
  }

  function box(r, fill, edge) {
    ctx.fillStyle = fill;
    ctx.fillRect(r[0], r[1], r[2], r[3]);
    if (edge) { ctx.strokeStyle = edge; ctx.lineWidth = 1; ctx.strokeRect(r[0] + 0.5, r[1] + 0.5, r[2] - 1, r[3] - 1); }
  }

  function place(g, w) { return [g.x + w.x * g.cw, g.y + w.y * g.ch, w.w * g.cw, w.h * g.ch]; }

  function drawWidget(g, w) {
    const r = place(g, w);
    const px = g.ch * 0.7;
    const midY = r[1] + r[3] / 2;
    const edge = w.focus ? colours.focus : colours.edge;
    switch (w.kind) {
      case "panel": box(r, colours.panel, colours.edge); break;
      case "label": text(w.text, r[0], midY, px, colours.text, "left", r[2]); break;
      case "button":
        box(r, w.pressed ? colours.focus : w.usable ? colours.button : colours.unusable, edge);
        text(w.text, r[0] + r[2] / 2, midY, px, colours.text, "center", r[2] - 4);
        break;
      case "slider":
        box(r, colours.unusable, edge);
        box([r[0], r[1], r[2] * (w.fill || 0), r[3]], colours.good);
        break;
      case "input":
        box(r, "#0c0f16", edge);
        if (w.text) text(w.text + (w.editing ? "▏" : ""), r[0] + 4, midY, px, colours.text, "left", r[2] - 8);
        else text(w.editing ? "▏" : w.placeholder || "", r[0] + 4, midY, px, colours.dim, "left", r[2] - 8);
        break;
      case "list": {
        box(r, colours.panel, edge);
        const entry = w.entries && w.centred >= 0 ? w.entries[w.centred] : "";
        text("‹  " + entry + "  ›", r[0] + r[2] / 2, midY, px, colours.text, "center", r[2] - 4);
        break;
      }
      case "image": box(r, "#232c3d"); break;
      default: break;
    }
  }

  function fitTrack(points) {
    let minX = Infinity, maxX = -Infinity, minZ = Infinity, maxZ = -Infinity;
    for (const [x, z] of points) {
      minX = Math.min(minX, x); maxX = Math.max(maxX, x); minZ = Math.min(minZ, z); maxZ = Math.max(maxZ, z);
    }
    const w = window.innerWidth, h = window.innerHeight, margin = 0.1;
    const scale = Math.min(w * (1 - 2 * margin) / Math.max(1, maxX - minX), h * (1 - 2 * margin) / Math.max(1, maxZ - minZ));
    const ox = (w - (maxX - minX) * scale) / 2, oy = (h - (maxZ - minZ) * scale) / 2;
    // Seen from above, z ahead is up the screen.
    return { points, at: (x, z) => [ox + (x - minX) * scale, h - (oy + (z - minZ) * scale)], scale };
  }

  function drawRace(g, race) {
    // The track comes once a race; a resize fits it to the canvas again.
    if (race.track) { trackPoints = race.track; track = null; }
    if (!track && trackPoints && trackPoints.length) track = fitTrack(trackPoints);
    if (track) {
      ctx.strokeStyle = colours.track;
      ctx.lineJoin = "round";
      ctx.lineWidth = Math.max(2, race.width * track.scale);
      ctx.beginPath();
      track.points.forEach(([x, z], i) => { const [px, py] = track.at(x, z); if (i) ctx.lineTo(px, py); else ctx.moveTo(px, py); });
      ctx.closePath();
      ctx.stroke();
      for (const r of race.racers) {
        const [px, py] = track.at(r.x, r.z);
        ctx.fillStyle = r.player ? colours.player : colours.rider;
        ctx.beginPath();
        ctx.arc(px, py, r.player ? 6 : 4, 0, 2 * Math.PI);
        ctx.fill();
      }
    }
    const you = race.racers.find((r) => r.player);
    const px = Math.max(12, g.ch * 0.8);
    if (you) {
      text("P" + you.position + "/" + race.racers.length + "   Lap " + you.lap + "/" + you.laps + "   " + you.speed + " km/h",
           8, px, px, colours.text);
    }
    if (race.corner) text("Corner in " + race.corner.in + " m: " + race.corner.advised + " km/h", 8, px * 2.2, px * 0.8, colours.dim);
    const big = race.countdown || race.finish || (race.paused ? "PAUSED" : "");
    if (big) {
      font(px * 3, true);
      ctx.fillStyle = colours.focus;
      ctx.textAlign = "center";
      ctx.fillText(big, window.innerWidth / 2, window.innerHeight / 3);
    }
  }

  function drawAreas(areas, race) {
    const held = { brake: race && race.brake > 0, throttle: race && race.throttle > 0 };
    for (const name of ["brake", "throttle"]) {
      const r = areas[name];
      ctx.globalAlpha = held[name] ? 0.45 : 0.2;
      box(r, name === "brake" ? colours.warning : colours.good);
      ctx.globalAlpha = 1;
      text(name === "brake" ? "BRAKE" : "THROTTLE", r[0] + r[2] / 2, r[1] + r[3] / 2, 16, colours.text, "center");
    }
  }

  function drawResult(g, result) {
    const r = [g.x + 10 * g.cw, g.y + 6 * g.ch, 60 * g.cw, 14 * g.ch];
    box(r, colours.panel, colours.edge);
    const px = g.ch * 0.7;
    result.order.slice(0, 6).forEach((row, i) => {
      const t = row.finished ? row.time.toFixed(2) + " s" : "--";
      text(row.position + ". " + row.name + "  " + t, r[0] + 8, r[1] + (i + 1) * g.ch, px, row.player ? colours.focus : colours.text);
    });
    text("Coins won " + result.coins_won + "    Balance " + result.balance, r[0] + 8, r[1] + 8 * g.ch, px, colours.text);
    if (result.next) text(result.next, r[0] + 8, r[1] + 9 * g.ch, px, colours.dim, "left", r[2] - 16);
  }

  function drawCover(s) {
    if (s.question) {
      const w = window.innerWidth, h = window.innerHeight;
      ctx.globalAlpha = 0.7; box([0, 0, w, h], "#000"); ctx.globalAlpha = 1;
      text(s.question.text, w / 2, s.question.yes[1] - 30, 18, colours.text, "center", w - 20);
      box(s.question.yes, colours.button, colours.edge);
      text("Yes", s.question.yes[0] + s.question.yes[2] / 2, s.question.yes[1] + s.question.yes[3] / 2, 16, colours.text, "center");
      box(s.question.no, colours.button, colours.edge);
      text("No", s.question.no[0] + s.question.no[2] / 2, s.question.no[1] + s.question.no[3] / 2, 16, colours.text, "center");
    }
    if (s.ad) {
      const w = window.innerWidth, h = window.innerHeight;
      box([0, 0, w, h], "#2a1f3d");
      text("Ad · " + s.ad.network + " · " + s.ad.format, w / 2, h / 3, 20, colours.text, "center");
      if (s.ad.seconds_left > 0) text(s.ad.seconds_left + " s", w / 2, h / 3 + 30, 16, colours.dim, "center");
      box(s.ad.close, "#000", colours.edge);
      text("✕", s.ad.close[0] + s.ad.close[2] / 2, s.ad.close[1] + s.ad.close[3] / 2, 18, colours.text, "center");
      box(s.ad.collect, colours.button, colours.edge);
      text(s.ad.rewarded ? "Collect" : "Close", s.ad.collect[0] + s.ad.collect[2] / 2, s.ad.collect[1] + s.ad.collect[3] / 2, 16,
           colours.text, "center");
    }
  }

  function draw(s) {
    const w = window.innerWidth, h = window.innerHeight, g = s.grid;
    box([0, 0, w, h], colours.back);
    if (s.race) drawRace(g, s.race); else track = trackPoints = null;
    for (const widget of s.widgets) if (!s.race || widget.kind !== "model") drawWidget(g, widget);
    if (s.result) drawResult(g, s.result);
    if (s.areas) drawAreas(s.areas, s.race);
    if (s.message) text(s.message, w / 2, h - 14, 14, colours.text, "center", w - 10);
    if (s.notice) {
      box([0, 0, w, 2 * g.ch + g.y], colours.warning);
      text(s.notice + "  (tap to close)", w / 2, g.y + g.ch, 12, colours.text, "center", w - 10);
    }
    drawCover(s);
  }

  function frame(now) {
    const ms = last ? now - last : 0;
    last = now;
    shown = JSON.parse(game.tick(ms, speed));
    draw(shown);
    if (shown.editing) { if (document.activeElement !== typing) typing.focus(); }
    else if (document.activeElement === typing) typing.blur();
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
      throttleTilt.touched(game, shown);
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

  window.Module = {
    canvas,
    onRuntimeInitialized() {
      const call = (name, args) => Module.cwrap(name, name === "page_tick" ? "string" : null, args);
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
  };
})();
