// replay-pre.js: under node there is no browser; SDL's browser code asks navigator for gamepads
// and languages, which a replay has none of.
if (typeof navigator === 'undefined') {
  globalThis.navigator = {};
}
