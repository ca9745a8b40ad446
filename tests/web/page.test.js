// The page itself: it loads the game without a console error at a desktop's and a phone's size, draws
// at the CSS size times the pixel ratio (capped), lays out again when the phone turns mid-run without
// losing the run, pauses the run when the tab is hidden, and says so plainly when there is no WebGL 2.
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
