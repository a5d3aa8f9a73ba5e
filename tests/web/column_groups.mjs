// Grouped column headings in the browser: the reconciliation's marking list, reached on the demo's
// operating cash account, shows "Amount" in a row of its own above "Unmarked" and "Marked", spanning
// exactly those two columns, with the column headings still whole beneath it; the account form's
// balances list heads "#" and "Description" with "Fiscal Period" in the same way.
import {
  HOST_ANSWER_MS, answerMessages, check, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, waitForTopWindow, waitUntilOnTop,
  windowWithId,
} from './page_acts.mjs';

// Checks that the list shows `group` in a row of its own, spanning exactly the columns `first` to
// `last`, whose headings stand whole below it.
async function checkGroupSpans(list, group, first, last) {
  const layout = await list.evaluate((el, { group, first, last }) => {
    const box = (e) => e.getBoundingClientRect();
    const heading = [...el.querySelectorAll('thead td.column-group')].find((td) => td.textContent === group);
    const column = (text) => [...el.querySelectorAll('thead th')].find((th) => th.textContent === text);
    const from = column(first);
    const to = column(last);
    if (!heading || !from || !to) return null;
    return { group: box(heading).toJSON(), first: box(from).toJSON(), last: box(to).toJSON() };
  }, { group, first, last });
  check(layout !== null, `the list has the group heading "${group}" and its "${first}" and "${last}" columns`);
  if (!layout) return;
  const near = (a, b) => Math.abs(a - b) <= 2;
  check(near(layout.group.left, layout.first.left) && near(layout.group.right, layout.last.right),
    `"${group}" spans exactly the "${first}" to "${last}" columns`);
  check(layout.group.bottom <= layout.first.top + 2 && layout.first.height > 4,
    `the column headings stand whole below "${group}"`);
}

export async function columnGroups(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLREC"]');
  const list = await waitForTopWindow(page, /Bank Statement Reconciliation/);
  const listId = await list.getAttribute('data-window');
  await pressButton(list, /^\?Reconcile$/);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, listId,
    { timeout: HOST_ANSWER_MS });
  await answerMessages(page, artefacts, 'column groups opening');
  const wizard = topWindow(page);
  await pressButton(wizard, /^\?Next$/);
  const marking = wizard.locator('.ctl[data-equate="?MarkingList"]');
  await marking.or(dialogBox(page)).first().waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  await answerMessages(page, artefacts, 'column groups before the marking list');
  await marking.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  await settle(page);

  await checkGroupSpans(marking, 'Amount', 'Unmarked', 'Marked');
  await shoot(artefacts, marking, 'marking list column groups');

  await pressButton(wizard, /^\?Cancel$/);
  await settle(page);
  if (await dialogBox(page).isVisible()) {
    log(`message: ${await messageText(page)}`);
    await dialogBox(page).locator('.buttons button', { hasText: /^No$/ }).first().click();
  }
  // The wizard bears the list's title: the list is told by its window, once the wizard has gone.
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}

// The first account of the chart opened for a change: its balances list heads the period's number
// and description with "Fiscal Period".
export async function accountBalanceGroups(page, artefacts) {
  await page.click('#menu button[data-procedure="BROWSEGLMASTER"]');
  const list = await waitForTopWindow(page, /./);
  const listId = await list.getAttribute('data-window');
  await list.locator('.ctl.list tbody tr').first().click();
  await pressButton(list, /^\?change(:\d+)?$/i);
  await page.waitForFunction((id) => document.querySelector('#desktop .window.top')?.dataset.window !== id, listId,
    { timeout: HOST_ANSWER_MS });
  await answerMessages(page, artefacts, 'account form opening');
  const form = topWindow(page);
  await form.locator('.tabs button[data-equate="?Tab:AccountBalances"]').click();
  const balances = form.locator('.ctl[data-equate="?BalanceList"]');
  await balances.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
  await settle(page);
  await checkGroupSpans(balances, 'Fiscal Period', '#', 'Description');
  await shoot(artefacts, balances, 'account balances column groups');

  await pressButton(form, /^\?cancel$/i);
  await answerMessages(page, artefacts, 'account form closing');
  await waitUntilOnTop(page, listId);
  await pressButton(windowWithId(page, listId), /^\?Close$/);
  await settle(page);
}
