// bench/web/run.mjs: the web build's figures, one per line ("name: value unit"): the page's
// files raw and gzipped; the time from navigation to the first drawn frame beside an empty SDL
// page built the same way; and the mean time of a frame of level 3 with every train moving
// beside an empty frame of the same page, in headless Chromium as a phone.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launchPhone, serveSite } from '../../web/test/support/browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web');
const emptySite = path.join(root, 'build/web-build/bench-site');
const kRuns = 5;
const kFrames = 240;
const kSendSeconds = 40;
const kSendEvery = 3;
const kFewestMoving = 2;

const print = (name, value, unit) => console.log(`${name}: ${value} ${unit}`);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function sizes() {
  let total = 0;
  let totalGzip = 0;
  for (const [name, file] of [['wasm', 'railbox.wasm'], ['js', 'railbox.js'], ['data', 'railbox.data']]) {
    const bytes = fs.readFileSync(path.join(site, file));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    total += bytes.length;
    totalGzip += gzipped;
    print(`web_${name}_size`, bytes.length, 'bytes');
    print(`web_${name}_gzip_size`, gzipped, 'bytes');
  }
  print('web_total_size', total, 'bytes');
  print('web_total_gzip_size', totalGzip, 'bytes');
}

// The median time of the first drawn frame, and of each moment the page marks on its way there.
async function firstFrame(url) {
  const times = [];
  const marks = {};
  for (let run = 0; run < kRuns; ++run) {
    const { browser, context } = await launchPhone();
    try {
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => typeof Module !== 'undefined' && Module.railboxFirstFrameAt,
        null, { timeout: 60_000 });
      times.push(await page.evaluate(() => Module.railboxFirstFrameAt));
      for (const [name, at] of await page.evaluate(() => Module.railboxMarks || [])) {
        (marks[name] = marks[name] || []).push(at);
      }
    } finally {
      await browser.close();
    }
  }
  return { first: median(times), marks: Object.entries(marks).map(([name, at]) => [name, median(at)]) };
}

const probe = (page) =>
  page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._railbox_probe())));

// Level 3 stepped from its start, every train sent as it comes to the head of its trail, until
// every train on the tracks is moving (at least the level's first two, as on the desktop).
async function everyTrainMoving(page) {
  for (let frame = 0; frame < 20 * 60; ++frame) {
    if ((await probe(page)).levelBuilt) {
      break;
    }
    await page.evaluate(() => Module._railbox_step(1));
  }
  await page.evaluate(() => Module._railbox_bench_every_train_moves());
  let most = 0;
  for (let frame = 0; frame < kSendSeconds * 60; frame += kSendEvery) {
    const state = await probe(page);
    const ready = state.trains.filter((t) => t.tappable);
    for (const train of ready) {
      await page.touchscreen.tap(train.x, train.y);
    }
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
    most = Math.max(most, state.trainsMoving);
    if (ready.length === 0 && state.trainsMoving >= kFewestMoving &&
        state.trainsMoving === state.trainsOnTracks) {
      return state.trainsMoving;
    }
    await page.evaluate((n) => Module._railbox_step(n), kSendEvery);
  }
  return most;
}

async function frames(url) {
  const { browser, context } = await launchPhone();
  try {
    const page = await context.newPage();
    await page.goto(`${url}?stepped&level=3`);
    await page.waitForSelector('body[data-railbox="started"]', { timeout: 60_000 });
    const moving = await everyTrainMoving(page);
    print('web_level3_frame_trains_moving', moving, 'trains');
    // The thread's time alone, then the time with each frame's drawing finished by the GPU.
    for (const [finished, suffix] of [[0, '_cpu'], [1, '']]) {
      const game = await page.evaluate(([n, f]) => Module._railbox_bench_game_frames(n, f),
        [kFrames, finished]);
      const empty = await page.evaluate(([n, f]) => Module._railbox_bench_empty_frames(n, f),
        [kFrames, finished]);
      print(`web_level3_frame${suffix}`, game.toFixed(3), 'ms');
      print(`web_empty_frame${suffix}`, empty.toFixed(3), 'ms');
      print(`web_level3_frame_over_empty_frame${suffix}`, (game / empty).toFixed(2), 'x');
    }
  } finally {
    await browser.close();
  }
}

sizes();
const game = await serveSite(site);
const empty = await serveSite(emptySite);
try {
  const { first: gameFirst, marks } = await firstFrame(game.url);
  const { first: emptyFirst } = await firstFrame(empty.url);
  for (const [name, at] of marks) {
    print(`web_start_${name}`, at.toFixed(0), 'ms');
  }
  print('web_first_frame', gameFirst.toFixed(0), 'ms');
  print('web_empty_page_first_frame', emptyFirst.toFixed(0), 'ms');
  print('web_first_frame_over_empty_page', (gameFirst / emptyFirst).toFixed(2), 'x');
  await frames(game.url);
} finally {
  game.close();
  empty.close();
}
