// Grouped column headings in the browser: the reconciliation's marking list, reached on the demo's
// operating cash account, shows "Amount" in a row of its own above "Unmarked" and "Marked", spanning
// exactly those two columns, with the column headings still whole beneath it.
import {
  HOST_ANSWER_MS, answerMessages, check, dialogBox, log, messageText, pressButton, settle, shoot, topWindow, waitForTopWindow, waitUntilOnTop,
  windowWithId,
} from './page_acts.mjs';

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

  const layout = await marking.evaluate((el) => {
    const box = (e) => e.getBoundingClientRect();
    const group = [...el.querySelectorAll('thead td.column-group')].find((td) => td.textContent === 'Amount');
    const heading = (text) => [...el.querySelectorAll('thead th')].find((th) => th.textContent === text);
    const unmarked = heading('Unmarked');
    const marked = heading('Marked');
    if (!group || !unmarked || !marked) return null;
    return { group: box(group).toJSON(), unmarked: box(unmarked).toJSON(), marked: box(marked).toJSON() };
  });
  check(layout !== null, 'the marking list has the group heading "Amount" and its "Unmarked" and "Marked" columns');
  if (layout) {
    const near = (a, b) => Math.abs(a - b) <= 2;
    check(near(layout.group.left, layout.unmarked.left) && near(layout.group.right, layout.marked.right),
      '"Amount" spans exactly the "Unmarked" and "Marked" columns');
    check(layout.group.bottom <= layout.unmarked.top + 2 && layout.unmarked.height > 4,
      'the column headings stand whole below the group heading');
  }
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
