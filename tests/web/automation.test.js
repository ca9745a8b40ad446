// The automation protocol in the page: the same lines give the same answers, and the same state hash,
// as the desktop build.
"use strict";

const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { test } = require("node:test");
const web = require("./support/browser");

const shared = web.sharedBrowser();

// A run with moves in it: the menus, a seeded run, swipes, a jump and a slide, then the autopilot plays
// on for half a minute (the track, the obstacles and the coins it meets come from the seed).
const lines = ["seconds 3", "begin-run 7", "seconds 4", "swipe left", "seconds 1", "swipe up", "seconds 1.5",
  "swipe down", "seconds 1.5", "swipe right", "swipe right", "seconds 6", "autopilot on", "seconds 30", "status"];

// The desktop build's answers to `lines`, headless, from a fresh saved game.
function desktopAnswers(seed) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "vontels-desktop-"));
  try {
    const output = execFileSync(web.desktopProgram, ["--headless", "--script", "-", "--seed", String(seed), "--data-dir", data],
      { input: lines.join("\n") + "\n", env: { ...process.env, SDL_VIDEODRIVER: "offscreen", ALSOFT_DRIVERS: "null" },
        stdio: ["pipe", "pipe", "ignore"] });
    return output.toString().trim().split("\n").map((line) => JSON.parse(line));
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

test("a scripted run answers status as the desktop build does, with the same state hash", async () => {
  const { page, said } = await web.openGame(shared.browser, shared.site.url + "?headless&script=-&seed=7");
  const answers = await web.script(page, lines);
  await page.close();
  const desktop = desktopAnswers(7);
  assert.equal(answers.length, desktop.length);
  const status = answers.at(-1).status;
  const expected = desktop.at(-1).status;
  assert.equal(status.state, "Game");
  assert.ok(status.run.distance > 200, `the run moved: ${status.run.distance} m`);
  assert.deepEqual(Object.keys(status).sort(), Object.keys(expected).sort());
  for (const field of ["state", "scene", "frame", "time", "now", "hash"]) assert.deepEqual(status[field], expected[field], field);
  assert.deepEqual(status.run, expected.run);
  assert.deepEqual(web.errorsOf(said), []);
});

test("a malformed line gets an error answer and the game plays on", async () => {
  const { page } = await web.openGame(shared.browser, shared.site.url + "?headless&script=-");
  const answers = await web.script(page, ["frames \"3", "no-such-command", "frames 3"]);
  await page.close();
  assert.equal(answers[0].ok, false);
  assert.match(answers[0].error, /malformed/);
  assert.equal(answers[1].ok, false);
  assert.match(answers[1].error, /unknown command/);
  assert.deepEqual(answers[2], { ok: true, frame: 3, time: answers[2].time, realTime: answers[2].realTime });
});
