// The page's life on a phone: a hidden page (another tab, the phone locked) is the game in the
// background, its time standing still until the page is shown again; a turned phone keeps the
// portrait game, centred in landscape and filling the screen again in portrait.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone, serveSite } from './support/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// A strip of one colour compresses to almost nothing.
const kPlainStripBytes = 10_000;
const probe = (page) =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._railbox_probe())));
const frames = (page, count) => page.evaluate((n) => new Promise((done) => {
  const next = (left) => (left === 0 ? done() : requestAnimationFrame(() => next(left - 1)));
  next(n);
}), count);

function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState',
      { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function openLevel(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  // The probe answers once the game has started, not while its code is still loading.
  await page.waitForSelector('body[data-railbox="started"]', { timeout: 60_000 });
  await page.waitForFunction(
    () => JSON.parse(Module.UTF8ToString(Module._railbox_probe())).levelBuilt, null,
    { timeout: 60_000 });
  return page;
}

test('a hidden page stops game time and a shown one goes on', { timeout: 120_000 }, async () => {
  const site = await serveSite(path.join(root, 'build/web'));
  const { browser, context } = await launchPhone();
  try {
    const page = await openLevel(context, site.url);
    await setHidden(page, true);
    await frames(page, 2);
    const hidden = (await probe(page)).time;
    await page.waitForTimeout(1500);
    assert.equal((await probe(page)).time, hidden, 'no game time passes while hidden');
    await setHidden(page, false);
    // Time enough for a slow machine's few frames to move the game on.
    await page.waitForTimeout(1500);
    assert.ok((await probe(page)).time > hidden + 0.2, 'game time goes on once shown');
  } finally {
    await browser.close();
    site.close();
  }
});

test('a turned phone shows the portrait game centred, and fills the screen turned back',
  { timeout: 120_000 }, async () => {
    const site = await serveSite(path.join(root, 'build/web'));
    const { browser, context } = await launchPhone();
    try {
      const page = await openLevel(context, site.url);
      await page.setViewportSize({ width: 844, height: 390 });
      await frames(page, 3);
      // The 9:16 canvas 390 high is 219 wide, centred between bars.
      const band = (390 * 1080) / 1920;
      const landscape = await probe(page);
      assert.ok(landscape.trains.length > 0);
      for (const train of landscape.trains) {
        assert.ok(train.x > (844 - band) / 2 && train.x < (844 + band) / 2,
          `train drawn at ${train.x} inside the centred portrait band`);
      }
      await page.screenshot({ path: path.join(root, 'build/web-test/phone-landscape.png') });
      const stripInLandscape = await page.screenshot({ clip: { x: 0, y: 0, width: 150, height: 390 } });
      await page.setViewportSize({ width: 390, height: 844 });
      await frames(page, 3);
      const portrait = await probe(page);
      for (const train of portrait.trains) {
        assert.ok(train.x > 0 && train.x < 390 && train.y > 0 && train.y < 844);
      }
      // The left strip: a plain bar in landscape, the drawn game in portrait.
      assert.ok(stripInLandscape.length < kPlainStripBytes, `a bar (${stripInLandscape.length} bytes)`);
      const stripInPortrait = await page.screenshot({ clip: { x: 0, y: 0, width: 150, height: 390 } });
      assert.ok(stripInPortrait.length > kPlainStripBytes, `drawn (${stripInPortrait.length} bytes)`);
    } finally {
      await browser.close();
      site.close();
    }
  });
