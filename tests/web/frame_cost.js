// Times a steady racing frame in the page, in headless Chromium on a phone's
// viewport: the engine's frame alone and the page's whole frame (the engine's
// frame and its drawing recorded for the page's script), each the
// median of a few runs of many frames. Prints one line a figure, in
// microseconds; scripts/web-frame-cost.sh puts them beside the native ones.
"use strict";

const chromium = require("./browser");

const runs = 7, frames = 20000;

(async () => {
  const browser = await chromium.open();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    await page.goto(process.env.THROTTLE_PAGE_URL + "/index.html");
    await page.waitForFunction(() => window.throttlePage && window.throttlePage.shown(), { timeout: 20000 });
    const median = (xs) => xs.sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    for (const [name, whole] of [["page_world_frame_us", 0], ["page_frame_us", 1]]) {
      const times = await page.evaluate((runs, frames, whole) => {
        const time = (n) => Module.ccall("page_time_frames", "number", ["number", "number"], [n, whole]);
        time(frames);  // warmed up: the race made, the code compiled at its best tier
        const out = [];
        for (let i = 0; i < runs; ++i) out.push(time(frames));
        return out;
      }, runs, frames, whole);
      if (times.some((t) => t < 0)) throw new Error("the page's race is not steady");
      console.log(`${name} ${median(times).toFixed(3)}`);
    }
  } finally {
    await chromium.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
