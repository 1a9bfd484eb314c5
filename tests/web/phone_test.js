// What makes the page play like a phone game, in headless Chromium on a
// phone-sized touch screen: sound from the first touch on (and none with both
// switches off), full screen on the first tap and a button out of it, the
// race steered by tilting the phone when the device's control was chosen,
// and the phone turned to landscape mid-race.
"use strict";

const assert = require("node:assert/strict");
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
