// The page itself: it loads the game without a console error at a desktop's and a phone's size, draws
// at the CSS size times the pixel ratio (capped), lays out again when the phone turns mid-run without
// losing the run, pauses the run when the tab is hidden, says so plainly when there is no WebGL 2, and
// plays a longer session through the menus, two runs, the shop and the settings without an error.
"use strict";

const assert = require("node:assert/strict");
const { test } = require("node:test");
const web = require("./support/browser");

const shared = web.sharedBrowser();

const screens = [
  ["a desktop", web.screen(1280, 720, 1), [1280, 720]],
  ["a phone held sideways", web.screen(844, 390, 3, true), [1688, 780]],
  ["a phone upright", web.screen(390, 844, 3, true), [780, 1688]],
];
for (const [name, viewport, pixels] of screens) {
  test(`on ${name} the page plays to the menu with no console error, drawing ${pixels.join("x")} pixels`, async () => {
    const { page, said } = await web.openGame(shared.browser, shared.site.url, viewport);
    const status = await web.until(page, (state) => state.state === "DashboardState");
    assert.equal(status.state, "DashboardState");
    assert.deepEqual((await web.automate(page, "window")).screen, pixels);
    assert.deepEqual(await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return [canvas.width, canvas.height];
    }), pixels);
    assert.equal(await page.evaluate(() => document.getElementById("loading").hidden), true);
    assert.deepEqual(web.errorsOf(said), []);
    await page.close();
  });
}

test("turning the phone mid-run lays the screen out again and the run goes on", async () => {
  const { page, said } = await web.openGame(shared.browser, shared.site.url + "?seed=5", web.screen(844, 390, 2, true));
  await web.until(page, (state) => state.state === "DashboardState");
  await web.automate(page, "begin-run 5");
  const moving = await web.until(page, (state) => state.run && state.run.moving && state.run.distance > 5);
  await page.setViewport(web.screen(390, 844, 2, true));
  await web.until(page, () => false, 700);
  assert.deepEqual((await web.automate(page, "window")).screen, [780, 1688]);
  const turned = await web.until(page, (state) => state.run.distance > moving.run.distance + 5);
  assert.equal(turned.state, "Game");
  assert.equal(turned.run.finished, false);
  assert.ok(turned.run.distance > moving.run.distance, `${turned.run.distance} m after ${moving.run.distance} m`);
  assert.deepEqual(web.errorsOf(said), []);
  await page.close();
});

test("a longer session, two runs through every screen between, says no error on the console", async () => {
  const { page, said } = await web.openGame(shared.browser, shared.site.url + "?seed=11", web.screen(390, 844, 2, true));
  // Presses the button at `path` once it is there (a screen comes in over a few frames), then waits
  // for what it leads to.
  const press = async (path, wanted, what) => {
    let answer = await web.automate(page, `press ${path}`);
    for (let tries = 0; !answer.ok && tries < 20; ++tries) {
      await web.script(page, ["seconds 0.25"]);
      answer = await web.automate(page, `press ${path}`);
    }
    assert.equal(answer.ok, true, `${path}: ${answer.error}`);
    const status = await web.until(page, wanted, 8000);
    assert.ok(wanted(status), `${what} (the state: ${status.state}, the focus: ${status.focus})`);
  };
  const on = (state) => (status) => status.state === state;
  const focus = (pattern) => (status) => pattern.test(status.focus || "");
  await web.until(page, focus(/Alert Popup/), 10000);
  await press('"States/DashboardState/Alert Popup/Card/Not Now"', focus(/^Dashboard\//), "the main menu");
  for (const run of [1, 2]) {
    await press("Dashboard/Menu/playButton", on("Loadout"), "the loadout");
    if (run === 2) {
      await press("Loadout/backButton", on("DashboardState"), "back to the main menu");
      await press("Dashboard/Menu/playButton", on("Loadout"), "the loadout again");
    }
    await web.until(page, focus(/runButton/), 5000);
    await press("Loadout/runButton", (status) => status.run && status.run.moving, `run ${run} under way`);
    await web.toGameOver(page);
    if (run === 1) {
      await press("GameOver/Choices/shopButton", (status) => status.scene.includes("shop"), "the shop");
      for (const step of ["Shop/Pages/Items/Rows/Magnet/Buy", "Shop/Header/next", "Shop/Header/prev"]) {
        await press(step, () => true, step);
        await web.script(page, ["seconds 0.5"]);
      }
      await press("Shop/Header/Close", (status) => !status.scene.includes("shop"), "back to the game over");
    }
    await press("GameOver/Choices/mainMenuButton", on("DashboardState"), "the main menu after the run");
    if (run === 1) {
      await press("Dashboard/settingsButton", focus(/settingsPopup/), "the settings");
      const toggle = '"Popups/settingsPopup/Panel/reduceMotion Row/reduceMotionToggle"';
      await web.script(page, ['slide "Popups/settingsPopup/Panel/masterSlider Row/masterSlider" 0.5', `press ${toggle}`, `press ${toggle}`]);
      await press("Popups/settingsPopup/Panel/closeButton", focus(/^Dashboard\//), "the settings closed");
    }
  }
  const { status } = await web.automate(page, "status");
  assert.equal(status.state, "DashboardState");
  assert.deepEqual(web.errorsOf(said), []);
  await page.close();
});

test("a hidden tab pauses the run", async () => {
  const { page } = await web.openGame(shared.browser, shared.site.url + "?seed=5", web.screen(844, 390, 2, true));
  await web.until(page, (state) => state.state === "DashboardState");
  await web.automate(page, "begin-run 5");
  await web.until(page, (state) => state.run && state.run.moving);
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const paused = await web.until(page, (state) => state.paused === true, 3000);
  assert.equal(paused.paused, true);
  await page.close();
});

test("without WebGL 2 the page says what is missing", async () => {
  const page = await shared.browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : real.call(this, kind, ...rest);
    };
  });
  await page.goto(shared.site.url);
  const message = await page.$eval("#message", (box) => (box.hidden ? "" : box.textContent));
  assert.match(message, /needs WebGL 2/);
  await page.close();
});
