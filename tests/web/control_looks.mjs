// How the browser draws controls as their windows make them: the loan calculator's buttons show
// their captions on the two lines the window gives them, whole; a spin box (the loan billing's
// months into the future) shows arrows that step its value as the Up and Down keys do; a message
// without a caption (a wrong system password) shows an empty title bar; a combo (the asset report's
// class codes) offers its items under its field; the bank information's example ACH header lines,
// in a fixed-pitch font, keep every blank, so that each character stands under the box naming it.
import {
  HOST_ANSWER_MS, PASSWORD_CHECK_MS, answerMessages, check, checkSoon, dialogBox, messageText, typeInto, checkWindowSound, pressButton, settle, shoot, waitForNewTopWindow, waitForTopWindow, waitUntilOnTop,
} from './page_acts.mjs';

// The lines a button's caption shows on, and whether the button holds them whole.
const captionLines = (button) => button.evaluate((el) => {
  const label = el.querySelector('.caption');
  const range = document.createRange();
  range.selectNodeContents(label);
  const tops = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
  const b = el.getBoundingClientRect(), l = label.getBoundingClientRect();
  return { lines: tops.size, whole: l.top >= b.top - 1 && l.bottom <= b.bottom + 1 && el.scrollHeight <= el.clientHeight + 1 };
});

async function twoLineCaptions(page, artefacts, list, listId) {
  await pressButton(list, /^\?Calculator$/);
  const calc = await waitForNewTopWindow(page, listId, /Loan Calculator/);
  await settle(page);
  await shoot(artefacts, calc, 'loan calculator captions');
  for (const equate of ['?RecalculateAmount', '?RecalculatePayment']) {
    const shown = await captionLines(calc.locator(`.ctl[data-equate="${equate}"]`));
    check(shown.lines === 2 && shown.whole, `${equate} shows its caption on two lines, whole (${JSON.stringify(shown)})`);
  }
  await checkWindowSound(page, calc, 'the loan calculator fits with its two-line buttons');
  await pressButton(calc, /^\?Close$/);
  await waitUntilOnTop(page, listId);
}

async function spinArrows(page, artefacts, list, listId) {
  await list.locator('.tabs button[data-equate="?Tab:Customers"]').click();
  await settle(page);
  await pressButton(list, /^\?CreateARBillings$/);
  const billing = await waitForNewTopWindow(page, listId, /Loan Payment Billings/);
  await settle(page);
  const field = billing.locator('.ctl[data-equate="?FUTUREMONTHS"]');
  const arrows = billing.locator('.ctl[data-equate="?FUTUREMONTHS"] + .spin-arrows');
  check(await arrows.isVisible(), 'the spin box shows its arrows');
  await shoot(artefacts, billing, 'spin box arrows');
  const months = async () => Number((await field.inputValue()).trim());
  const start = await months();
  await arrows.locator('button.up').click();
  await checkSoon(async () => (await months()) === start + 1, `the up arrow steps the months from ${start} to ${start + 1}`);
  await arrows.locator('button.down').click();
  await checkSoon(async () => (await months()) === start, `the down arrow steps them back to ${start}`);
  await field.focus();
  await page.keyboard.press('ArrowUp');
  await checkSoon(async () => (await months()) === start + 1, 'the Up key in the spin box steps them as the arrow does');
  await settle(page);
  await checkWindowSound(page, billing, 'the billing window fits with its spin box arrows');
  await pressButton(billing, /^\?Close$/);
  await waitUntilOnTop(page, listId);
}

async function captionlessMessage(page, artefacts) {
  await page.click('#menu button[data-procedure="UPDATEBEGINNINGBALANCES"]');
  const win = await waitForTopWindow(page, /./);
  await typeInto(win, /ENTEREDPASSWORD/i, 'not the password');
  await dialogBox(page).waitFor({ timeout: PASSWORD_CHECK_MS });
  const title = (await dialogBox(page).locator('.titlebar .title').innerText()).trim();
  check(/Invalid Password!/.test(await messageText(page)) && title === '',
    `"Invalid Password!" shows without a caption ("${title}")`);
  await shoot(artefacts, dialogBox(page), 'message without a caption');
  await answerMessages(page, artefacts, 'message without a caption');
  await pressButton(win, /^\?CLOSE$/);
  await settle(page);
}

async function comboItems(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLASSETREPORTLIMITS"]');
  const list = await waitForTopWindow(page, /^Fixed Asset Report$/);
  const listId = await list.getAttribute('data-window');
  await pressButton(list, /^\?Insert$/);
  const form = await waitForNewTopWindow(page, listId, /Adding a Fixed Asset Listing/);
  const formId = await form.getAttribute('data-window');
  await form.locator('.ctl[data-equate="?EQLM:SELECTEDCLASS"] input').click();
  await settle(page);
  await typeInto(form, /^\?EQLM:ClassFrom$/, 'CRANES');   // a code the list lacks: its editor adds it
  const editor = await waitForNewTopWindow(page, formId, /Drop List Values/);
  await pressButton(editor, /^\?Insert$/);
  await settle(page);
  await pressButton(editor, /^\?Close$/);
  await waitUntilOnTop(page, formId);
  await settle(page);
  const offered = await form.locator('.ctl[data-equate="?EQLM:ClassTo"]').evaluate((el) =>
    [...(el.list ? el.list.options : [])].map((o) => o.value));
  check(offered.length === 1 && offered[0] === 'CRANES', `the "To" class combo offers the list's codes (${JSON.stringify(offered)})`);
  await shoot(artefacts, form, 'class code combos');
  await pressButton(form, /^\?Cancel$/);
  await settle(page);
  await answerMessages(page, artefacts, 'class code combos closing');
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?Close$/);
  await settle(page);
}

// Where the character at `position` (counted from 1) of a fixed-pitch line starts, and how many
// characters the line shows.
const characterAt = (line, position) => line.evaluate((el, at) => {
  const text = [...el.childNodes].find((n) => n.nodeType === Node.TEXT_NODE);
  const range = document.createRange();
  range.setStart(text, at - 1);
  range.setEnd(text, at);
  return { left: range.getBoundingClientRect().left, shown: el.innerText.length };
}, position);

async function achHeaderColumns(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLMASTER"]');
  const list = await waitForTopWindow(page, /^General Ledger Accounts$/);
  const listId = await list.getAttribute('data-window');
  await list.locator('.ctl.list tbody tr').first().click();   // the demo's operating checking account
  await pressButton(list, /^\?CHANGE:2$/);
  const form = await waitForNewTopWindow(page, listId, /^Changing a GL Account/);
  const formId = await form.getAttribute('data-window');
  await pressButton(form, /^\?EditBankInfo$/);
  const bank = await waitForNewTopWindow(page, formId, /^Bank Information for Account:/);
  await settle(page);
  const line = bank.locator('.ctl[data-equate="?ACH:Line101"]');
  await line.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  const box = await bank.locator('.ctl[data-equate="?ACH:Box:Reference"]').boundingBox();
  const reference = await characterAt(line, 87);
  check(reference.shown === 94, `the 101 line shows its 94 characters, blanks included (${reference.shown})`);
  check(box && Math.abs(reference.left - box.x) <= 2,
    `the reference code (positions 87-94) starts under its box (${reference.left} against ${box && box.x})`);
  await shoot(artefacts, bank, 'ACH header lines');
  await checkWindowSound(page, bank, 'the bank information fits with its ACH header lines whole');
  await pressButton(bank, /^\?Cancel$/);
  await waitUntilOnTop(page, formId);
  await pressButton(form, /^\?Cancel$/);
  await settle(page);
  await answerMessages(page, artefacts, 'account form closing');
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?Close$/);
  await settle(page);
}

export async function controlLooks(page, artefacts, offered) {
  await page.click('#menu button[data-procedure="BROWSEGLLOAN"]');
  const list = await waitForTopWindow(page, /^Loans$/);
  const listId = await list.getAttribute('data-window');
  await twoLineCaptions(page, artefacts, list, listId);
  await spinArrows(page, artefacts, list, listId);
  await pressButton(list, /^\?Close$/);
  await settle(page);
  if (offered.includes('UPDATEBEGINNINGBALANCES')) await captionlessMessage(page, artefacts);
  if (offered.includes('BROWSEGLASSETREPORTLIMITS')) await comboItems(page, artefacts);
  if (offered.includes('BROWSEGLMASTER')) await achHeaderColumns(page, artefacts);
}
