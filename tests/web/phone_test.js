// What makes the page play like a phone game, in headless Chromium on a
// phone-sized touch screen: sound from the first touch on (and none with both
// switches off), full screen on the first tap and a button out of it, the
// race steered by tilting the phone when the device's control was chosen,
// the phone turned to landscape mid-race, and a shot of level 1 held upright
// checked by its colours as the window's shots are (tests/e2e/shot_check.py).
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const os = require("node:os");
const path = require("node:path");
const { test, before, after } = require("node:test");
const chromium = require("./browser");

const base = process.env.THROTTLE_PAGE_URL;  // the page, served by run.sh
let browser;

before(async () => { browser = await chromium.open(); });
after(() => chromium.close());

// The store's text as the page keeps it: a player past the first start, with these rows too.
function storeText(rows) {
  const all = { FirstInstall: ["string", "NO"], PlayerName: ["string", "Kai"], ...rows };
  return JSON.stringify({ throttle: 1, rows: all });
}

// A page in a browsing context of its own, its storage holding `text` before the game starts.
async function phone(text) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument((t) => {
    if (location.protocol === "http:" && !sessionStorage.getItem("seeded")) {
      localStorage.setItem("throttle.prefs", t);
      sessionStorage.setItem("seeded", "1");
    }
  }, text);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await page.goto(base + "/index.html?speed=8");
  await page.waitForFunction(() => window.throttlePage && window.throttlePage.shown(), { timeout: 20000 });
  return { page, errors };
}

const shown = (page) => page.evaluate(() => window.throttlePage.shown());

async function until(page, what, ready, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await ready(page);
    if (got) return got;
    if (Date.now() > end) throw new Error("never " + what + "; last shown: " + JSON.stringify(await shown(page)).slice(0, 1500));
    await new Promise((r) => setTimeout(r, 50));
  }
}
const showing = (page, what, ready, ms) => until(page, what, async (p) => { const s = await shown(p); return ready(s) ? s : null; }, ms);

const widget = (s, text, kind) => s.widgets.find((w) => w.text === text && (!kind || w.kind === kind) && !w.under_popup);
const centre = (w) => [w.px[0] + w.px[2] / 2, w.px[1] + w.px[3] / 2];
async function tapWidget(page, text) {
  const s = await showing(page, "a button " + JSON.stringify(text), (s) => widget(s, text, "button"));
  await page.touchscreen.tap(...centre(widget(s, text, "button")));
}
async function toTheRace(page) {
  await tapWidget(page, "Play");
  for (const [title, button] of [["GARAGE", "Next"], ["RIDERS", "Next"], ["CAREER", "Race!"]]) {
    await showing(page, "the " + title.toLowerCase() + " screen", (s) => widget(s, title, "label"));
    await tapWidget(page, button);
  }
  return showing(page, "the race on", (s) => s.riding, 60000);
}

// The loudest sample sent over the next half second, and whether the device pulled any.
async function listen(page) {
  await page.evaluate(() => { window.throttleAudio.loudest(); window.pullsBefore = window.throttleAudio.pulls(); });
  await new Promise((r) => setTimeout(r, 500));
  return page.evaluate(() => ({ loudest: window.throttleAudio.loudest(), pulled: window.throttleAudio.pulls() - window.pullsBefore }));
}

test("the page sounds from the first touch on, and not at all with both switches off", async () => {
  for (const off of [false, true]) {
    const rows = off ? { SoundSetting: ["int", 0], MusicSetting: ["int", 0] } : {};
    const { page, errors } = await phone(storeText(rows));
    await showing(page, "the menu", (s) => widget(s, "Play", "button"));
    assert.equal(await page.evaluate(() => window.throttleAudio.started()), false, "no sound before a touch");
    await page.touchscreen.tap(195, 10);
    await until(page, "the sound started", (p) => p.evaluate(() => window.throttleAudio.pulls() > 3));
    const heard = await listen(page);
    assert.ok(heard.pulled > 3, "the device pulls samples");
    if (off) assert.equal(heard.loudest, 0, "both switches off: silence");
    else assert.ok(heard.loudest > 0.02, "the menu's music: " + heard.loudest);
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test("full screen on the first tap, its button leaves it, and the phone turned lays the race out again", async () => {
  const { page, errors } = await phone(storeText({}));
  await showing(page, "the menu", (s) => widget(s, "Play", "button"));
  await page.touchscreen.tap(195, 10);
  await until(page, "full screen", (p) => p.evaluate(() => window.throttleFullScreen.full()));
  assert.equal(await page.$eval("#leave-full-screen", (b) => b.hidden), false);
  // Under a full-screen ad the button steps aside: it would sit over the ad's own close box.
  await tapWidget(page, "Store");
  await tapWidget(page, "Free coins");
  await showing(page, "the store's ad", (s) => s.ad);
  assert.equal(await page.$eval("#leave-full-screen", (b) => b.hidden), true, "hidden under the ad");
  const ad = await showing(page, "the ad closable", (s) => s.ad && s.ad.closable, 30000);
  await page.touchscreen.tap(ad.ad.close[0] + ad.ad.close[2] / 2, ad.ad.close[1] + ad.ad.close[3] / 2);
  await showing(page, "the ad gone", (s) => !s.ad);
  await until(page, "the button back", (p) => p.$eval("#leave-full-screen", (b) => !b.hidden));
  await tapWidget(page, "Back");
  await page.tap("#leave-full-screen");
  await until(page, "full screen left and its button gone",
              (p) => p.evaluate(() => !window.throttleFullScreen.full() && document.getElementById("leave-full-screen").hidden));

  const portrait = await toTheRace(page);
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true });
  const landscape = await showing(page, "the race laid out wide", (s) => s.riding && s.areas.throttle[0] > 390);
  assert.ok(landscape.areas.throttle[2] > portrait.areas.throttle[2], "the riding corners grow with the wider screen");
  // The throttle, in its new corner, still rides.
  const t = landscape.areas.throttle;
  const hold = await page.touchscreen.touchStart(t[0] + t[2] / 2, t[1] + t[3] / 2);
  await showing(page, "the throttle open", (s) => s.race.throttle > 0);
  await hold.end();
  assert.deepEqual(errors, []);
  await page.close();
});

test("with the device's control chosen, tilting the phone steers and a drag does not", async () => {
  const { page, errors } = await phone(storeText({ Control: ["int", 2] }));
  const s = await toTheRace(page);
  assert.equal(s.tilt, true);
  const tilt = (gamma) => page.evaluate((g) => {
    window.dispatchEvent(new DeviceOrientationEvent("deviceorientation", { alpha: 0, beta: 10, gamma: g }));
  }, gamma);
  await tilt(15);
  await showing(page, "a steer to the right", (s) => Math.abs(s.race.steer + 0.5) < 1e-6);
  await tilt(-40);
  await showing(page, "full lock to the left", (s) => s.race.steer === 1);
  await tilt(0);
  const drag = await page.touchscreen.touchStart(195, 200);
  await drag.move(260, 200);
  await new Promise((r) => setTimeout(r, 200));
  assert.equal((await shown(page)).race.steer, 0, "the drag does not steer");
  await drag.end();
  assert.deepEqual(errors, []);
  await page.close();
});

// The shot passes `check` (tests/e2e/shot_check.py: at least COUNT pixels near the colour in the box,
// as fractions of the shot); fails saying what the shot did not show.
function check(shot, what, args) {
  try {
    execFileSync("python3", [path.join(__dirname, "..", "e2e", "shot_check.py"), shot, ...args.map(String)], { encoding: "utf8" });
  } catch (e) {
    assert.fail("the race shot does not show " + what + ": " + (e.stdout || e.message));
  }
}

test("a shot of level 1 on a phone held upright shows every rider on the track, the name tag, the HUD and the riding corners", async () => {
  const { page, errors } = await phone(storeText({}));
  const s = await toTheRace(page);
  const t = s.areas.throttle;
  const hold = await page.touchscreen.touchStart(t[0] + t[2] / 2, t[1] + t[3] / 2);
  const riding = await showing(page, "the bike away with its HUD up",
                                (s) => s.race.throttle > 0 && s.widgets.some((x) => /km\/h$/.test(x.text)));
  await new Promise((r) => setTimeout(r, 400));
  const shot = path.join(process.env.THROTTLE_SHOTS || os.tmpdir(), "phone-race.png");
  await page.screenshot({ path: shot });
  await hold.end();
  const [w, h] = riding.size;
  assert.deepEqual([w, h], [390, 844]);
  // The riding corners and the HUD's own words (speed, place, lap) within the screen.
  const inside = (r) => r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= w && r[1] + r[3] <= h;
  for (const corner of ["brake", "throttle"]) assert.ok(inside(riding.areas[corner]), corner + " corner: " + riding.areas[corner]);
  for (const word of [/km\/h$/, /^1\/2$/, /^Lap 1\/1$/]) {
    const label = riding.widgets.find((x) => x.kind === "label" && word.test(x.text));
    assert.ok(label, "the HUD says " + word);
    assert.ok(inside(label.px), "the HUD's " + label.text + " inside the screen: " + label.px);
  }
  // By colour, as the window's shots are checked: boxes are fractions of the shot.
  const box = (r) => [r[0] / w, r[1] / h, (r[0] + r[2]) / w, (r[1] + r[3]) / h];
  check(shot, "the player's bike and tag in the player's pink", [40, 0.1, 0.2, 0.9, 0.8, 255, 64, 160]);
  check(shot, "the rival in their blue", [40, 0.1, 0.2, 0.9, 0.8, 64, 200, 255]);
  check(shot, "the name tags' backing", [300, 0.1, 0.2, 0.9, 0.8, 16, 22, 32, 3]);
  check(shot, "the HUD's text at the top", [60, 0, 0, 1, 0.2, 236, 240, 246, 40]);
  check(shot, "BRAKE in its corner", [30, ...box(riding.areas.brake), 236, 240, 246, 40]);
  check(shot, "THROTTLE in its corner", [30, ...box(riding.areas.throttle), 236, 240, 246, 40]);
  assert.deepEqual(errors, []);
  await page.close();
});
