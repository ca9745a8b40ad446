// Input in the page: real touch events on the canvas steer the runner as a phone's finger does, a pad
// plays as on the desktop, and a phone's keyboard types into the name field.
"use strict";

const assert = require("node:assert/strict");
const { test } = require("node:test");
const web = require("./support/browser");

const shared = web.sharedBrowser();

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A finger's drag across the canvas in CSS pixels, over a few frames as a thumb's swipe takes, a
// moment after the last one (a finger that lifts and one that lands in the same frame are two fingers).
async function swipe(page, from, to) {
  await pause(100);
  const finger = await page.touchscreen.touchStart(from[0], from[1]);
  await pause(40);
  for (let step = 1; step <= 3; ++step) {
    await finger.move(from[0] + ((to[0] - from[0]) * step) / 3, from[1] + ((to[1] - from[1]) * step) / 3);
    await pause(40);
  }
  await finger.end();
}

// A tap in the middle of the control at `path`, as the screen lays it out now.
async function tapOn(page, path) {
  const [x, y, width, height] = (await web.automate(page, `tree ${path}`)).tree.components.UiRect.screenRect;
  const [ratio, screenHeight] = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return [canvas.width / innerWidth, canvas.height];
  });
  await page.touchscreen.tap((x + width / 2) / ratio, (screenHeight - (y + height / 2)) / ratio);
}

// The run's state once `wanted` holds, or after a second and a half of real time.
async function until(page, wanted) {
  return (await web.until(page, (status) => status.run && wanted(status.run), 1500)).run;
}

test("touch swipes on a phone change lane, jump and slide; two fingers down read no swipe", async () => {
  const { page, said } = await web.openGame(shared.browser, shared.site.url + "?seed=3", web.screen(844, 390, 2, true));
  await web.until(page, (status) => status.state === "DashboardState");
  await web.script(page, ["begin-run 3"]);
  const moving = (await web.until(page, (status) => status.run && status.run.moving)).run;
  assert.ok(moving && moving.moving, "the run started");
  assert.equal(moving.lane, 1);

  await swipe(page, [420, 200], [300, 200]);
  assert.equal((await until(page, (state) => state.lane === 0)).lane, 0, "a swipe to the left");
  await swipe(page, [420, 200], [540, 200]);
  assert.equal((await until(page, (state) => state.lane === 1)).lane, 1, "a swipe to the right");
  await swipe(page, [420, 250], [420, 130]);
  assert.ok((await until(page, (state) => state.jumping)).jumping, "a swipe up jumps");
  await until(page, (state) => !state.jumping);
  await swipe(page, [420, 130], [420, 250]);
  assert.ok((await until(page, (state) => state.sliding)).sliding, "a swipe down slides");
  await until(page, (state) => !state.sliding);

  // A second finger held down: the first one's drag is no swipe.
  const held = await page.touchscreen.touchStart(100, 100);
  await pause(80);
  await swipe(page, [420, 200], [600, 200]);
  await pause(300);
  assert.equal((await web.automate(page, "status")).status.run.lane, 1, "no lane change under two fingers");
  await held.end();
  assert.deepEqual(web.errorsOf(said), []);
  await page.close();
});

test("a pad's d-pad and stick change lane, as on the desktop", async () => {
  const page = await shared.browser.newPage();
  await page.setViewport(web.screen(1280, 720));
  // A pad in the browser's standard layout, held as window.pad says.
  await page.evaluateOnNewDocument(() => {
    window.pad = { connected: true, index: 0, id: "A test pad", mapping: "standard", timestamp: 0, axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    navigator.getGamepads = () => [window.pad];
  });
  await page.goto(shared.site.url + "?seed=3");
  await web.waitForGame(page);
  await web.until(page, (status) => status.state === "DashboardState");
  await web.script(page, ["begin-run 3"]);
  await web.until(page, (status) => status.run && status.run.moving);
  const hold = async (change, undo) => {
    await page.evaluate(change);
    await pause(150);
    await page.evaluate(undo);
    await pause(150);
  };
  await hold(() => { window.pad.buttons[14] = { pressed: true, value: 1 }; },
    () => { window.pad.buttons[14] = { pressed: false, value: 0 }; });
  assert.equal((await until(page, (state) => state.lane === 0)).lane, 0, "the d-pad's left");
  await hold(() => { window.pad.axes[0] = 1; }, () => { window.pad.axes[0] = 0; });
  assert.equal((await until(page, (state) => state.lane === 1)).lane, 1, "the stick to the right");
  await page.close();
});

test("a tap on a button presses it", async () => {
  const { page } = await web.openGame(shared.browser, shared.site.url, web.screen(844, 390, 2, true));
  await web.script(page, ["seconds 3"]);
  const before = (await web.automate(page, "status")).status;
  assert.equal(before.state, "DashboardState");
  assert.match(before.focus || "", /Alert Popup/, "the first start's sign-in alert is up");
  // "Not now" sits left of the middle, low on the alert's card (see the menu's screenshot).
  const box = await page.evaluate(() => [innerWidth, innerHeight]);
  await page.touchscreen.tap(box[0] * 0.4, box[1] * 0.71);
  await web.script(page, ["seconds 1"]);
  const prefs = (await web.automate(page, "prefs")).prefs;
  assert.deepEqual(prefs.playgames, { type: "int", value: 0 }, "Not now was pressed and saved");
  await page.close();
});

test("a tap on the highscore's name brings the phone's keyboard, which types into it, as a hardware one does", async () => {
  const { page, said } = await web.openGame(shared.browser, shared.site.url + "?seed=9", web.screen(844, 390, 2, true));
  await web.until(page, (status) => status.state === "DashboardState" && /Alert Popup/.test(status.focus || ""));
  await web.script(page, ['press "States/DashboardState/Alert Popup/Card/Not Now"', "begin-run 9"]);
  // Nobody steers: the run's three hearts are gone within half a minute.
  await web.toGameOver(page);
  const field = "GameOver/Highscores/entriesRoot/playerEntry/inputName";
  const inputField = async () => (await web.automate(page, `tree ${field}`)).tree.components;
  // What has the page's focus as each touch ends, after the game's own handler of it.
  await page.evaluate(() => {
    window.focusedByTouchEnd = [];
    addEventListener("touchend", () => window.focusedByTouchEnd.push(document.activeElement.id));
  });
  // A tap in the field's middle once the screen has come in.
  await pause(1500);
  for (let tries = 0; tries < 3; ++tries) {
    await tapOn(page, field);
    if ((await web.until(page, (status) => status.typing, 2000)).typing) break;
  }
  const tapped = (await web.automate(page, "status")).status;
  assert.match(tapped.typing || "", /inputName/, `the name field takes the text (the focus: ${tapped.focus})`);
  // The page's field for the keyboard has the focus within the tap itself, as iOS asks.
  assert.equal((await page.evaluate(() => window.focusedByTouchEnd)).at(-1), "typing");
  assert.equal(await page.evaluate(() => document.activeElement.id), "typing");
  const before = (await inputField()).InputField.text;
  for (const character of "Zoë") {
    await page.keyboard.sendCharacter(character);
    await pause(60);
  }
  await pause(300);
  assert.equal((await inputField()).InputField.text, before + "Zoë");
  // A hardware keyboard's keys type once, not once as keys and again into the page's field.
  await page.keyboard.press("x");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("y");
  await pause(300);
  assert.equal((await inputField()).InputField.text, before + "Zoëy");
  assert.deepEqual(web.errorsOf(said), []);
  await page.close();
});

test("the settings' fullscreen switch takes the page fullscreen from the tap, and out again", async () => {
  const { page, said } = await web.openGame(shared.browser, shared.site.url, web.screen(390, 844, 2, true));
  await web.until(page, (status) => status.state === "DashboardState" && /Alert Popup/.test(status.focus || ""));
  await web.script(page, ['press "States/DashboardState/Alert Popup/Card/Not Now"', "press Dashboard/settingsButton",
    "seconds 1"]);
  // Each request for fullscreen, and whether the player's gesture was still live when it came.
  await page.evaluate(() => {
    window.fullscreenAsked = [];
    const ask = Element.prototype.requestFullscreen;
    Element.prototype.requestFullscreen = function (...options) {
      window.fullscreenAsked.push(navigator.userActivation.isActive);
      return ask.apply(this, options);
    };
  });
  const toggle = "Popups/settingsPopup/Panel/fullscreenToggle";
  await tapOn(page, toggle);
  await page.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: 3000 });
  assert.deepEqual(await page.evaluate(() => window.fullscreenAsked), [true], "asked once, within the tap's activation");
  await pause(500);  // the page laid out again at its fullscreen size
  await tapOn(page, toggle);
  await page.waitForFunction(() => !document.fullscreenElement, { timeout: 3000 });
  assert.deepEqual(web.errorsOf(said), []);
  await page.close();
});
