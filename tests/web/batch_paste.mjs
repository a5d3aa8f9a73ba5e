// Paste on the batch desk's batch list with nothing copied or cut, as a person does it: the journal
// entry highlighted in one batch, a right-click on another batch's row and "Paste" in its menu move
// the entry there, as a drop does; the highlighted batch stays highlighted. A second paste brings
// the entry back, for the scenarios after this one.
//
//     await pasteMovesTheHighlightedEntry(page, artefacts);   // needs "Browser Batch" with its entry and "Focus Batch"
import {
  HOST_ANSWER_MS, answerMessages, check, dialogBox, log, pressButton, settle, shoot, waitForTopWindow,
} from './page_acts.mjs';

const ENTRY = 'Office rent for the month';

const batchRow = (desk, batch) => desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr', { hasText: batch }).first();
const entryRow = (desk) => desk.locator('.ctl.list[data-equate="?LIST"] tbody tr', { hasText: ENTRY }).first();

async function highlightedBatch(desk) {
  return desk.locator('.ctl.list[data-equate="?BROWSE:1"] tbody tr.selected').innerText();
}

async function entryShownIn(page, desk, batch) {
  await batchRow(desk, batch).click();
  await settle(page);
  return (await entryRow(desk).count()) === 1;
}

// The entry highlighted in `from`, then "Paste" chosen on the popup menu of `to`'s row.
async function pasteOnto(page, artefacts, desk, from, to) {
  await batchRow(desk, from).click();
  await settle(page);
  await entryRow(desk).click();
  await settle(page);
  await batchRow(desk, to).click({ button: 'right' });
  const paste = dialogBox(page).locator('.popup-items button', { hasText: /^Paste$/ });
  await paste.waitFor({ timeout: HOST_ANSWER_MS });
  await shoot(artefacts, dialogBox(page), `batch-paste-onto-${to.replace(/\W+/g, '-').toLowerCase()}`);
  await paste.click();
  await settle(page);
  check(!(await dialogBox(page).isVisible()), `the paste onto "${to}" asks nothing`);
  check((await highlightedBatch(desk)).includes(from), `"${from}" stays highlighted after the right-click on "${to}"`);
  check((await entryRow(desk).count()) === 0, `the entry has left "${from}"`);
}

export async function pasteMovesTheHighlightedEntry(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  check(await entryShownIn(page, desk, 'Browser Batch'), 'the entry to paste is in "Browser Batch"');

  await pasteOnto(page, artefacts, desk, 'Browser Batch', 'Focus Batch');
  check(await entryShownIn(page, desk, 'Focus Batch'), 'Paste with nothing copied moved the entry to the batch right-clicked');
  await pasteOnto(page, artefacts, desk, 'Focus Batch', 'Browser Batch');
  check(await entryShownIn(page, desk, 'Browser Batch'), 'a second paste brought the entry back');

  await pressButton(desk, /^\?CLOSE$/);
  await answerMessages(page, artefacts, 'batch-paste-desk-closing');
  await page.waitForFunction(() => !document.querySelector('#desktop .window'), null, { timeout: HOST_ANSWER_MS });
  log('Paste with nothing copied moved the highlighted entry to the batch right-clicked, and back');
}
