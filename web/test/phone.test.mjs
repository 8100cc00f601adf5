// The web build played in headless Chromium as a phone (390 x 844, touch, pixel ratio 3): the
// loading screen, level 1 drawn, a touch where the first train is drawn starts it, the stored
// solution's touches win the level, and the page closed at once and opened again is in level 2
// with the coins. The page runs "?stepped": game time moves only when the test steps it, so
// each touch lands on the frame `railbox play` taps on. Screenshots go to build/web-test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone, serveSite } from './support/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const artefacts = path.join(root, 'build/web-test');
const solution = JSON.parse(
  fs.readFileSync(path.join(root, 'assets/Levels/Solutions/Level1.json'), 'utf8'));
const kFrame = 1 / 60;
// A uniform screen compresses to a few kilobytes; a drawn level is far larger.
const kDrawnScreenBytes = 50_000;
const kLevelStartFrames = 20 * 60;
const kLongestPlayFrames = 300 * 60;

const probe = (page) =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._railbox_probe())));
const step = (page, frames) => page.evaluate((n) => Module._railbox_step(n), frames);
// Two animation frames: the page's loop has polled the touch and drawn the result.
const settle = (page) => page.evaluate(
  () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

async function stepUntil(page, condition, limit, what) {
  for (let frame = 0; frame <= limit; ++frame) {
    const state = await probe(page);
    if (condition(state)) {
      return state;
    }
    await step(page, 1);
  }
  assert.fail(`${what} did not happen in ${limit} frames`);
}

async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url, { waitUntil: 'commit' });
  const loading = await page.isVisible('#loading');
  await page.waitForSelector('body[data-railbox="started"]', { timeout: 60_000 });
  return { page, errors, loading };
}

async function touchTrain(page, trail, index) {
  const train = (await probe(page)).trains.find((t) => t.trail === trail && t.index === index);
  assert.ok(train && train.tappable, `train ${trail}/${index} stands ready`);
  await page.touchscreen.tap(train.x, train.y);
  await settle(page);
  return train;
}

test('level 1 is won by touch on a phone and kept across a closed page', { timeout: 300_000 },
  async () => {
    fs.mkdirSync(artefacts, { recursive: true });
    const site = await serveSite(path.join(root, 'build/web'));
    const { browser, context } = await launchPhone();
    try {
      const first = await open(context, `${site.url}?stepped`);
      const page = first.page;
      assert.ok(first.loading, 'the loading screen shows first');
      await stepUntil(page, (s) => s.levelBuilt, kLevelStartFrames, 'level 1 being built');

      let frame = 0;
      for (const [i, tap] of solution.Taps.entries()) {
        const due = Math.round(tap.Time / kFrame);
        await step(page, due - frame);
        frame = due;
        if (i === 0) {
          await settle(page);
          const shot = await page.screenshot({ path: path.join(artefacts, 'phone-level1.png') });
          assert.ok(shot.length > kDrawnScreenBytes, `level 1 is drawn (${shot.length} bytes)`);
        }
        const train = await touchTrain(page, tap.Trail, tap.Index);
        if (i === 0) {
          await step(page, 1);
          ++frame;
          const touched = (await probe(page)).trains.find(
            (t) => t.trail === tap.Trail && t.index === tap.Index);
          assert.ok(touched.moving, `the touched train started (touched at ${train.x}, ${train.y})`);
        }
      }
      const won = await stepUntil(page, (s) => s.won, kLongestPlayFrames, 'the win');
      assert.equal(won.storedLevel, 2);
      await settle(page);
      await page.screenshot({ path: path.join(artefacts, 'phone-won.png') });
      // Closed at once, as a player closes a tab right after a win.
      await page.close();

      const again = await open(context, site.url);
      const state = await probe(again.page);
      assert.equal(state.storedLevel, 2, 'the win was kept');
      assert.equal(state.coins, won.coins, 'the coins were kept');
      assert.ok(state.coins > 0);
      await again.page.waitForTimeout(6000);
      await again.page.screenshot({ path: path.join(artefacts, 'phone-level2.png') });
      assert.ok((await probe(again.page)).levelBuilt, 'level 2 is played');
      assert.deepEqual([...first.errors, ...again.errors], []);
    } finally {
      await browser.close();
      site.close();
    }
  });
