// The browser build's pictures at the phone sizes, in headless chromium: the main menu, the loadout, a
// run and its game over, each at 844x390, 667x375 (landscape) and 390x844, 375x667 (portrait) CSS pixels
// at a pixel ratio of 2, into docs/screens/web-WxH-NAME.png. Run by scripts/web-screens.
"use strict";

const path = require("node:path");
const web = require("../tests/web/support/browser");

const sizes = [[844, 390], [667, 375], [390, 844], [375, 667]];
const folder = path.join(web.repository, "docs", "screens");

async function take(page, name, size) {
  const file = path.join(folder, `web-${size[0]}x${size[1]}-${name}.png`);
  await page.screenshot({ path: file });
  console.log(file);
}

// Real seconds of the game's own frames.
const play = (page, seconds) => web.until(page, () => false, seconds * 1000);

async function pictures(site, size) {
  const browser = await web.launch();
  const { page } = await web.openGame(browser, site.url + "?seed=4", web.screen(size[0], size[1], 2, true));
  await web.until(page, (state) => state.state === "DashboardState" && /Alert Popup/.test(state.focus || ""), 20000);
  await web.automate(page, 'press "States/DashboardState/Alert Popup/Card/Not Now"');
  await play(page, 1.5);
  await take(page, "menu", size);
  await web.automate(page, "press Dashboard/Menu/playButton");
  await web.until(page, (state) => state.state === "Loadout");
  await play(page, 1.5);
  await take(page, "loadout", size);
  await web.automate(page, "press Loadout/runButton");
  await web.until(page, (state) => state.run && state.run.distance > 25, 20000);
  await take(page, "run", size);
  // Without a hand on it the runner meets the obstacles.
  await web.toGameOver(page);
  await play(page, 1.5);
  await take(page, "gameover", size);
  await web.close(browser);
}

async function main() {
  const site = await web.serve();
  for (const size of sizes) await pictures(site, size);
  site.server.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
