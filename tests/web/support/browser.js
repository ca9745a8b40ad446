// The browser build in Debian's chromium, headless, through puppeteer-core: a small static server of
// the page's files on 127.0.0.1, the browser with software WebGL, and the game's page with what it
// says on its console. Shared by the tests, the benchmark and the screenshot script.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const repository = path.resolve(__dirname, "..", "..", "..");
// Where scripts/build-web left the page's files; VR_WEB_SITE says otherwise.
const siteFolder = process.env.VR_WEB_SITE || path.join(repository, "build-web", "site");
// The desktop build, for what both builds must answer alike.
const desktopProgram = process.env.VR_DESKTOP_RUNNER || path.join(repository, "build", "vontels-runner");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
};

// Serves `folder` on 127.0.0.1 at a free port; resolves to { url, server, bytes } (bytes: what it sent).
function serve(folder = siteFolder) {
  const sent = { bytes: 0 };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name === "/" ? "index.html" : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    sent.bytes += body.length;
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": body.length, "Cache-Control": "no-store" });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, server, sent });
  }));
}

// The chromium on PATH, or VR_CHROMIUM.
function chromiumPath() {
  if (process.env.VR_CHROMIUM) return process.env.VR_CHROMIUM;
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (scripts/install-deps --web installs Debian's)");
}

// Headless chromium with software WebGL 2 (SwiftShader) and no calls home; a profile of its own, so
// that the browser's storage starts empty. As root it can't start without --no-sandbox, which it is
// given then only.
async function launch() {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic",
    "--disable-default-apps", "--mute-audio", "--autoplay-policy=user-gesture-required"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vontels-chromium-"));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, headless: true,
    userDataDir: profile, protocolTimeout: 120000 });
  profiles.set(browser, profile);
  return browser;
}

const profiles = new Map();

// Closes the browser and drops its profile.
async function close(browser) {
  await browser.close();
  fs.rmSync(profiles.get(browser), { recursive: true, force: true, maxRetries: 5 });
  profiles.delete(browser);
}

// A phone's or a desktop's screen: CSS pixels, pixel ratio, touch.
function screen(width, height, ratio = 1, touch = false) {
  return { width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch };
}

// Opens the game at `address` (the site's url plus "?option=value..."), collecting what the page says;
// resolves once its first frame is drawn.
async function openGame(browser, address, viewport = screen(1280, 720)) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const said = [];
  page.on("console", (message) => said.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => said.push({ type: "pageerror", text: error.message }));
  await page.goto(address);
  await waitForGame(page);
  return { page, said };
}

async function waitForGame(page, timeout = 60000) {
  await page.waitForFunction("window.vontels && window.vontels.ready", { timeout, polling: 50 });
}

// One automation line; its JSON answer.
function automate(page, line) {
  return page.evaluate((text) => window.vontels.automate(text), line);
}

// The lines in order; their answers.
async function script(page, lines) {
  const answers = [];
  for (const line of lines) answers.push(await automate(page, line));
  return answers;
}

// Polls the game's status until `wanted(status)` holds, for at most `timeout` ms of real time; the
// last status.
async function until(page, wanted, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const { status } = await automate(page, "status");
    if (wanted(status) || Date.now() > end) return status;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// From a run nobody steers to its game over screen: the run's hearts are gone within half a minute,
// the second chance is given up, and the ads sandbox's full-screen ad that may come over the screen
// closes itself at once.
async function toGameOver(page) {
  await script(page, ["sdk ads.autoClose yes", "sdk ads.seconds 0.1"]);
  await until(page, (state) => /gameOverPopup/.test(state.focus || ""), 60000);
  await new Promise((resolve) => setTimeout(resolve, 1500));  // the popup comes in
  for (let tries = 0; tries < 5; ++tries) {
    await automate(page, "press RunScreen/gameOverPopup/Panel/Choices/giveUpButton");
    if ((await until(page, (state) => state.state === "GameOver", 2000)).state === "GameOver") break;
  }
  // The ad comes a moment after the screen, if at all, and is gone a moment later.
  await until(page, (state) => /Interstitial/.test(state.focus || ""), 4000);
  return until(page, (state) => /^GameOver\//.test(state.focus || ""), 5000);
}

// For a file of tests: the site served and one browser, started before its tests and closed after
// them; `shared.site` and `shared.browser` once started.
function sharedBrowser() {
  const { after, before } = require("node:test");
  const shared = {};
  before(async () => {
    shared.site = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await close(shared.browser);
    shared.site.server.close();
  });
  return shared;
}

// What the page said that is an error: console errors and uncaught exceptions.
function errorsOf(said) {
  return said.filter((line) => line.type === "error" || line.type === "pageerror");
}

module.exports = { automate, close, desktopProgram, errorsOf, launch, openGame, repository, screen, script, serve, sharedBrowser,
  siteFolder, toGameOver, until, waitForGame };
