// The page in headless Chromium on a phone-sized touch screen: a rider named
// in Unicode, the gift claimed, level 1 raced by touch to its result, and
// after a reload the coins and the name are still there. A storage that
// refuses every write gives the read-only notice, and the game plays on. With
// the heading up the race's ground comes turned, and the page draws it.
"use strict";

const assert = require("node:assert/strict");
const os = require("node:os");
const path = require("node:path");
const { test, before, after } = require("node:test");
const chromium = require("./browser");

const base = process.env.THROTTLE_PAGE_URL;  // the page, served by run.sh
const shots = process.env.THROTTLE_SHOTS || os.tmpdir();
let browser;

before(async () => { browser = await chromium.open(); });
after(() => chromium.close());

// A page in a browsing context of its own: storage starts empty.
async function phone(url, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (prepare) await page.evaluateOnNewDocument(prepare);
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.throttlePage && window.throttlePage.shown(), { timeout: 20000 });
  return { page, errors, loadMs: Date.now() - started };
}

const shown = (page) => page.evaluate(() => window.throttlePage.shown());

// Waits until the game shows what `ready` looks for, and returns that frame.
async function until(page, what, ready, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await shown(page);
    if (ready(s)) return s;
    if (Date.now() > end) throw new Error("never " + what + "; last shown: " + JSON.stringify(s).slice(0, 2000));
    await new Promise((r) => setTimeout(r, 50));
  }
}

const widget = (s, text, kind) => s.widgets.find((w) => w.text === text && (!kind || w.kind === kind) && !w.under_popup);
const middle = (r) => [r[0] + r[2] / 2, r[1] + r[3] / 2];

async function tapWidget(page, text, kind) {
  const s = await until(page, "a " + (kind || "widget") + " " + JSON.stringify(text), (s) => widget(s, text, kind));
  const [x, y] = middle(widget(s, text, kind).px);
  await page.touchscreen.tap(x, y);
}

const coins = (s) => { const i = s.widgets.findIndex((w) => w.text === "Coins:"); return Number(s.widgets[i + 1].text); };

test("a rider named, the gift claimed and level 1 raced by touch are there after a reload", async () => {
  const { page, errors, loadMs } = await phone(base + "/index.html?speed=8");
  console.log(`# the page loaded in ${loadMs} ms`);
  await until(page, "the name asked for", (s) => s.editing);
  await page.keyboard.type("Zoë 日本");
  await page.keyboard.press("Enter");  // sends the name, as OK does
  await tapWidget(page, "Claim 500", "button");
  const menu = await until(page, "the coins given", (s) => widget(s, "Coins:") && coins(s) === 500);
  assert.ok(widget(menu, "Zoë 日本", "label"));

  // The garage, the riders, the career ladder: each screen's title before its buttons.
  await tapWidget(page, "Play", "button");
  for (const [title, button] of [["GARAGE", "Next"], ["RIDERS", "Next"], ["CAREER", "Race!"]]) {
    await until(page, "the " + title.toLowerCase() + " screen", (s) => widget(s, title, "label"));
    await tapWidget(page, button, "button");
  }
  let s = await until(page, "the race on", (s) => s.riding, 60000);
  const throttle = middle(s.areas.throttle), brake = middle(s.areas.brake);
  const hold = await page.touchscreen.touchStart(...throttle);
  await until(page, "the throttle open", (s) => s.race.throttle > 0);
  // A steer with a second finger, dragged right, while the throttle stays open.
  const steer = await page.touchscreen.touchStart(195, 200);
  await steer.move(260, 200);
  await until(page, "a steer to the right", (s) => s.race.steer < 0);
  await steer.end();
  await until(page, "the steer let go", (s) => s.race.steer === 0 && s.race.throttle > 0);
  await page.screenshot({ path: path.join(shots, "web-race.png") });
  await hold.end();
  const tap = await page.touchscreen.touchStart(...brake);
  await until(page, "the brake on", (s) => s.race.brake > 0 && s.race.throttle === 0);
  await tap.end();
  const again = await page.touchscreen.touchStart(...throttle);
  s = await until(page, "the result", (s) => s.result, 120000);
  await again.end();
  const won = s.result.balance;
  assert.ok(won >= 500, "the balance after the race: " + won);
  assert.deepEqual(errors, []);

  await page.reload();
  await page.waitForFunction(() => window.throttlePage && window.throttlePage.shown(), { timeout: 20000 });
  s = await until(page, "the menu after the splash", (s) => widget(s, "Coins:"), 30000);
  assert.equal(coins(s), won);
  assert.ok(widget(s, "Zoë 日本", "label"), "the name kept");
  assert.ok(!s.editing, "the name is not asked for again");
  await page.close();
});

test("a storage that refuses every write is read-only, says so, and the game plays on", async () => {
  // A quota of nothing: every write is refused as a full storage is.
  const { page, errors } = await phone(base + "/index.html?speed=8", () => {
    Storage.prototype.setItem = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  await until(page, "the name asked for", (s) => s.editing);
  await page.keyboard.type("Ana");
  await page.keyboard.press("Enter");
  let s = await until(page, "the read-only notice", (s) => s.notice);
  assert.match(s.notice, /Progress cannot be saved right now \(QuotaExceededError/);
  // Tapped away, and the game goes on as before.
  await page.touchscreen.tap(...middle(s.notice_bar));
  await tapWidget(page, "Claim 500", "button");
  s = await until(page, "the coins given", (s) => widget(s, "Coins:") && coins(s) === 500 && !s.notice);
  assert.ok(widget(s, "Ana", "label"));
  assert.deepEqual(errors, []);
  await page.close();
});

test("with the heading up, the race's ground is drawn turned and the page draws on through a corner", async () => {
  // A player already named and given the gift, who chose the heading-up view in the window.
  const { page, errors } = await phone(base + "/index.html?speed=20", () => {
    if (!location.href.startsWith("http")) return;  // the blank page before it has no storage
    const rows = { PlayerName: ["string", "Ana"], FirstInstall: ["string", "NO"], TotalCoins: ["int", 500],
                   WindowHeadingUp: ["int", 1] };
    localStorage.setItem("throttle.prefs", JSON.stringify({ throttle: 1, rows }));
  });
  await tapWidget(page, "Play", "button");
  for (const [title, button] of [["GARAGE", "Next"], ["RIDERS", "Next"], ["CAREER", "Race!"]]) {
    await until(page, "the " + title.toLowerCase() + " screen", (s) => widget(s, title, "label"));
    await tapWidget(page, button, "button");
  }
  const s = await until(page, "the race on", (s) => s.riding, 60000);
  const hold = await page.touchscreen.touchStart(...middle(s.areas.throttle));
  // Off the straight (due north: the view not turned yet) and into the first corner, where it turns with the bike.
  await new Promise((r) => setTimeout(r, 6000));
  await page.screenshot({ path: path.join(shots, "web-race-heading-up.png") });
  await hold.end();
  assert.deepEqual(errors, [], "every command of the turned view replayed");
  await page.close();
});
