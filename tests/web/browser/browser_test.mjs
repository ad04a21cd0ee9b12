// The web front end in a real headless browser: Debian's chromium driven by puppeteer-core
// against `mulvorak --serve` on loopback (a free port the server picks), over a copy of the
// example tank in a fresh folder. Every wait is bounded; the whole run ends after 90 s.
//
//   node browser_test.mjs MULVORAK_BINARY EXAMPLE.ZUB ARTEFACT_FOLDER
import { spawn } from 'node:child_process';
import { mkdtempSync, copyFileSync, readFileSync, writeFileSync, existsSync, mkdirSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';

const [binary, example, artefacts] = process.argv.slice(2);
const kStep = 10000;  // ms for any one wait
setTimeout(() => { console.error('browser test: no end after 90 s'); process.exit(1); }, 90000).unref();

const folder = mkdtempSync(join(tmpdir(), 'mulvorak-browser-'));
const downloads = join(folder, 'downloads');
mkdirSync(downloads);
mkdirSync(artefacts, { recursive: true });
copyFileSync(example, join(folder, 'BEISPIEL.ZUB'));

function startServer() {
  const server = spawn(binary, ['--serve', '--port', '0', folder], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('server gave no address')), kStep);
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]+/.exec(out);
      if (match) {
        clearTimeout(timer);
        resolve({ server, url: match[0] });
      }
    });
    server.on('exit', (code) => reject(new Error(`server ended with ${code}`)));
  });
}

async function until(what, test) {
  const end = Date.now() + kStep;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited in vain: ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const { server, url } = await startServer();
const browser = await puppeteer.launch({
  executablePath: process.env.MULVORAK_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run', '--disable-dev-shm-usage'],
});
let failed = false;
let page;
const errors = [];
try {
  page = await browser.newPage();
  page.setDefaultTimeout(kStep);
  await page.setViewport({ width: 1400, height: 1000 });
  const questions = [];
  page.on('dialog', (dialog) => {
    questions.push(dialog.message());
    dialog.accept();
  });
  page.on('pageerror', (e) => errors.push(e.message));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

  // The folder: the example with its project and verdict.
  await page.goto(url);
  assert.ok(!page.url().includes('token='), 'the token leaves the address bar');
  assert.deepEqual(await page.cookies(), [], 'no cookie holds the token');
  assert.ok(await page.evaluate(() => sessionStorage.getItem('mulvorak-token')), 'the tab keeps the token');
  {
    // The address with a route opens that tank in a fresh tab, and leaves only the route.
    const fresh = await browser.newPage();
    fresh.setDefaultTimeout(kStep);
    await fresh.goto(url + '#/tank/BEISPIEL.ZUB');
    await fresh.waitForSelector('#report-pdf');
    assert.ok(fresh.url().endsWith('/#/tank/BEISPIEL.ZUB'), `the route stays: ${fresh.url()}`);
    await fresh.close();
  }
  await page.waitForSelector('#files tr[data-name="BEISPIEL.ZUB"]');
  const row = await page.$eval('#files tr[data-name="BEISPIEL.ZUB"]', (r) => r.textContent);
  assert.match(row, /Lagertank/);
  assert.match(row, /erfüllt/);
  const paint = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime);
  console.log(`first contentful paint of the folder page: ${paint?.toFixed(1)} ms`);

  // The example, its verdict and ratios.
  await page.click('#files a.open');
  await page.waitForSelector('#verdict.pass');
  const before = await page.$eval('#verdict-detail', (e) => e.textContent);
  const ratiosBefore = await page.$eval('#ratios', (e) => e.textContent);
  await page.waitForSelector('#rings img[data-case="NB"]');

  // Every result screen's part is drawn, each with its numbers: W-4, the load cases, W-8,
  // W-9 and W10.
  for (const part of ['intermediate', 'cases', 'assembly', 'allowable', 'verification', 'ring-check']) {
    const cells = await page.evaluate((id) => {
      const box = document.getElementById(id);
      return box ? [...box.querySelectorAll('td')].filter((td) => /\d/.test(td.textContent)).length : -1;
    }, `result-${part}`);
    assert.ok(cells > 0, `the results' part ${part} is not drawn (${cells})`);
  }

  // Each ratio with its limit and whether it is kept, the values with their units.
  assert.match(await page.$eval('#ratios', (e) => e.textContent), /≤ 1\.000/);
  assert.equal(await page.$$eval('#ratios td[data-verdict]', (c) =>
    c.filter((td) => td.textContent === 'erfüllt').length > 0), true);
  assert.match(await page.$eval('#result-allowable', (e) => e.textContent), /N\/mm²/);

  // The W-3 groups follow their answers as in the dialogue: a value that "N" derives is not
  // asked for, "J" asks for it, "N" again hides it.
  const shown = (label) => page.evaluate((l) => document.getElementById(`field-${l}`).offsetParent !== null, label);
  assert.equal(await shown('j/n-lambda-Betr.'), true);
  assert.equal(await shown('lambda-Betr.'), false, 'lambda-Betr. is asked for under the answer N');
  for (const [answer, asked] of [['J', true], ['N', false]]) {
    await page.click('[id="field-j/n-lambda-Betr."]', { clickCount: 3 });
    await page.keyboard.type(answer);
    await until(`lambda-Betr. ${asked ? 'asked for' : 'hidden'} under ${answer}`, async () =>
      (await shown('lambda-Betr.')) === asked);
  }
  await until('the example computed again', async () => page.evaluate(() =>
    document.getElementById('verdict').className === 'pass'));

  // A thicker wall: the verdict's ratio and the ratios follow as one types.
  await page.click('#field-t-I', { clickCount: 3 });
  await page.keyboard.type('10');
  // (typed one key at a time: "1" alone is a wall the masks refuse)
  await until('the governing ratio changes', async () => page.evaluate((was) =>
    document.getElementById('verdict').className === 'pass' &&
    document.getElementById('verdict-detail').textContent !== was &&
    document.getElementById('field-t-I').value === '10', before));
  assert.notEqual(await page.$eval('#ratios', (e) => e.textContent), ratiosBefore);

  // Enter and Up move between the fields as in the masks' editor.
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'field-c-1-I');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'field-r-I');

  // A bad value gets the mask's message beside its field; a good one takes it away.
  await page.click('#field-r-I', { clickCount: 3 });
  await page.keyboard.type('0');
  await until('the r-I message', async () =>
    (await page.$eval('#message-r-I', (e) => e.textContent)).includes('r-I <= 0'));
  assert.match(await page.$eval('#verdict', (e) => e.className), /fail/);
  await page.click('#field-r-I', { clickCount: 3 });
  await page.keyboard.type('1250');
  await until('the message goes', async () => (await page.$eval('#message-r-I', (e) => e.textContent)) === '');

  // Ground water up to the surface: the uplift of the empty tank beside the ring's results,
  // from the JSON; without ground water it goes again.
  assert.equal(await page.$('#uplift'), null);
  await page.click('#field-h-Gw', { clickCount: 3 });
  await page.keyboard.type('3500');
  await until('the uplift section', async () => page.evaluate(() =>
    document.querySelector('#uplift td[data-label="alpha-Auftrieb"]') !== null));
  assert.match(await page.$eval('#uplift', (e) => e.textContent), /G-stb/);
  assert.match(await page.$eval('#verdict', (e) => e.className), /fail/);
  await page.click('#field-h-Gw', { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await until('the uplift goes', async () => page.evaluate(() => document.getElementById('uplift') === null));

  // Saving: the file holds the new wall, the old version is kept as NAME.BAK.
  await page.click('#save');
  await until('the saved file', async () => readFileSync(join(folder, 'BEISPIEL.ZUB'), 'latin1').includes('"10      "'));
  assert.ok(existsSync(join(folder, 'BEISPIEL.BAK')));
  await until('the page shows the field as saved', async () =>
    (await page.$eval('#field-t-I', (e) => e.value)) === '10      ');

  // An unsaved change survives a reload and is offered back.
  await page.click('#field-t-I', { clickCount: 3 });
  await page.keyboard.type('12');
  await until('the draft is kept', async () => page.evaluate(() => Object.keys(localStorage).length > 0));
  await page.reload();
  await page.waitForSelector('#restore');
  await page.click('#restore');
  assert.equal(await page.$eval('#field-t-I', (e) => e.value), '12');
  await page.waitForSelector('#verdict.pass, #verdict.fail');

  // Saved elsewhere meanwhile: the save asks before it replaces that version.
  const elsewhere = readFileSync(join(folder, 'BEISPIEL.ZUB'), 'latin1').replace('"10      "', '"11      "');
  writeFileSync(join(folder, 'BEISPIEL.ZUB'), elsewhere, 'latin1');
  await page.click('#save');
  await until('the question', async () => questions.some((q) => q.includes('wurde inzwischen geändert')));
  await until('the save after the answer', async () =>
    readFileSync(join(folder, 'BEISPIEL.ZUB'), 'latin1').includes('"12      "'));
  assert.ok(readFileSync(join(folder, 'BEISPIEL.BAK'), 'latin1').includes('"11      "'), 'the other version kept');

  // The design search, its answer taken into the form; a sweep's colour map.
  await page.click('#design-run');
  await page.waitForSelector('#design-take');
  assert.match(await page.$eval('#design-answer', (e) => e.textContent), /^Antwort: t-I = /);
  await page.click('#design-take');
  const taken = await page.$eval('#field-t-I', (e) => e.value);
  assert.match(await page.$eval('#design-answer', (e) => e.textContent), new RegExp(`t-I = ${taken} mm`));
  await page.click('#sweep-run');
  await page.waitForSelector('#sweep-map rect');
  assert.equal(await page.$$eval('#sweep-map rect', (r) => r.length), 17 * 9);

  // The report as PDF, downloaded.
  await page.click('#report-pdf');
  const pdf = await until('the PDF download', async () =>
    readdirSync(downloads).find((f) => f.endsWith('.pdf') && !f.endsWith('.crdownload')));
  assert.equal(readFileSync(join(downloads, pdf)).subarray(0, 5).toString(), '%PDF-');

  await page.waitForSelector('#rings img[data-case="NB"]');
  await page.screenshot({ path: join(artefacts, 'tank-page.png'), fullPage: true });
  assert.deepEqual(errors, [], 'no script error on the pages');
  console.log('browser test: all steps passed');
} catch (e) {
  failed = true;
  console.error(`browser test failed: ${e.stack || e}`);
  if (errors.length) console.error(`script errors on the page: ${errors.join('; ')}`);
  if (page) await page.screenshot({ path: join(artefacts, 'failure.png'), fullPage: true }).catch(() => {});
} finally {
  await browser.close();
  server.kill('SIGTERM');
  rmSync(folder, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
