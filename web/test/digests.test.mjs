// The same game everywhere: the thirty stored solutions replayed by the browser's build (its
// wasm under node) end exactly as the desktop's `railbox play` ends them: outcome, time, stored
// level, coins, missed taps and the digest of every train and box left.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const solutions = Array.from({ length: 30 },
  (_, i) => path.join(root, `assets/Levels/Solutions/Level${i + 1}.json`));

function plays(text) {
  return text.split('\n').filter((line) => line.startsWith('play '));
}

test('the wasm build replays every stored solution to the desktop digests', () => {
  const desktop = execFileSync(path.join(root, 'build/release/app/railbox'),
    ['play', ...solutions, '--log-level', 'off'], { encoding: 'utf8' });
  // emscripten 3.1.6's node code needs node's own fetch out of its way.
  const wasm = execFileSync('node', ['--no-experimental-fetch',
    path.join(root, 'build/web-build/app/railbox_replay.js'), path.join(root, 'assets'),
    path.join(root, 'build/release/assets'), ...solutions],
  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  assert.equal(plays(desktop).length, 30);
  assert.deepEqual(plays(wasm), plays(desktop));
});
