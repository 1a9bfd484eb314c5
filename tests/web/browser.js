// Headless Chromium for the page's tests, with a profile of its own that is
// removed afterwards: `const browser = require("./browser")`, then in a
// test file's before/after hooks `browser.open()` and `browser.close()`.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

let browser = null, profile = null;

async function open() {
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "throttle-chromium-"));
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", userDataDir: profile, args });
  return browser;
}

async function close() {
  if (browser) await browser.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
  browser = profile = null;
}

module.exports = { open, close };
