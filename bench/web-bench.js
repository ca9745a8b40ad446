// The browser build in headless chromium on this machine (software WebGL 2: SwiftShader, no graphics
// card): what the page downloads, as served and gzip-compressed; the time from navigation to the first
// frame and to the main menu, and from the end of the splash's wait to the menu on screen; and frames
// a second in a run at a phone's 844x390 and 390x844 CSS pixels (pixel ratio 3, drawn at the canvas's
// cap), at the game's own 30 frames a second (with the render scale chosen there) and uncapped. Run by
// bench/web-bench (it builds first).
//   node bench/web-bench.js [--json]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const web = require("../tests/web/support/browser");

const loads = 5;             // page loads timed; the medians are reported
const runSeconds = 10;       // of a run, per measurement
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function downloadSize() {
  const files = ["index.html", "vontels-runner.js", "vontels-runner.wasm", "vontels-runner.data"];
  let served = 0;
  let gzipped = 0;
  const each = {};
  for (const file of files) {
    const bytes = fs.readFileSync(path.join(web.siteFolder, file));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    each[file] = { served: bytes.length, gzipped: packed };
    served += bytes.length;
    gzipped += packed;
  }
  return { served, gzipped, each };
}

// The page makes its Module as it starts: the game's frame log (each frame's start, end and scenes)
// is handed over then.
async function keepFrameLog(page) {
  await page.evaluateOnNewDocument(() => {
    window.vrFrameLog = [];
    Object.defineProperty(window, "Module", {
      configurable: true,
      set(module) {
        if (module) module.vrFrameLog = window.vrFrameLog;
        Object.defineProperty(window, "Module", { value: module, writable: true, configurable: true });
      },
    });
  });
}

// One load from an empty profile: navigation to the first frame, to the menu, and from the end of the
// splash's wait (the frame in which the main menu is asked for) to the end of the menu's first frame.
async function timeLoad(site) {
  const browser = await web.launch();
  const page = await browser.newPage();
  await page.setViewport(web.screen(844, 390, 3, true));
  await keepFrameLog(page);
  const sent = site.sent.bytes;
  await page.goto(site.url);
  await page.waitForFunction(() => window.vrFrameLog.some((frame) => frame.scenes.includes("Dashboard")),
    { timeout: 30000, polling: 20 });
  const result = await page.evaluate(() => {
    const frames = window.vrFrameLog;
    const menu = frames.findIndex((frame) => frame.scenes.includes("Dashboard"));
    return { firstFrame: frames[0].end, menu: frames[menu].end, afterWait: frames[menu].end - frames[menu - 1].start };
  });
  result.bytes = site.sent.bytes - sent;
  await web.close(browser);
  return result;
}

// Frames a second over `runSeconds` of a run that the autopilot plays, at `viewport`, and the median
// time a frame takes the game on the page's thread (the browser draws what it asked for after that).
async function runFps(site, viewport, cap) {
  const browser = await web.launch();
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await keepFrameLog(page);
  await page.goto(`${site.url}?seed=11${cap === 0 ? "&fps=uncapped" : ""}`);
  await web.waitForGame(page);
  await web.until(page, (state) => state.state === "DashboardState", 30000);
  await web.script(page, ["begin-run 11", "autopilot on"]);
  const start = await web.until(page, (state) => state.run && state.run.moving, 30000);
  const began = Date.now();
  await new Promise((resolve) => setTimeout(resolve, runSeconds * 1000));
  const end = (await web.automate(page, "status")).status;
  const pixels = (await web.automate(page, "window")).screen;
  const renderScale = (await web.automate(page, "frame-times")).renderScale;
  const frameMs = await page.evaluate((count) => {
    const frames = window.vrFrameLog.slice(-count);
    return frames.map((frame) => frame.end - frame.start).sort((a, b) => a - b)[Math.floor(frames.length / 2)];
  }, end.frame - start.frame);
  await web.close(browser);
  return { fps: ((end.frame - start.frame) * 1000) / (Date.now() - began), frameMs, pixels, renderScale, state: end.state };
}

async function main() {
  const site = await web.serve();
  const size = downloadSize();
  const times = [];
  for (let i = 0; i < loads; ++i) times.push(await timeLoad(site));
  const fps = {};
  for (const [name, viewport] of [["844x390", web.screen(844, 390, 3, true)], ["390x844", web.screen(390, 844, 3, true)]]) {
    fps[name] = { capped: await runFps(site, viewport, 30), uncapped: await runFps(site, viewport, 0) };
  }
  site.server.close();
  const report = {
    download: size,
    servedOnLoad: times[0].bytes,
    firstFrameMs: median(times.map((time) => time.firstFrame)),
    menuMs: median(times.map((time) => time.menu)),
    menuAfterSplashWaitMs: median(times.map((time) => time.afterWait)),
    loads: times,
    fps,
  };
  if (process.argv.includes("--json")) {
    console.log(JSON.stringify(report, null, 1));
    return;
  }
  const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
  console.log("Vontels Runner in headless chromium (software WebGL 2, SwiftShader)");
  console.log(`  download:              ${mb(size.served)} as served, ${mb(size.gzipped)} gzip-compressed (target: under 4 MB)`);
  for (const [file, bytes] of Object.entries(size.each)) console.log(`    ${file.padEnd(22)} ${mb(bytes.served)}, ${mb(bytes.gzipped)} gzipped`);
  console.log(`  first frame:           ${report.firstFrameMs.toFixed(0)} ms after navigation (median of ${loads}; target: 1500 ms)`);
  console.log(`  main menu:             ${report.menuMs.toFixed(0)} ms after navigation, ` +
    `${report.menuAfterSplashWaitMs.toFixed(0)} ms after the splash's wait (target: 500 ms)`);
  for (const [name, measured] of Object.entries(fps)) {
    console.log(`  run at ${name} CSS px:  ${measured.capped.fps.toFixed(1)} frames a second at the game's 30, ` +
      `${measured.uncapped.fps.toFixed(1)} uncapped (${measured.capped.pixels.join("x")} pixels, ` +
      `the 3D scene at ${measured.capped.renderScale} of them at the cap; ` +
      `the game's part of a frame ${measured.uncapped.frameMs.toFixed(1)} ms)`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
