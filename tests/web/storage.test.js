// The saved game in the browser's storage: a reload keeps it, and a page that ends at any step of a
// save leaves a whole one behind (the previous or the new).
"use strict";

const assert = require("node:assert/strict");
const { after, before, test } = require("node:test");
const web = require("./support/browser");

let site;
before(async () => {
  site = await web.serve();
});
after(() => site.server.close());

const notNow = 'press "States/DashboardState/Alert Popup/Card/Not Now"';

// Until the page's copy of the data folder to the browser's storage is done.
async function storageSettled(page) {
  await page.waitForFunction(() => {
    const sync = window.Module.vrStorageSync;
    return !sync || (!sync.running && sync.tickets.length === 0);
  }, { timeout: 10000, polling: 20 });
}

async function menu(page) {
  const status = await web.until(page, (state) => state.state === "DashboardState" && /Alert Popup/.test(state.focus || ""));
  assert.equal(status.state, "DashboardState");
}

// What start-up said of the saved game: damaged files, a backup used, a storage refused.
async function saveComplaints(page) {
  const { log } = await web.automate(page, "log");
  return log.filter((line) => line.level !== "info" && /settings|saved game|storage/i.test(line.message)).map((line) => line.message);
}

test("a reload keeps the save", async () => {
  const browser = await web.launch();
  const { page } = await web.openGame(browser, site.url);
  await menu(page);
  await web.automate(page, notNow);
  await storageSettled(page);
  const before = (await web.automate(page, "prefs")).prefs;
  assert.deepEqual(before.playgames, { type: "int", value: 0 });
  await page.reload();
  await web.waitForGame(page);
  const after = (await web.automate(page, "prefs")).prefs;
  assert.deepEqual(after, before);
  assert.deepEqual(await saveComplaints(page), []);
  await web.close(browser);
});

test("a purchase credited once stays credited once across a reload", async () => {
  const browser = await web.launch();
  const { page } = await web.openGame(browser, site.url);
  await menu(page);
  await web.automate(page, notNow);
  const coins = Number((await web.automate(page, "prefs")).prefs.coins.value);
  await web.script(page, ["dashboard GoToStore 0", 'press "Store Canvas/Store/Card/Pages/Coin Packs/Pack 2"']);
  await web.until(page, (state) => /Sandbox Overlay\/Purchase/.test(state.focus || ""), 5000);
  await web.automate(page, 'press "Sandbox Overlay/Purchase/Buy"');
  const bought = await web.until(page, (state) => state.billing.sold === 1 && state.owedPurchases.length === 0 &&
    state.toasts.some((toast) => /added to account/.test(toast)));
  assert.equal(bought.billing.sold, 1);
  await storageSettled(page);
  const credited = Number((await web.automate(page, "prefs")).prefs.coins.value);
  assert.equal(credited, coins + 100000);
  await page.reload();
  await web.waitForGame(page);
  const after = await web.until(page, (state) => state.billing.ready);
  assert.equal(after.billing.sold, 1);
  assert.deepEqual(after.billing.owned, []);
  assert.deepEqual(after.owedPurchases, []);
  assert.equal(Number((await web.automate(page, "prefs")).prefs.coins.value), credited);
  await web.close(browser);
});

test("a browser that refuses storage is told once on screen and the game plays on", async () => {
  const browser = await web.launch();
  const page = await browser.newPage();
  const said = [];
  page.on("console", (message) => said.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => said.push({ type: "pageerror", text: error.message }));
  // As a private window or a full quota answers.
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = () => { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
    window.notices = [];
    new MutationObserver(() => {
      const box = document.getElementById("notice");
      if (box && !box.hidden && window.notices.at(-1) !== box.textContent) window.notices.push(box.textContent);
    }).observe(document, { subtree: true, attributes: true, childList: true });
  });
  await page.goto(site.url);
  await web.waitForGame(page);
  await menu(page);
  await web.automate(page, notNow);
  const played = await web.until(page, (state) => state.time > 6, 15000);
  assert.equal(played.state, "DashboardState");
  const notices = await page.evaluate(() => window.notices);
  assert.equal(notices.length, 1, JSON.stringify(notices));
  assert.match(notices[0], /does not keep the game's progress/);
  assert.deepEqual(web.errorsOf(said), []);
  await web.close(browser);
});

// The page's test hook ends the game at that step of the save: the wasm stops there, and the page is
// reloaded at once, as a tab closed at that moment.
for (const step of ["asked", "flushing", "flushed"]) {
  test(`a reload when a save has got to "${step}" leaves a whole save`, async (t) => {
    const browser = await web.launch();
    const { page } = await web.openGame(browser, site.url);
    await menu(page);
    await storageSettled(page);
    const before = (await web.automate(page, "prefs")).prefs;
    await page.evaluate((stop) => {
      window.Module.vrSaveStep = (reached) => {
        if (reached !== stop) return;
        window.Module.vrSaveStep = null;
        window.stoppedAt = reached;
        throw new Error("the page ends here");
      };
    }, step);
    await web.automate(page, notNow).catch(() => {});
    await page.waitForFunction(() => window.stoppedAt, { timeout: 10000, polling: 10 });
    await page.reload();
    await web.waitForGame(page);
    const after = (await web.automate(page, "prefs")).prefs;
    const saved = { ...before, playgames: { type: "int", value: 0 } };
    t.diagnostic(`after the reload: the ${JSON.stringify(after) === JSON.stringify(before) ? "previous" : "new"} save`);
    if (step === "flushed") assert.deepEqual(after, saved);
    else assert.ok([JSON.stringify(before), JSON.stringify(saved)].includes(JSON.stringify(after)), JSON.stringify(after));
    assert.deepEqual(await saveComplaints(page), []);
    await web.close(browser);
  });
}
