// browser.mjs: the web build served on a free local port, and Debian's chromium (or the one
// RAILBOX_CHROMIUM names) driven by playwright-core as a phone.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const serve = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../serve.py');

export const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
  isMobile: true, hasTouch: true };

function chromiumPath() {
  if (process.env.RAILBOX_CHROMIUM) {
    return process.env.RAILBOX_CHROMIUM;
  }
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH: ./dev web test installs Debian\'s, or set RAILBOX_CHROMIUM');
  }
}

// `contextOptions` adds to the phone's (a test's own HTTPS server trusted, say).
export async function launchPhone(contextOptions = {}) {
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // This machine's network is closed: Chromium's own background connections would fail.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic'],
  });
  const context = await browser.newContext({ ...kPhone, ...contextOptions });
  return { browser, context };
}

export function serveSite(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [serve, folder, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const found = /(http:\/\/[^ ]+)/.exec(text);
      if (found) {
        resolve({ url: found[1], close: () => server.kill() });
      }
    });
    server.on('exit', (code) => reject(new Error(`web/serve.py ended with ${code}`)));
  });
}
