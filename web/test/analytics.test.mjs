// The analytics of a page sent from its frames to our own HTTPS server on 127.0.0.1 (a
// certificate made for the test, which the browser is told to accept): the boot's level events
// arrive as a cross-origin JSON POST after its preflight, with the batch's body, and the outbox
// is emptied; a host that refuses (its CORS, or a 500) leaves the events in the outbox while
// the game plays on; offline (navigator.onLine false) nothing is sent until the page is back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import https from 'node:https';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchPhone, serveSite } from './support/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const kProjectKey = 'phc_test_page_key';
const probe = (page) =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._railbox_probe())));

// A self-signed certificate for 127.0.0.1, made for this run.
function makeCertificate() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'railbox-analytics-'));
  const key = path.join(folder, 'key.pem');
  const cert = path.join(folder, 'cert.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1',
    '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1',
    '-keyout', key, '-out', cert], { stdio: 'ignore' });
  const pair = { key: fs.readFileSync(key), cert: fs.readFileSync(cert) };
  fs.rmSync(folder, { recursive: true });
  return pair;
}

// The analytics host: answers as `mode` says and keeps what arrived.
//   accept: allows the page's origin and takes the batch; refuse-cors: allows no origin;
//   fail: allows the origin and answers 500.
function startAnalyticsHost(certificate, mode) {
  const host = { preflights: [], posts: [] };
  const server = https.createServer(certificate, (request, response) => {
    const origin = request.headers.origin;
    const allow = mode === 'refuse-cors' ? {} : { 'Access-Control-Allow-Origin': origin };
    if (request.method === 'OPTIONS') {
      host.preflights.push({ url: request.url, headers: request.headers });
      response.writeHead(204, mode === 'refuse-cors' ? {} : { ...allow,
        'Access-Control-Allow-Methods': 'POST',
        'Access-Control-Allow-Headers': 'Content-Type' });
      response.end();
      return;
    }
    let body = '';
    request.setEncoding('utf8');
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => {
      host.posts.push({ url: request.url, method: request.method, headers: request.headers,
        body: JSON.parse(body) });
      response.writeHead(mode === 'fail' ? 500 : 200,
        { ...allow, 'Content-Type': 'application/json' });
      response.end(mode === 'fail' ? '{"status":"error"}' : '{"status":1}');
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      host.url = `https://127.0.0.1:${server.address().port}`;
      host.close = () => server.close();
      resolve(host);
    });
  });
}

async function until(condition, what, timeout = 30_000) {
  const giveUp = Date.now() + timeout;
  while (Date.now() < giveUp) {
    if (await condition()) {
      return;
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  assert.fail(`${what} did not happen in ${timeout} ms`);
}

// The game with the host set as a deployed page sets it, and `navigator.onLine` as the test
// says (window.railboxTestOnline).
async function openGame(mode, { online = true } = {}) {
  const certificate = makeCertificate();
  const host = await startAnalyticsHost(certificate, mode);
  const site = await serveSite(path.join(root, 'build/web'));
  const { browser, context } = await launchPhone({ ignoreHTTPSErrors: true });
  const page = await context.newPage();
  const errors = [];
  const console = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => console.push(message.text()));
  await page.addInitScript(({ url, key, online }) => {
    window.railboxAnalytics = { host: url, projectKey: key };
    window.railboxTestOnline = online;
    Object.defineProperty(Navigator.prototype, 'onLine',
      { get: () => window.railboxTestOnline, configurable: true });
  }, { url: host.url, key: kProjectKey, online });
  await page.goto(site.url);
  await page.waitForSelector('body[data-railbox="started"]', { timeout: 60_000 });
  await until(async () => (await probe(page)).levelBuilt, 'level 1 being built', 60_000);
  const close = async () => {
    await browser.close();
    site.close();
    host.close();
  };
  return { page, host, errors, console, close, origin: new URL(site.url).origin };
}

test('the level events arrive as a batch after their preflight and the outbox empties',
  { timeout: 180_000 }, async () => {
    const game = await openGame('accept');
    try {
      await until(() => game.host.posts.length > 0, 'a POST of the batch');
      await until(async () => (await probe(game.page)).analyticsWaiting === 0,
        'the outbox emptied');
      const preflight = game.host.preflights[0];
      assert.ok(preflight, 'a preflight came first');
      assert.equal(preflight.url, '/batch/');
      assert.equal(preflight.headers['access-control-request-method'], 'POST');
      assert.equal(preflight.headers['access-control-request-headers'], 'content-type');
      assert.equal(preflight.headers.origin, game.origin);

      const post = game.host.posts[0];
      assert.equal(post.method, 'POST');
      assert.equal(post.url, '/batch/');
      assert.match(post.headers['content-type'], /^application\/json/);
      assert.equal(post.body.api_key, kProjectKey);
      const events = game.host.posts.flatMap((p) => p.body.batch);
      const start = events.find((e) => e.event === 'level_start');
      assert.ok(start, `level_start among ${events.map((e) => e.event).join(', ')}`);
      assert.equal(start.properties.level_number, 1);
      assert.equal(start.properties.service, 'tallyra');
      assert.equal(start.properties.$lib, 'railbox');
      assert.match(start.properties.distinct_id,
        /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
      assert.match(start.uuid, /^[0-9a-f-]{36}$/);
      assert.match(start.timestamp, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
      assert.equal(new Set(events.map((e) => e.uuid)).size, events.length, 'each event once');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

for (const mode of ['refuse-cors', 'fail']) {
  test(`a host that refuses (${mode}) leaves the events in the outbox and the game plays on`,
    { timeout: 180_000 }, async () => {
      const game = await openGame(mode);
      try {
        const refusal = mode === 'fail' ? /failed \(status 500\); next try in \d+ ms/
          : /failed \(no answer the page may read [^;]*CORS\)\); next try in \d+ ms/;
        const told = () => game.console.some((line) => refusal.test(line));
        await until(told, 'the refusal being told');
        const before = await probe(game.page);
        // Time enough for a slow machine's few frames to move the game on.
        await game.page.waitForTimeout(1500);
        const after = await probe(game.page);
        assert.ok(after.analyticsWaiting > 0, 'the events stay');
        assert.ok(after.analyticsWaiting >= before.analyticsWaiting, 'none removed');
        assert.ok(after.time > before.time + 0.2, 'game time goes on');
        assert.ok(after.levelBuilt);
        if (mode === 'refuse-cors') {
          assert.equal(game.host.posts.length, 0, 'a refused preflight sends no batch');
        }
        assert.ok(!game.console.some((line) => line.includes(kProjectKey)), 'the key is not told');
        assert.deepEqual(game.errors, []);
      } finally {
        await game.close();
      }
    });
}

test('offline nothing is sent, and back online the events go', { timeout: 180_000 }, async () => {
  const game = await openGame('accept', { online: false });
  try {
    await game.page.waitForTimeout(1500);
    assert.equal(game.host.preflights.length + game.host.posts.length, 0, 'nothing sent offline');
    assert.ok((await probe(game.page)).analyticsWaiting > 0);
    await game.page.evaluate(() => { window.railboxTestOnline = true; });
    await until(async () => (await probe(game.page)).analyticsWaiting === 0,
      'the outbox emptied once online');
  } finally {
    await game.close();
  }
});
