// Where the browser puts controls whose places their windows give: the batch form's intervals, each
// entry followed by its unit and the radio that chooses it on the same row; the sub-account form's
// pick list, whose columns go without headings, drawing no row of headings above its rows.
import {
  HOST_ANSWER_MS, answerMessages, check, pressButton, settle, shoot, waitForNewTopWindow, waitForTopWindow, waitUntilOnTop,
  windowWithId,
} from './page_acts.mjs';

const boxOf = (win, equate) => win.locator(`.ctl[data-equate="${equate}"]`).first().evaluate((el) => {
  const r = el.getBoundingClientRect();
  return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, middle: (r.top + r.bottom) / 2 };
});

export async function batchFormIntervals(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLBATCH"]');
  const desk = await waitForTopWindow(page, /General Ledger Transactions/);
  const deskId = await desk.getAttribute('data-window');
  await pressButton(desk, /^\?INSERT:3$/);
  const form = windowWithId(page, await (await waitForNewTopWindow(page, deskId, /Adding a GL Batch/))
    .getAttribute('data-window'));
  await settle(page);
  await shoot(artefacts, form, 'batch form intervals');
  const rows = [
    ['?GLB:FREQUENCY', '?GLB:FREQUENCY:Unit', '?GLB:FREQUENCYTYPE:Radio1'],
    ['?GLB:FREQUENCY2', '?GLB:FREQUENCY2:Unit', '?GLB:FREQUENCYTYPE:Radio2'],
  ];
  const prompt = await boxOf(form, '?GLB:FREQUENCY:Prompt');
  for (const [entry, unit, radio] of rows) {
    const [e, u, r] = [await boxOf(form, entry), await boxOf(form, unit), await boxOf(form, radio)];
    const sameRow = (a, b) => Math.abs(a.middle - b.middle) <= 4;
    check(sameRow(e, u) && sameRow(u, r) && e.right <= u.left + 1 && u.right <= r.left + 1,
      `${entry} stands followed by its unit and its radio on one row`);
    check(prompt.right <= e.left + 1, `${entry} stands to the right of "Frequency"`);
  }
  const radios = await form.locator('.ctl.radio').evaluateAll((els) => els.map((el) => el.innerText.trim()));
  check(radios.length === 2 && radios.every((t) => t === ''), 'the radios of the intervals show no texts');
  await pressButton(form, /^\?CANCEL$/);
  await waitUntilOnTop(page, deskId);
  await pressButton(windowWithId(page, deskId), /^\?CLOSE$/);
  await settle(page);
}

// A new distribution account's sub-account form: its pick list shows its rows at the list's top.
export async function unheadedPickList(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLMASTER"]');
  const list = await waitForTopWindow(page, /./);
  const listId = await list.getAttribute('data-window');
  await pressButton(list, /^\?insert(:\d+)?$/i);
  const formId = await (await waitForNewTopWindow(page, listId, /Adding a GL Account/)).getAttribute('data-window');
  const form = windowWithId(page, formId);
  await form.locator('.ctl[data-equate="?GLM:DISTRIBUTION"] input').click();
  await settle(page);
  await form.locator('.tabs button[data-equate="?Tab:Distribution"]').click();
  await settle(page);
  await pressButton(form, /^\?SubInsert$/);
  const sub = windowWithId(page, await (await waitForNewTopWindow(page, formId, /Adding a Sub Account/))
    .getAttribute('data-window'));
  const picks = sub.locator('.ctl.list[data-equate="?List1"]');
  await picks.locator('tbody tr').first().waitFor({ timeout: HOST_ANSWER_MS });
  await settle(page);
  await shoot(artefacts, sub, 'sub-account pick list');
  check(await picks.locator('thead th').count() === 0, 'the pick list draws no row of headings');
  const gap = await picks.evaluate((el) => el.querySelector('tbody tr').getBoundingClientRect().top -
    el.getBoundingClientRect().top);
  check(gap <= 3, 'the pick list\'s first row stands at its top');
  await pressButton(sub, /^\?Cancel$/);
  await waitUntilOnTop(page, formId);
  await pressButton(form, /^\?Cancel$/);
  await answerMessages(page, artefacts, 'sub-account pick list closing');
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}
