// The projection windows in the browser, as a user goes through them at 1366x768: the list, a new
// projection's form with each of its seven tabs brought to the front, its title's letter-case menu
// (letter_case_menu.mjs), one figure set into every month
// of a new sales item and of a new expense line, its notes sent to the clipboard and to a text file
// (clipboard_checks.mjs), and Cancel. Each view is checked where it shows (window_checks.mjs) and
// kept as a screenshot; the collection percentages follow their prompt on the Cash / Credit tab.
import {
  HOST_ANSWER_MS, answerMessages, check, checkSoon, checkWindowSound, pressButton, settle, shoot, topWindow, typeInto, waitForNewTopWindow, waitForTopWindow,
  waitUntilOnTop,
} from './page_acts.mjs';
import { notesSentTo } from './clipboard_checks.mjs';
import { letterCaseMenuLinesUp } from './letter_case_menu.mjs';

async function checked(page, artefacts, name) {
  const win = topWindow(page);
  await checkWindowSound(page, win, `${name} fits the screen, nothing overlaps or sticks out`);
  await shoot(artefacts, win, name);
  return win;
}

const tabs = ['?Tab:General', '?Tab:Sales', '?Tab:Expenses', '?Tab:CashCredit', '?Tab:Discretion', '?Tab:Analysis', '?Tab:Notes'];

async function showTab(page, form, tab) {
  await form.locator(`.sheet .tabs button[data-equate="${tab}"]`).click();
  await page.waitForFunction((equate) => document.querySelector('#desktop .window.top .tabs button.current')?.dataset.equate === equate,
    tab, { timeout: HOST_ANSWER_MS });
  await settle(page);
}

// "Change All Quantities" of a new sales item and "Change All Expense Amounts" of a new expense line:
// the figure typed and "Proceed" reach every month of the item's list; the item is then cancelled.
async function changeAllMonths(page, artefacts, form) {
  const formId = await form.getAttribute('data-window');
  await showTab(page, form, '?Tab:General');
  await typeInto(form, /^\?GLL:DATEFROM$/, '01/2027');
  await settle(page);
  const items = [
    { tab: '?Tab:Sales', insert: /^\?SalesInsert$/, title: /^Adding a Sales Projection$/, window: 'Change All Quantities', figure: '3', shown: '3.00' },
    { tab: '?Tab:Expenses', insert: /^\?ExpenseInsert$/, title: /^Record will be Added$/, window: 'Change All Expense Amounts', figure: '1000', shown: '1,000.00' },
  ];
  for (const item of items) {
    await showTab(page, form, item.tab);
    await pressButton(form, item.insert);
    const itemForm = await waitForNewTopWindow(page, formId, item.title);
    const itemId = await itemForm.getAttribute('data-window');
    await pressButton(itemForm, /^\?ChangeAll$/);
    const all = await waitForNewTopWindow(page, itemId, new RegExp(`^${item.window}$`));
    await typeInto(all, /^\?Figure$/, item.figure);
    await settle(page);
    await shoot(artefacts, all, item.window);
    await pressButton(all, /^\?OK$/);
    await waitUntilOnTop(page, itemId);
    const figures = () => itemForm.locator('.ctl.list[data-equate="?MonthList"] tbody tr').evaluateAll(
      (rows) => rows.map((row) => row.querySelectorAll('td')[1]?.textContent.trim()));
    await checkSoon(async () => {
      const shown = await figures();
      return shown.length > 0 && shown.every((f) => f === item.shown);
    }, `"${item.window}" with ${item.figure} shows ${item.shown} in every month of the list`);
    await shoot(artefacts, itemForm, `${item.window} done`);
    await pressButton(itemForm, /^\?Cancel$/);
    await waitUntilOnTop(page, formId);
  }
}

// The Cash / Credit tab: "Global Credit Collection Allocation Percentages" is the prompt on the row
// of its three fields, as "Global Cash Sales Percentage" is on the row of its one; no group box
// stands around them.
async function collectionPercentagesFollowTheirPrompt(page, form) {
  await showTab(page, form, '?Tab:CashCredit');
  const shown = await form.evaluate((win) => {
    const box = (equate) => win.querySelector(`.ctl[data-equate="${equate}"]`)?.getBoundingClientRect();
    const prompt = win.querySelector('.ctl.prompt[data-equate="?Collection:Prompt"]');
    const groups = [...win.querySelectorAll('.ctl.group, .ctl.option')]
      .filter((g) => g.getClientRects().length > 0 && /Collection/.test(g.textContent));
    const p = box('?Collection:Prompt'), fields = ['?GLL:TYPEL', '?GLL:TYPEM', '?GLL:TYPES'].map(box);
    return {
      text: prompt?.textContent.trim() || '', groups: groups.length,
      onItsRow: !!p && fields.every((f) => f && f.left >= p.right && f.top < p.bottom && f.bottom > p.top),
      standIn: ['?GLL:TYPEL', '?GLL:TYPEM', '?GLL:TYPES', '?ApplyCollections'].map((e) => {
        const container = win.querySelector(`.ctl[data-equate="${e}"]`)?.dataset.container;
        return win.querySelector(`.ctl[data-id="${container}"]`)?.dataset.kind || '';
      }),
    };
  });
  check(shown.text === 'Global Credit Collection Allocation Percentages' && shown.onItsRow,
    `the collection percentages follow their prompt on its row (${JSON.stringify(shown)})`);
  check(shown.groups === 0 && shown.standIn.every((kind) => kind === 'sheet'),
    `no group box stands around the collection percentages (they stand in: ${shown.standIn.join(', ')})`);
}

export async function projectionWindows(page, artefacts, home) {
  await page.click('#menu button[data-procedure="BROWSEGLPROJECTIONS"]');
  const list = await waitForTopWindow(page, /General Ledger Projections/);
  const listId = await list.getAttribute('data-window');
  await checked(page, artefacts, 'projections');
  await pressButton(list, /^\?Insert$/);
  const form = await waitForNewTopWindow(page, listId, /^Record will be Added$/);
  for (const tab of tabs) {
    const button = form.locator(`.sheet .tabs button[data-equate="${tab}"]`);
    await button.waitFor({ state: 'visible', timeout: HOST_ANSWER_MS });
    check(true, `the tab ${tab} shows on the form`);
    await showTab(page, form, tab);
    await checked(page, artefacts, `projection-${tab.slice(5).toLowerCase()}`);
  }
  check(true, 'the projection form shows each of its seven tabs');
  await collectionPercentagesFollowTheirPrompt(page, form);
  await showTab(page, form, '?Tab:General');
  await letterCaseMenuLinesUp(page, artefacts, form, '?GLL:ReportTitle');
  await changeAllMonths(page, artefacts, form);
  await notesSentTo(page, artefacts, home, form);
  await pressButton(form, /^\?Cancel$/);
  await answerMessages(page, artefacts, 'projection-cancel');
  await waitUntilOnTop(page, listId);
  await pressButton(list, /^\?Close$/);
}
