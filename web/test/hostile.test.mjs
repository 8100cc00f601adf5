// The page where the browser or the host lets it down: it says what is missing instead of
// showing a blank canvas, or plays on with a notice, as each case allows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone, serveSite } from './support/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web');
const kDrawnCornerBytes = 8_000;

// A copy of the page without one of its files, as a host that was given only part of it.
function siteWithout(file) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'railbox-site-'));
  for (const name of fs.readdirSync(site)) {
    if (name !== file) {
      fs.symlinkSync(path.join(site, name), path.join(folder, name));
    }
  }
  return folder;
}

const cases = [
  {
    name: 'no WebAssembly exceptions or tail calls',
    before: () => { WebAssembly.validate = () => false; },
    fault: /lacks WebAssembly exceptions and WebAssembly tail calls/,
  },
  {
    name: 'no WebAssembly at all',
    before: () => { delete globalThis.WebAssembly; },
    fault: /lacks WebAssembly/,
  },
  {
    name: 'the data file missing on the host',
    folder: () => siteWithout('railbox.data'),
    fault: /railbox\.data|could not be loaded|failed/i,
  },
  {
    name: 'IndexedDB refused, as in some private windows',
    before: () => {
      const refuse = () => { throw new DOMException('refused', 'SecurityError'); };
      Object.defineProperty(globalThis.indexedDB, 'open', { value: refuse });
    },
    plays: true,
    notice: /Progress will not be kept/,
  },
  {
    name: 'no WebGL: the software renderer draws',
    before: () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
      };
    },
    plays: true,
  },
];

for (const c of cases) {
  test(c.name, { timeout: 120_000 }, async () => {
    const server = await serveSite(c.folder ? c.folder() : site);
    const { browser, context } = await launchPhone();
    try {
      const page = await context.newPage();
      if (c.before) {
        await page.addInitScript(c.before);
      }
      await page.goto(server.url);
      if (c.plays) {
        await page.waitForSelector('body[data-railbox="started"]', { timeout: 60_000 });
        await page.waitForFunction(
          () => JSON.parse(Module.UTF8ToString(Module._railbox_probe())).levelBuilt,
          null, { timeout: 60_000 });
        // The whole screen is drawn: a picture that fills only part of the canvas leaves a
        // corner of plain page colour, which compresses to almost nothing.
        const corner = await page.screenshot({ clip: { x: 195, y: 422, width: 195, height: 300 } });
        assert.ok(corner.length > kDrawnCornerBytes, `the lower right is drawn (${corner.length} bytes)`);
        if (c.notice) {
          assert.match(await page.textContent('#notice'), c.notice);
          assert.ok(await page.isVisible('#notice'));
        }
      } else {
        await page.waitForSelector('#fault', { state: 'visible', timeout: 60_000 });
        assert.match(await page.textContent('#fault-text'), c.fault);
      }
    } finally {
      await browser.close();
      server.close();
    }
  });
}
